// Saving and loading in a game built by the toolkit: a quick save (S) at a scene with music and
// a looping sound, the game changed, then in a new run of the program a quick load (L) brings
// back the same variables, script position, frame and sounds. GAMEINIT clears a new game's
// variables but not the player's.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "game_fixture.h"
#include "platform/audio/wav_header.h"
#include "platform/audio/wav_reader.h"
#include "sine_wav.h"

namespace zefr::e2e {
namespace {

constexpr int kRate = 44100;
constexpr int kMusicHz = 600;
constexpr int kLoopHz = 1500;
constexpr double kAmplitude = 8000;
constexpr const char* kKeyS = "31";
constexpr const char* kKeyL = "38";

// Quick saves on page 10 (slots 91..100), a 80 x 60 thumbnail, full volumes.
const std::string kConfig = std::string(kDefaultConfig) +
                            "param_127 = 80\nparam_128 = 60\nparam_178 = 2\nparam_179 = 5\n"
                            "param_182 = 10\nparam_209 = 255\nparam_210 = 255\n"
                            "param_211 = 255\nparam_212 = 255\nparam_213 = 255\n";

constexpr const char* kStory =
    "@TITLEMODE 0\n"
    "!V10=123\n"
    "!D5=-77\n"
    "!F9=1\n"
    "!E3=1\n"
    "@BG S0F0\n"
    "@MUSIC 1\n"
    "@SELOOP RAIN,2\n"
    "@CLICK\n"
    "!V10=999\n"
    "@BG S00F\n"
    "@MUSIC 0\n"
    "@SEOFF\n"
    "@CLICK\n";

class SaveGame : public ::testing::Test {
 protected:
  void SetUp() override {
    GameSources g;
    g.config = kConfig;
    g.scripts["_start"] = kStory;
    const int seconds = kRate * 3;
    g.kit_files = {
        {"zr_ogm.zfr", "BGM01.OGG", sine_wav(kMusicHz, seconds, kRate, kAmplitude), "ogm"},
        {"zr_se.zfr", "RAIN.OGG", sine_wav(kLoopHz, seconds, kRate, kAmplitude)}};
    ASSERT_EQ(game_.build(g), "");
  }

  TestGame game_{"save-game"};
};

TEST_F(SaveGame, AQuickLoadInANewRunBringsBackTheSavedMoment) {
  // The run goes on until the quick-save notice has faded out.
  game_.play_recorded(80, std::string("30 key ") + kKeyS + "\n", {79});
  ASSERT_TRUE(fs::is_regular_file(game_.save_dir() / "save91.sav"));
  EXPECT_EQ(fs::file_size(game_.save_dir() / "save91.sav"), 80u * 60 * 4 + 100018);
  const auto saved = read_state_dump(game_.dump_path());
  const std::string saved_frame = read_file(game_.shot(79));

  // A click changes everything; L brings the save back.
  game_.play_recorded(120, std::string("10 click 400 300\n40 key ") + kKeyL + "\n", {39, 110});
  auto loaded = read_state_dump(game_.dump_path());
  for (const auto& [name, value] : saved) {
    EXPECT_EQ(loaded[name], value) << name;
    loaded.erase(name);
  }
  for (const auto& [name, value] : loaded)
    ADD_FAILURE() << name << "=" << value << " only after the load";
  EXPECT_NE(read_file(game_.shot(39)), saved_frame);
  EXPECT_EQ(read_file(game_.shot(110)), saved_frame);
  const std::optional<DecodedSound> heard = game_.heard();
  ASSERT_TRUE(heard);
  EXPECT_LT(tone_level(*heard, kMusicHz, 20, 38), kAmplitude / 10) << "stopped before the load";
  EXPECT_LT(tone_level(*heard, kLoopHz, 20, 38), kAmplitude / 10);
  EXPECT_GT(tone_level(*heard, kMusicHz, 60, 110), kAmplitude / 2) << "playing again after it";
  EXPECT_GT(tone_level(*heard, kLoopHz, 60, 110), kAmplitude / 2);
}

TEST_F(SaveGame, TheSystemSaveKeepsThePlayersFlagsAcrossRuns) {
  game_.play_recorded(10, "", {});
  const std::string file = read_file(game_.save_dir() / "save00.sav");
  ASSERT_EQ(file.size(), 78629u);
  EXPECT_EQ(uint8_t(file[68100]) & (1 << 3), 1 << 3) << "E3";
}

TEST(GameInit, ClearsTheGamesVariablesButNotThePlayers) {
  TestGame game("game-init");
  GameSources g;
  g.scripts["_start"] = "!V1=5\n!S7=3\n!E2=1\n!B20005=3\n!G60=4\n@GAMEINIT\n@CLICK\n";
  ASSERT_EQ(game.build(g), "");
  RunOptions options;
  options.frames = 10;
  options.dump_state = true;
  const RunResult result = game.run(options);
  ASSERT_EQ(result.status, 0) << result.err;
  const auto state = read_state_dump(game.dump_path());
  EXPECT_EQ(state.count("V1"), 0u);
  EXPECT_EQ(state.count("S7"), 0u);
  EXPECT_EQ(state.at("E2"), "1");
  EXPECT_EQ(state.at("B20005"), "3");
  EXPECT_EQ(state.at("G60"), "4");
  EXPECT_EQ(state.at("S24"), "1") << "no save exists yet";
}

}  // namespace
}  // namespace zefr::e2e
