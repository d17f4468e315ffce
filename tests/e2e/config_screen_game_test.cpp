// The configuration screen as a player meets it in a game built by the toolkit and played
// headless: opened from the window menu over a page of text with music playing, the master
// volume, the window colour and the text speed changed with the pointer, then applied or
// cancelled. The music is heard quieter in the run's WAV at once; the next page types out at
// the new speed in the recoloured window; cancelling brings everything back; what was applied
// is still there when the game starts again. Frames are compared exactly with the pinned font.
#include <gtest/gtest.h>

#include <complex>
#include <numbers>
#include <span>
#include <string>

#include "game_fixture.h"
#include "platform/audio/wav_reader.h"
#include "platform/fonts.h"
#include "sine_wav.h"
#include "system/config_screen/font_chooser.h"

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

// The message window's parameters.
const std::string kWindow =
    std::string(kDefaultConfig) +
    "param_14 = 1\nparam_16 = 24\nparam_17 = 24\nparam_18 = 32\nparam_19 = 30\nparam_20 = 4\n"
    "param_21 = 760\nparam_22 = 160\nparam_23 = 20\nparam_24 = 420\nparam_25 = 740\n"
    "param_26 = 140\nparam_27 = 20\nparam_28 = 10\nparam_51 = 1\n";

const std::string kConfig =
    kWindow +
    "param_209 = 255\nparam_210 = 255\nparam_211 = 255\nparam_212 = 255\nparam_213 = 255\n" +
    rect(81, kTextSpeed) + rect(23, kMaster) + rect(83, kRecolour) + rect(84, kRed) +
    rect(85, kGreen) + rect(86, kBlue) + rect(64, kApply) + rect(65, kCancel);

constexpr Box kControls[] = {kTextSpeed, kMaster, kRecolour, kRed, kGreen, kBlue, kApply, kCancel};

void fill(Image& image, Box b, Pixel colour) {
  for (int y = b.y1; y < b.y2; ++y)
    for (int x = b.x1; x < b.x2; ++x) image.at(x, y) = colour;
}

