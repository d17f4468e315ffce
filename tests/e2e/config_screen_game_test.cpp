// The configuration screen as a player meets it in a game built by the toolkit and played
// headless: opened from the window menu over a page of text with music playing, the master
// volume, the window colour and the text speed changed with the pointer, then applied or
// cancelled. The music is heard quieter in the run's WAV at once; the next page types out at
// the new speed in the recoloured window; cancelling brings everything back; what was applied
// is still there when the game starts again. Frames are compared exactly with the pinned font.
#include <gtest/gtest.h>

#include <complex>
#include <numbers>
#include <string>

#include "game_fixture.h"
#include "platform/audio/wav_reader.h"
#include "sine_wav.h"

namespace zefr::e2e {
namespace {

struct Box {
  int x1, y1, x2, y2;
};

// An 800 x 600 game with a 760 x 160 window at (20, 420) and a 24 px font. The screen's
// controls: the text speed (81) and the master volume (23) sliders, the recolour switch (83),
// the window's red, green and blue sliders (84..86), apply (64) and cancel (65). Sliders are
// 256 pixels wide with a 16-pixel knob.
constexpr Box kTextSpeed{100, 60, 356, 84}, kMaster{100, 110, 356, 134},
    kRecolour{420, 60, 520, 84}, kRed{420, 110, 676, 134}, kGreen{420, 150, 676, 174},
    kBlue{420, 190, 676, 214}, kApply{100, 520, 220, 560}, kCancel{260, 520, 380, 560};

std::string rect(int n, Box b) {
  return "rect_" + std::to_string(n) + " = " + std::to_string(b.x1) + ", " + std::to_string(b.y1) +
         ", " + std::to_string(b.x2) + ", " + std::to_string(b.y2) + "\n";
}

const std::string kConfig =
    std::string(kDefaultConfig) +
    "param_14 = 1\nparam_16 = 24\nparam_17 = 24\nparam_18 = 32\nparam_19 = 30\nparam_20 = 4\n"
    "param_21 = 760\nparam_22 = 160\nparam_23 = 20\nparam_24 = 420\nparam_25 = 740\n"
    "param_26 = 140\nparam_27 = 20\nparam_28 = 10\nparam_51 = 1\n"
    "param_209 = 255\nparam_210 = 255\nparam_211 = 255\nparam_212 = 255\nparam_213 = 255\n" +
    rect(81, kTextSpeed) + rect(23, kMaster) + rect(83, kRecolour) + rect(84, kRed) +
    rect(85, kGreen) + rect(86, kBlue) + rect(64, kApply) + rect(65, kCancel);

constexpr Box kControls[] = {kTextSpeed, kMaster, kRecolour, kRed, kGreen, kBlue, kApply, kCancel};

void fill(Image& image, Box b, Pixel colour) {
  for (int y = b.y1; y < b.y2; ++y)
    for (int x = b.x1; x < b.x2; ++x) image.at(x, y) = colour;
}

// The page with its controls drawn dim, and the page with every control lit.
Image page(Pixel ground, Pixel controls) {
  Image image = panel(800, 600, ground, rgb(200, 200, 220), 6);
  for (Box b : kControls) fill(image, b, controls);
  return image;
}

constexpr int kRate = 44100;
constexpr int kFrameSamples = kRate / 60;
constexpr int kMusicHz = 600;
constexpr double kAmplitude = 8000;

GameSources config_game() {
  GameSources g;
  g.config = kConfig;
  g.scripts["_start"] =
      "@BG BACK\n@MUSIC 1\n"
      "灯台の灯りが海を照らしている。\n"
      "手紙はまだ届かない。\n"
      "@SLEEP 30000\n";
  g.pictures["BACK"] = panel(800, 600, rgb(40, 90, 60), rgb(160, 220, 120), 20);
  g.pictures["SYS_TW"] = panel(760, 160, rgb(20, 40, 120, 200), rgb(200, 200, 255), 3);
  g.pictures["SYS_CFG1"] = page(rgb(30, 40, 70), rgb(70, 80, 110));
  g.pictures["SYS_CFG2"] = page(rgb(30, 40, 70), rgb(230, 190, 60));
  g.pictures["SYS_CFG3"] = panel(16, 24, rgb(240, 240, 240), rgb(40, 40, 40), 2);
  g.kit_files = {{"zr_ogm.zfr", "BGM01.OGG", sine_wav(kMusicHz, kRate, kRate, kAmplitude), "ogm"}};
  return g;
}

std::string at(int x, int y) {
  return std::to_string(x) + " " + std::to_string(y);
}
std::string centre(Box b) {
  return at((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
}
std::string click(int frame, const std::string& where) {
  return std::to_string(frame) + " move " + where + "\n" + std::to_string(frame + 1) + " click " +
         where + "\n";
}

// The window menu opens the screen over the first page at frame 20, once the music plays; the
// master volume goes to half (frame 40), the window is recoloured pure red (50..70), the text
// speed goes to the top (80); then `close` (apply or cancel) at frame 100 and a click for the
// next page at 110.
std::string events(Box close) {
  return "20 menu 设定\n" + click(40, at(kMaster.x1 + 8 + 120, 120)) +
         click(50, centre(kRecolour)) + click(60, at(kRed.x2 - 1, 120)) +
         click(65, at(kGreen.x1, 160)) + click(70, at(kBlue.x1, 200)) +
         click(80, at(kTextSpeed.x2 - 1, 70)) + click(100, centre(close)) +
         click(110, at(400, 300));
}

// The tone's amplitude over samples [from, to) of the left channel.
double amplitude(const DecodedSound& sound, int64_t from, int64_t to) {
  std::complex<double> sum;
  for (int64_t i = from; i < to; ++i) {
    const double x = sound.samples[size_t(i * sound.channels)];
    sum += x * std::polar(1.0, -2 * std::numbers::pi * kMusicHz * double(i) / kRate);
  }
  return 2 * std::abs(sum) / double(to - from);
}

// The music's amplitude in frames [first, last) of the run.
double music_between(const TestGame& game, int first, int last) {
  const std::string wav = read_file(game.audio_path());
  DecodedSound sound;
  std::string error;
  EXPECT_TRUE(read_wav({reinterpret_cast<const uint8_t*>(wav.data()), wav.size()}, sound, error))
      << error;
  if (sound.frames() < int64_t(last) * kFrameSamples) return -1;
  return amplitude(sound, int64_t(first) * kFrameSamples, int64_t(last) * kFrameSamples);
}

class ConfigScreenGame : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(game_.build(config_game()), "");
    game_.pin_test_font();
  }

  std::map<std::string, std::string> play(const std::string& input, int frames,
                                          std::vector<int> shots) {
    RunOptions options;
    options.frames = frames;
    options.events = input;
    options.shots = std::move(shots);
    options.audio = true;
    return game_.play_for_state(options);
  }

  void expect_golden(int frame, const std::string& name) {
    EXPECT_EQ(compare_with_golden(game_.shot(frame), "config_screen", name), "") << name;
  }

  static std::string value(const std::map<std::string, std::string>& dump, const char* name) {
    const auto it = dump.find(name);
    return it == dump.end() ? "0" : it->second;  // the dump leaves out variables at 0
  }

  TestGame game_{"config_screen"};
};

// Applied: the music is quieter from the slider's click on; the next page shows whole two
// frames after the click in the red window; a new run starts with all of it.
TEST_F(ConfigScreenGame, AppliedSettingsTakeEffectAtOnceAndSurviveARestart) {
  const auto dump = play(events(kApply), 130, {30, 90, 120});
  expect_golden(30, "opened");
  expect_golden(90, "changed");
  expect_golden(120, "applied-next-page-whole-in-red");
  const double before = music_between(game_, 15, 40), after = music_between(game_, 43, 128);
  EXPECT_NEAR(before, kAmplitude, kAmplitude * 0.1);
  EXPECT_NEAR(after / before, 0.5, 0.08) << "the master volume at 127 of 255";
  const struct {
    const char* setting;
    const char* value;
  } applied[] = {{"G58", "255"}, {"G90", "127"}, {"G49", "1"},
                 {"G48", "255"}, {"G47", "0"},   {"G46", "0"}};
  for (const auto& s : applied) EXPECT_EQ(value(dump, s.setting), s.value) << s.setting;
  EXPECT_EQ(value(dump, "overlay"), "0");

  const auto restarted = play("", 40, {15});
  expect_golden(15, "restarted-first-page-whole-in-red");
  for (const auto& s : applied) EXPECT_EQ(value(restarted, s.setting), s.value) << s.setting;
  EXPECT_NEAR(music_between(game_, 15, 38), after, kAmplitude * 0.05) << "still at half";
}

// Cancelled: the volume comes back at once, the next page types at the old speed in the old
// window, and nothing of it was kept.
TEST_F(ConfigScreenGame, CancelledSettingsComeBack) {
  const auto dump = play(events(kCancel), 130, {120});
  expect_golden(120, "cancelled-next-page-typing");
  const double before = music_between(game_, 15, 40), during = music_between(game_, 43, 98),
               after = music_between(game_, 103, 128);
  EXPECT_LT(during, before * 0.6);
  EXPECT_NEAR(after, before, kAmplitude * 0.05);
  for (const char* setting : {"G49", "G48", "G90"})
    EXPECT_EQ(value(dump, setting), setting == std::string("G90") ? "255" : "0") << setting;
  EXPECT_EQ(value(dump, "G58"), "100");
}

}  // namespace
}  // namespace zefr::e2e
