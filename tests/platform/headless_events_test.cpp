/*
 * Tests parse_events, which turns the text of a headless events file into a list of events, each
 * with a frame, a kind, numbers a and b, and free text. On a bad line it returns nothing and sets
 * error to the file name, the line number and the reason. The tests cover comment and blank lines,
 * decimal and hex key codes, CRLF endings, a last line without a newline, and the checks on frame
 * order and argument ranges.
 */
#include "platform/headless/events.h"

#include <gtest/gtest.h>

#include "platform/input.h"

namespace zefr::headless {
namespace {

TEST(EventsFile, ReadsEveryKind) {
  std::string error;
  auto events = parse_events(
      "# a comment line\n"
      "\n"
      "0 move 10 -20\n"
      "0 down left   # pressed\n"
      "1 up right\n"
      "1 click 5 6\n"
      "2 wheel -3\n"
      "2 keydown 0x1C\n"
      "3 keyup 28\n"
      "3 key 0XcB\n"
      "4 drop /tmp/a b#c.s\n"
      "4 focus 0\n"
      "5 menu ファイル\n"
      "5 text  名前 #1 \n"
      "6 up middle\r\n"
      "9 close",
      "ev.txt", error);
  ASSERT_TRUE(events) << error;
  // Sixteen lines, less the comment line and the blank line, give 14 events.
  ASSERT_EQ(events->size(), 14u);
  const auto& e = *events;
  EXPECT_EQ(e[0].kind, EventKind::Move);
  EXPECT_EQ(e[0].a, 10);
  // Coordinates may be negative.
  EXPECT_EQ(e[0].b, -20);
  EXPECT_EQ(e[1].kind, EventKind::Down);
  EXPECT_EQ(e[1].a, kMouseLeft);
  EXPECT_EQ(e[2].a, kMouseRight);
  EXPECT_EQ(e[3].kind, EventKind::Click);
  EXPECT_EQ(e[3].frame, 1);
  EXPECT_EQ(e[4].a, -3);
  EXPECT_EQ(e[5].kind, EventKind::KeyDown);
  EXPECT_EQ(e[5].a, 0x1C);
  EXPECT_EQ(e[6].a, 28);
  EXPECT_EQ(e[7].kind, EventKind::Key);
  // The 0X prefix and the hex digits are read in either case.
  EXPECT_EQ(e[7].a, 0xCB);
  EXPECT_EQ(e[8].text, "/tmp/a b#c.s");  // free text keeps '#' and inner blanks
  EXPECT_EQ(e[9].kind, EventKind::Focus);
  EXPECT_EQ(e[9].a, 0);
  EXPECT_EQ(e[10].text, "ファイル");
  EXPECT_EQ(e[11].text, "名前 #1");
  // The trailing \r of a CRLF ending is dropped before the button name is read.
  EXPECT_EQ(e[12].a, kMouseMiddle);
  EXPECT_EQ(e[13].kind, EventKind::Close);
  // A last line with no newline is still read.
  EXPECT_EQ(e[13].frame, 9);
}

TEST(EventsFile, EmptyFileHasNoEvents) {
  std::string error;
  auto events = parse_events("", "ev.txt", error);
  ASSERT_TRUE(events);
  EXPECT_TRUE(events->empty());
}

TEST(EventsFile, BadLinesNameTheirLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"0 move 1 2\n3 jump 4", "ev.txt:2: unknown event 'jump'"},
      {"x move 1 2", "ev.txt:1: bad frame number 'x'"},
      {"-1 close", "ev.txt:1: bad frame number '-1'"},
      {"99999999999 close", "ev.txt:1: bad frame number '99999999999'"},
      {"5 close\n# fine\n4 close", "ev.txt:3: frame 4 comes before frame 5"},
      {"0", "ev.txt:1: missing event"},
      {"0 move 1", "ev.txt:1: missing argument"},
      {"0 move 1 y", "ev.txt:1: bad number 'y'"},
      {"0 move 1 2 3", "ev.txt:1: unexpected '3'"},
      {"0 wheel +1", "ev.txt:1: bad number '+1'"},
      {"0 down thumb", "ev.txt:1: bad button 'thumb'"},
      {"0 up", "ev.txt:1: missing argument"},
      {"0 key 256", "ev.txt:1: key code out of range 0..255"},
      {"0 key 0x", "ev.txt:1: bad number '0x'"},
      {"0 keydown 1C", "ev.txt:1: bad number '1C'"},
      {"0 focus 2", "ev.txt:1: focus must be 0 or 1"},
      {"0 drop   ", "ev.txt:1: missing argument"},
      {"0 close now", "ev.txt:1: unexpected 'now'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    // The result tests false whenever a line fails.
    EXPECT_FALSE(parse_events(c.text, "ev.txt", error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace zefr::headless