// The page with its controls drawn dim, and the page with every control lit.
Image page(Pixel ground, Pixel controls, std::span<const Box> boxes = kControls) {
  Image image = panel(800, 600, ground, rgb(200, 200, 220), 6);
  for (Box b : boxes) fill(image, b, controls);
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

// The tone `hz`'s amplitude in frames [first, last) of the run, left channel; -1 when the run
// is shorter.
double tone_between(const TestGame& game, int hz, int first, int last) {
  const std::string wav = read_file(game.audio_path());
  DecodedSound sound;
  std::string error;
  EXPECT_TRUE(read_wav({reinterpret_cast<const uint8_t*>(wav.data()), wav.size()}, sound, error))
      << error;
  if (sound.frames() < int64_t(last) * kFrameSamples) return -1;
  std::complex<double> sum;
  for (int64_t i = int64_t(first) * kFrameSamples; i < int64_t(last) * kFrameSamples; ++i) {
    const double x = sound.samples[size_t(i * sound.channels)];
    sum += x * std::polar(1.0, -2 * std::numbers::pi * hz * double(i) / kRate);
  }
  return 2 * std::abs(sum) / double((last - first) * kFrameSamples);
}

double music_between(const TestGame& game, int first, int last) {
  return tone_between(game, kMusicHz, first, last);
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

// The music switch (19) turns the playing Ogg track off at once and, applied, keeps it off;
// in the next run the track the script asks for stays silent until the switch turns music on.
TEST(ConfigScreenMusicSwitch, MusicOffSilencesTheTrackAndOnBringsItBack) {
  TestGame game("config_music_off");
  GameSources g = config_game();
  g.config += rect(19, kRecolour);  // the music switch where the recolour switch was
  g.config.erase(g.config.find(rect(83, kRecolour)), rect(83, kRecolour).size());
  ASSERT_EQ(game.build(g), "");
  RunOptions options;
  options.frames = 100;
  options.audio = true;
  options.events = "20 menu 设定\n" + click(40, centre(kRecolour)) + click(60, centre(kApply));
  auto music_switch = [](const std::map<std::string, std::string>& dump) {
    const auto it = dump.find("G95");
    return it == dump.end() ? "0" : it->second;  // the dump leaves out variables at 0
  };
  EXPECT_EQ(music_switch(game.play_for_state(options)), "1");
  EXPECT_NEAR(music_between(game, 10, 40) / kAmplitude, 1.0, 0.1) << "music before";
  EXPECT_NEAR(music_between(game, 43, 98) / kAmplitude, 0.0, 0.1) << "off from the click";

  EXPECT_EQ(music_switch(game.play_for_state(options)), "0");
  EXPECT_NEAR(music_between(game, 5, 40) / kAmplitude, 0.0, 0.1) << "silent from the start";
  EXPECT_NEAR(music_between(game, 43, 98) / kAmplitude, 1.0, 0.1) << "back from the click";
}

// A game with the per-class sound layout, its controls placed by the system definitions: the
// music channel's bar (241), the effect channel's mute pair (256, 257) and both channels' mute
// pairs marked by "CFG_OM1" where lit, the voice test (270) taking two test voices in turn, the
// effect test (271) and the loop test (272); the text sample
// (82) showing the page in the window; the switch (89, FILTER_PAGE) to the voice page, where
// two voice filters have their switches and volumes, and back; apply (64).
constexpr Box kMusicBar{100, 100, 356, 124}, kEffectsOn{430, 40, 470, 64},
    kVoiceTest{100, 160, 180, 184}, kLoopTest{200, 160, 280, 184}, kEffectTest{300, 160, 380, 184},
    kToVoices{500, 160, 620, 184}, kSample{100, 220, 700, 380};
constexpr Box kChannelControls[] = {kMusicBar,
                                    {380, 100, 420, 124},
                                    {430, 100, 470, 124},
                                    {100, 40, 356, 64},
                                    {380, 40, 420, 64},
                                    kEffectsOn,
                                    kVoiceTest,
                                    kLoopTest,
                                    kEffectTest,
                                    kToVoices,
                                    kApply};
constexpr Box kVoiceControls[] = {{100, 100, 140, 124},
                                  {150, 100, 190, 124},
                                  {210, 100, 466, 124},
                                  {100, 150, 140, 174},
                                  {150, 150, 190, 174},
                                  {210, 150, 466, 174},
                                  kToVoices};

constexpr int kVoiceAHz = 800, kVoiceBHz = 1000, kGameLoopHz = 300, kTestLoopHz = 1300,
              kEffectHz = 1500;

GameSources channels_game() {
  GameSources g;
  g.config = kWindow + "sound_layout = 1\n" + rect(82, kSample) + rect(64, kApply);
  g.scripts["_system"] =
      "#RULE_ETC\n"
      "VOL_BAR_SIZE:256,24\nVOL_MUTE_SIZE:40,24\nVOL_SET:1,100,100,0,0,0,280,0,330,0\n"
      "VOL_SET:3,100,40,0,0,0,280,0,330,0\nVOL_TEST_SIZE:80,24\n"
      "VOL_TEST_CV:100,160,TEST_A,TEST_B\nVOL_TEST_LPSE:200,160,TEST_LOOP\n"
      "VOL_TEST_SE:300,160,TEST_FX\nCFG_OM:252,6,0,1,0\nFILTER_PAGE:500,160,620,184\nFILTER_BUTTON:"
      "40,24,0,0,50,0\n"
      "FILTER_VOLUME:256,24,110,0\nFLT00:MINA,100,100,200\nFLT01:TOBI,100,150,100\n";
  g.scripts["_start"] =
      "@BG BACK\n@MUSIC 1\n@SELOOP SEA,0\n"
      "灯台の灯りが海を照らしている。\n"
      "@SLEEP 30000\n";
  g.pictures["BACK"] = panel(800, 600, rgb(40, 90, 60), rgb(160, 220, 120), 20);
  g.pictures["SYS_TW"] = panel(760, 160, rgb(20, 40, 120, 200), rgb(200, 200, 255), 3);
  g.pictures["SYS_CFG1"] = page(rgb(30, 40, 70), rgb(70, 80, 110), kChannelControls);
  g.pictures["SYS_CFG2"] = page(rgb(30, 40, 70), rgb(230, 190, 60), kChannelControls);
  g.pictures["SYS_CFG3"] = panel(16, 24, rgb(240, 240, 240), rgb(40, 40, 40), 2);
  g.pictures["SYS_PV1"] = page(rgb(60, 30, 50), rgb(110, 70, 100), kVoiceControls);
  g.pictures["SYS_PV2"] = page(rgb(60, 30, 50), rgb(120, 220, 140), kVoiceControls);
  g.pictures["CFG_OM1"] = panel(12, 12, rgb(250, 80, 80), rgb(255, 255, 255), 2);
  const int quarter = kRate / 4, seconds = kRate * 4;
  g.kit_files = {
      {"zr_ogm.zfr", "BGM01.OGG", sine_wav(kMusicHz, seconds, kRate, kAmplitude), "ogm"},
      {"zr_se.zfr", "SEA.OGG", sine_wav(kGameLoopHz, seconds, kRate, kAmplitude)},
      {"zr_se.zfr", "TEST_LOOP.OGG", sine_wav(kTestLoopHz, 2 * quarter, kRate, kAmplitude)},
      {"zr_se.zfr", "TEST_FX.OGG", sine_wav(kEffectHz, quarter, kRate, kAmplitude)},
      {"zr_cv.zfr", "TEST_A.OGG", sine_wav(kVoiceAHz, quarter, kRate, kAmplitude)},
      {"zr_cv.zfr", "TEST_B.OGG", sine_wav(kVoiceBHz, quarter, kRate, kAmplitude)}};
  return g;
}

// The music bar to half (frame 40), the voice test twice (50, 80), the effect test (110), the
// effects muted (130) and tried again (135), the loop test (150), the voice page (165) and
// back by a right click (175), apply (190). Nothing after the loop test applies the sound
// levels, so only the closing brings the game's loop back.
TEST(ConfigScreenChannels, ChannelControlsTestsAndTheVoicePage) {
  TestGame game("config_channels");
  ASSERT_EQ(game.build(channels_game()), "");
  game.pin_test_font();
  RunOptions options;
  options.frames = 240;
  options.events = "20 menu 设定\n" + click(40, at(kMusicBar.x1 + 8 + 120, 112)) +
                   click(50, centre(kVoiceTest)) + click(80, centre(kVoiceTest)) +
                   click(110, centre(kEffectTest)) + click(130, centre(kEffectsOn)) +
                   click(135, centre(kEffectTest)) + click(150, centre(kLoopTest)) +
                   click(165, centre(kToVoices)) + "175 down right\n176 up right\n" +
                   click(190, centre(kApply));
  options.shots = {160, 172, 180};
  options.audio = true;
  const auto dump = game.play_for_state(options);
  for (const auto& [frame, name] : {std::pair{160, "channels-sample-and-marks"},
                                    {172, "voice-page"},
                                    {180, "back-on-the-main-page"}})
    EXPECT_EQ(compare_with_golden(game.shot(frame), "config_screen", name), "") << name;

  struct Heard {
    const char* what;
    int hz, first, last;
    double share;  // of the full amplitude, within 0.1
  } heard[] = {
      {"music before", kMusicHz, 10, 40, 1.0},
      {"music at half", kMusicHz, 43, 50, 0.5},
      {"first test voice", kVoiceAHz, 53, 65, 1.0},
      {"not the second yet", kVoiceBHz, 53, 65, 0.0},
      {"second test voice", kVoiceBHz, 83, 95, 1.0},
      {"not the first again", kVoiceAHz, 83, 95, 0.0},
      {"the game's loop before the test", kGameLoopHz, 10, 40, 1.0},
      {"the effect test", kEffectHz, 113, 125, 1.0},
      {"not with the effects muted", kEffectHz, 137, 149, 0.0},
      {"the test loop", kTestLoopHz, 153, 165, 1.0},
      {"in place of the game's loop", kGameLoopHz, 153, 165, 0.0},
      {"nor after it", kGameLoopHz, 183, 190, 0.0},
      {"the game's loop back after closing", kGameLoopHz, 195, 235, 1.0},
  };
  for (const Heard& h : heard)
    EXPECT_NEAR(tone_between(game, h.hz, h.first, h.last) / kAmplitude, h.share, 0.1) << h.what;
  EXPECT_EQ(dump.at("G81"), "8");
}

// The font chooser (control 30) over the page: bold switched on and applied makes the message
// font bold at once, and the font settings are kept for the next start. The panel lists this
// machine's fonts, so only where its header items lie is computed, from their number.
TEST(ConfigScreenFontChooser, BoldAppliedRedrawsThePageAndIsKept) {
  TestGame game("config_font");
  constexpr Box kFont{420, 250, 540, 290};
  GameSources g = config_game();
  g.config += rect(30, kFont);
  ASSERT_EQ(game.build(g), "");
  game.pin_test_font();
  const config::ChooserLayout panel = config::chooser_layout(int(japanese_font_names().size()));
  const int x = (800 - panel.width) / 2, y = (600 - panel.height) / 2;
  RunOptions options;
  options.frames = 90;
  options.events = "20 menu 设定\n" + click(30, centre(kFont)) + click(40, at(x + 266, y + 12)) +
                   click(50, at(x + 320, y + 12)) + click(60, centre(kApply));
  options.shots = {45, 80};
  const auto dump = game.play_for_state(options);
  EXPECT_EQ(compare_with_golden(game.shot(80), "config_screen", "font-applied-bold"), "");
  const std::string kept = read_file(game.home() / "config" / "zefr" / "zefr-e2e.ini");
  EXPECT_NE(kept.find("FONT_BOLD=1"), std::string::npos) << kept;
  EXPECT_EQ(dump.at("overlay"), "0");
}

}  // namespace
}  // namespace zefr::e2e
