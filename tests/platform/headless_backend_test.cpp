// The headless backend through the kit: replayed input, the virtual clock, shots and sound.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/mixer.h"
#include "platform/files.h"
#include "platform/headless/virtual_calendar.h"
#include "platform/kit_test_util.h"
#include "platform/png.h"

namespace zefr {
namespace {

class Headless : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("zefr_headless_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string path(const char* name) const { return (dir_ / name).string(); }
  std::string write(const char* name, const std::string& text) {
    std::ofstream(path(name)) << text;
    return path(name);
  }
  // Presents one frame and reads input: the kit's main-loop pass.
  static int frame(Kit& kit) {
    kit.present();
    return kit.process_messages();
  }

  std::filesystem::path dir_;
};

TEST_F(Headless, BadOptionsAreRefusedWithAReason) {
  std::string error;
  HeadlessOptions options;
  options.events_path = write("bad.txt", "0 move 1 2\n1 jump\n");
  EXPECT_EQ(make_headless_backend(options, error), nullptr);
  EXPECT_EQ(error, path("bad.txt") + ":2: unknown event 'jump'");

  options.events_path = path("missing.txt");
  EXPECT_EQ(make_headless_backend(options, error), nullptr);
  EXPECT_NE(error.find("missing.txt"), std::string::npos);

  HeadlessOptions rate;
  rate.refresh_rate = 0;
  EXPECT_EQ(make_headless_backend(rate, error), nullptr);
  HeadlessOptions shot;
  shot.shots = {{0, path("x.png")}};
  EXPECT_EQ(make_headless_backend(shot, error), nullptr);
  HeadlessOptions audio;
  audio.audio_out = path("no/such/dir/out.wav");
  EXPECT_EQ(make_headless_backend(audio, error), nullptr);
}

TEST_F(Headless, ReplaysMouseKeysWheelMenuDropAndText) {
  HeadlessOptions options;
  options.events_path = write("ev.txt",
                              "0 move 10 20\n"
                              "0 down right\n"
                              "1 click 30 40\n"
                              "1 wheel 2\n"
                              "1 wheel -5\n"
                              "2 key 0x1C\n"
                              "2 keydown 0x2A\n"
                              "3 menu 終了\n"
                              "3 drop /games/a.s\n"
                              "3 focus 0\n"
                              "4 close\n");
  auto kit = started_kit(8, 8, options);
  // Frame 0: before any present.
  ASSERT_EQ(kit->process_messages(), 0);
  int x, y;
  kit->mouse_position(x, y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
  EXPECT_EQ(kit->mouse_buttons(), kMouseRight);
  EXPECT_EQ(kit->take_wheel(), 0);

  ASSERT_EQ(frame(*kit), 0);  // frame 1: click presses left; wheel notches add up
  kit->mouse_position(x, y);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(kit->mouse_buttons(), kMouseRight | kMouseLeft);
  EXPECT_EQ(kit->take_wheel(), -3);
  EXPECT_EQ(kit->take_wheel(), 0);

  ASSERT_EQ(frame(*kit), 0);  // frame 2: the click releases; keys go down
  EXPECT_EQ(kit->mouse_buttons(), kMouseRight);
  EXPECT_NE(kit->key_states()[key::kReturn], 0);
  EXPECT_NE(kit->key_states()[key::kLeftShift], 0);
  EXPECT_TRUE(kit->any_key_pressed());

  // The menu item is known by its stored GBK caption: "终了" is not needed; "終了" arrives as
  // UTF-8 from the events file and matches a GBK caption converting to the same text.
  kit->menu_add_item("", "\xD6\xD5\xC1\xCB");     // GBK 终了
  ASSERT_EQ(frame(*kit), 0);                      // frame 3
  EXPECT_EQ(kit->key_states()[key::kReturn], 0);  // `key` released one frame later
  EXPECT_NE(kit->key_states()[key::kLeftShift], 0);
  EXPECT_FALSE(kit->has_focus());
  EXPECT_EQ(kit->dropped_count(), 1);
  std::string dropped;
  EXPECT_EQ(kit->take_dropped(dropped), 0);
  EXPECT_EQ(dropped, "/games/a.s");
  EXPECT_EQ(kit->take_dropped(dropped), -1);

  // Frame 4: the close button is a request the game takes once; the window stays open.
  EXPECT_FALSE(kit->take_close_request());
  ASSERT_EQ(frame(*kit), 0);
  EXPECT_TRUE(kit->take_close_request());
  EXPECT_FALSE(kit->take_close_request());
  ASSERT_EQ(frame(*kit), 0);
  EXPECT_FALSE(kit->take_close_request());
}

// Presses and releases inside one frame reach the game in order, each key or button changing
// once per frame: the click is pressed and released where it was made, Enter goes down with
// the release and up a frame later.
TEST_F(Headless, PressesAndReleasesInsideOneFrameAreEachSeenInOrder) {
  HeadlessOptions options;
  options.events_path = write("ev.txt",
                              "1 move 30 40\n"
                              "1 down left\n"
                              "1 up left\n"
                              "1 move 50 60\n"
                              "1 keydown 0x1C\n"
                              "1 keyup 0x1C\n");
  auto kit = started_kit(8, 8, options);
  ASSERT_EQ(kit->process_messages(), 0);
  struct Seen {
    int buttons;
    bool enter;
    int x, y;
  };
  const Seen frames[] = {{kMouseLeft, false, 30, 40}, {0, true, 30, 40}, {0, false, 50, 60}};
  for (const Seen& expected : frames) {
    ASSERT_EQ(frame(*kit), 0);
    int x, y;
    kit->mouse_position(x, y);
    EXPECT_EQ(kit->mouse_buttons(), expected.buttons);
    EXPECT_EQ(kit->key_states()[key::kReturn] != 0, expected.enter);
    EXPECT_EQ(std::pair(x, y), std::pair(expected.x, expected.y));
  }
}

TEST_F(Headless, MenuChoicesAreReportedOncePerChoice) {
  HeadlessOptions options;
  options.events_path = write("ev.txt", "1 menu 你好\n1 menu 你好\n");
  auto kit = started_kit(8, 8, options);
  kit->menu_add_item("", "\xC4\xE3\xBA\xC3");  // GBK 你好
  ASSERT_EQ(frame(*kit), 0);
  EXPECT_TRUE(kit->menu_item_chosen("\xC4\xE3\xBA\xC3"));
  EXPECT_TRUE(kit->menu_item_chosen("\xC4\xE3\xBA\xC3"));
  EXPECT_FALSE(kit->menu_item_chosen("\xC4\xE3\xBA\xC3"));
}

TEST_F(Headless, TextEntryTakesTypedTextUpToItsLimit) {
  HeadlessOptions options;
  options.events_path = write("ev.txt",
                              "1 text あいう\n"
                              "2 key 0x0E\n"  // back space
                              "3 text Z😀\n"   // the emoji has no Shift-JIS form
                              "4 key 0x1C\n");
  auto kit = started_kit(8, 8, options);
  Handle entry = kit->text_entry_create(5);
  kit->text_entry_activate(entry);
  ASSERT_EQ(frame(*kit), 0);
  EXPECT_EQ(kit->text_entry_text(entry), "\x82\xA0\x82\xA2");  // the third kana does not fit
  ASSERT_EQ(frame(*kit), 0);
  EXPECT_EQ(kit->text_entry_text(entry), "\x82\xA0");
  ASSERT_EQ(frame(*kit), 0);
  EXPECT_EQ(kit->text_entry_text(entry), "\x82\xA0Z");
  EXPECT_EQ(kit->text_entry_poll(entry), 0);
  ASSERT_EQ(frame(*kit), 0);
  EXPECT_EQ(kit->text_entry_poll(entry), 1);
  kit->text_entry_delete(entry);
  EXPECT_EQ(kit->text_entry_poll(entry), -1);
}

TEST_F(Headless, ClockReadingsSleepsAndPresentsMoveVirtualTime) {
  std::string error;
  HeadlessOptions options;
  options.refresh_rate = 50;
  auto backend = make_headless_backend(options, error);
  ASSERT_TRUE(backend);
  // Each reading costs kClockReadingCostUs: 1000 / 50 = 20 readings make a millisecond.
  static_assert(1000 % kClockReadingCostUs == 0);
  const int per_ms = 1000 / kClockReadingCostUs;
  for (int i = 1; i < per_ms; ++i) ASSERT_EQ(backend->now_ms(), 0u) << i;
  EXPECT_EQ(backend->now_ms(), 1u);
  backend->sleep_ms(5);
  backend->sleep_ms(-3);  // nothing
  EXPECT_EQ(backend->now_ms(), 6u);
  backend->present(Image(1, 1));  // 20 ms at 50 Hz
  // 1 ms of readings + 5 ms slept + one reading + 20 ms + this reading: 26.1 ms.
  EXPECT_EQ(backend->now_ms(), 26u);
}

TEST_F(Headless, StopsAfterMaxFrames) {
  HeadlessOptions options;
  options.max_frames = 2;
  auto kit = started_kit(2, 2, options);
  EXPECT_EQ(frame(*kit), 0);
  EXPECT_EQ(frame(*kit), -1);
}

TEST_F(Headless, ShotsAreWrittenAtTheirFrame) {
  HeadlessOptions options;
  options.shots = {{2, path("two.png")}, {3, path("three.png")}};
  auto kit = started_kit(3, 2, options);
  Handle red = kit->make_drawable(Image(1, 1, Pixel{0, 0, 255, 255}));
  kit->present();  // frame 1
  EXPECT_FALSE(file_exists(path("two.png")));
  kit->draw(red, 1, 0, true);
  kit->present();  // frame 2
  kit->draw(red, 2, 1, true);
  kit->present();  // frame 3
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(read_file(path("two.png"), bytes, error)) << error;
  std::optional<Image> two = read_png(bytes);
  ASSERT_TRUE(two);
  Image expected(3, 2, Pixel{0, 0, 0, 255});
  expected.at(1, 0) = Pixel{0, 0, 255, 255};
  EXPECT_EQ(two->pixels, expected.pixels);
  ASSERT_TRUE(read_file(path("three.png"), bytes, error)) << error;
  expected.at(2, 1) = Pixel{0, 0, 255, 255};
  EXPECT_EQ(read_png(bytes)->pixels, expected.pixels);
}

// Reads the sample-frame count of a 16-bit stereo WAV from its header, checking the header
// against the file's size.
int64_t wav_frames(const std::string& wav) {
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(read_file(wav, bytes, error)) << error;
  if (bytes.size() < 44) return -1;
  auto u32 = [&](size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
  };
  EXPECT_EQ(u32(4), bytes.size() - 8);
  EXPECT_EQ(u32(24), 44100u);
  EXPECT_EQ(u32(40), bytes.size() - 44);
  return int64_t(u32(40)) / 4;
}

TEST_F(Headless, SoundOutputLastsExactlyTheVirtualTime) {
  HeadlessOptions options;
  options.audio_out = path("out.wav");
  {
    auto kit = started_kit(2, 2, options);
    for (int i = 0; i < 60; ++i) kit->present();  // 60 x 16666 us
    kit->sleep_ms(7);
    for (int i = 0; i < 3; ++i) kit->now_ms();  // 3 x 50 us
    kit->end();
  }
  // (999960 + 7000 + 150) us x 44100 / 1000000 = 44413.55 frames
  EXPECT_EQ(wav_frames(path("out.wav")), 44413);
}

TEST_F(Headless, ManyShortStepsLoseNoSoundFrames) {
  HeadlessOptions options;
  options.audio_out = path("steps.wav");
  options.refresh_rate = 7;  // 142857 us per frame: no whole number of sound frames
  {
    auto kit = started_kit(2, 2, options);
    for (int i = 0; i < 70; ++i) kit->present();
    kit->end();
  }
  // 70 x 142857 = 9999990 us -> 440999.559 frames
  EXPECT_EQ(wav_frames(path("steps.wav")), 440999);
}

}  // namespace
}  // namespace zefr

namespace zefr {
namespace {

TEST(HeadlessCalendar, LocalTimeRunsOnVirtualTime) {
  struct Case {
    int64_t seconds;
    LocalTime expected;
  };
  const Case cases[] = {
      {0, {2000, 1, 1, 0, 0, 0, 6}},
      {86400 + 3661, {2000, 1, 2, 1, 1, 1, 0}},
      {59 * 86400, {2000, 2, 29, 0, 0, 0, 2}},  // 2000 is a leap year
      {366 * 86400 - 1, {2000, 12, 31, 23, 59, 59, 0}},
      {366 * 86400, {2001, 1, 1, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    LocalTime t = headless::local_time_after(c.seconds);
    EXPECT_EQ(t.year, c.expected.year);
    EXPECT_EQ(t.month, c.expected.month);
    EXPECT_EQ(t.day, c.expected.day);
    EXPECT_EQ(t.hour, c.expected.hour);
    EXPECT_EQ(t.minute, c.expected.minute);
    EXPECT_EQ(t.second, c.expected.second);
    EXPECT_EQ(t.weekday, c.expected.weekday);
  }
}

TEST(HeadlessCalendar, TheKitReportsTheBackendsTime) {
  auto kit = started_kit(2, 2);
  kit->sleep_ms(61 * 1000);
  LocalTime t = kit->local_time();
  EXPECT_EQ(t.year, 2000);
  EXPECT_EQ(t.minute, 1);
  EXPECT_EQ(t.second, 1);
}

}  // namespace
}  // namespace zefr

namespace zefr {
namespace {

TEST(HeadlessMessages, MessageBoxesPrintOnStderrInUtf8) {
  auto kit = started_kit(2, 2);
  ::testing::internal::CaptureStderr();
  kit->message_box("\x83\x47\x83\x89\x81\x5B", "\x82\xA0!");  // "エラー", "あ!"
  std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(printed, "[エラー] あ!\n");
}

}  // namespace
}  // namespace zefr
