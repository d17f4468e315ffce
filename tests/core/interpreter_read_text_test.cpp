// The read-text flags of text lines, the colour they give, and the state dump.
#include <gtest/gtest.h>

#include "core/interpreter_fixture.h"
#include "core/state_dump.h"

namespace zefr::testing {
namespace {

class ReadTextTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine().vars.s[30] = 111;  // normal text colour
    engine().vars.s[31] = 222;  // read-text colour
    engine().vars.g[54] = 1;    // colour read text
    engine().slots.text_base = 10;
    engine().run.current_line[0] = 3;
  }
};

// On the first call the line is unread: the normal colour comes back, S809 stays 0 and bit 13 gets
// set. On the second call the read colour comes back and S809 is set. With G54 cleared, a line
// that stays read falls back to the normal colour.
TEST_F(ReadTextTest, ALineIsMarkedReadAndColouredTheSecondTime) {
  EXPECT_EQ(read_text_colour(engine(), 0), 111);
  EXPECT_EQ(engine().vars.s[809], 0);
  EXPECT_TRUE(test_bit(engine().run.read_text, 13));
  EXPECT_EQ(read_text_colour(engine(), 0), 222);
  EXPECT_EQ(engine().vars.s[809], 1);
  engine().vars.g[54] = 0;
  EXPECT_EQ(read_text_colour(engine(), 0), 111);
}

// Under the default rule (control_skip 0), an unread line ends skipping and also clears S8.
TEST_F(ReadTextTest, SkippingStopsAtUnreadTextUnderTheDefaultRule) {
  engine().modes.skip_mode = 1;
  engine().vars.s[8] = 1;
  read_text_colour(engine(), 0);
  EXPECT_EQ(engine().modes.skip_mode, 0);
  EXPECT_EQ(engine().vars.s[8], 0);
}

// Control skipping runs on over unread text yet still marks the line read.
TEST_F(ReadTextTest, ControlSkippingPassesUnreadText) {
  engine().modes.skip_mode = 1;
  engine().modes.control_skip = 1;
  read_text_colour(engine(), 0);
  EXPECT_EQ(engine().modes.skip_mode, 1);
  EXPECT_TRUE(test_bit(engine().run.read_text, 13));
}

TEST_F(ReadTextTest, ANegativeBaseMarksEveryLineRead) {
  // A negative base counts the line as read (S809 set) while the returned colour stays the normal
  // one.
  engine().slots.text_base = -1;
  EXPECT_EQ(read_text_colour(engine(), 0), 111);
  EXPECT_EQ(engine().vars.s[809], 1);
}

TEST_F(ReadTextTest, TheDumpListsNonZeroVariablesModesAndThePosition) {
  start({{"MAIN", "!V12=5\n!F3=1\n!G5=2\n!L207=4\n!S1=1\n@CLICK"}});
  for (int n = 0; n < 10 && engine().modes.wait_kind == kWaitNone; ++n) interpreter_step(engine());
  // SetUp's values would otherwise show up in the dump as non-zero S and G entries.
  engine().vars.s[30] = 0;
  engine().vars.s[31] = 0;
  engine().vars.g[54] = 0;
  const std::string dump = dump_state(engine());
  // S802 and the slot position are read back from the engine because the test does not fix them;
  // L207 appears in the dump as L2.7.
  EXPECT_EQ(dump, "V12=5\nF3=1\nS1=1\nS802=" + std::to_string(engine().vars.s[802]) +
                      "\nL2.7=4\nG5=2\nscene=1\noverlay=0\nwait_kind=2\nbusy=0\nplay_state=1\n"
                      "title_mode=0\nconfirmation=0\nsystem_menu=0\ndisplay_mode=0\nquit=0\n"
                      "position=MAIN:" +
                      std::to_string(engine().slots.slot[0].position) + "\n");
}

}  // namespace
}  // namespace zefr::testing
