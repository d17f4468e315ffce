// The backlog as a player meets it: the wheel turned up during play opens the rewind (the
// window steps back to old pages with their background and speaker, and the old page's voice
// plays again) or, with the setting, the backlog screen, scrolled back and replaying a voice
// from its mark; each returns to the present with the game as it was. Frames are compared
// exactly with the pinned font; the voice is found in the run's sound output.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <span>

#include "game_fixture.h"
#include "platform/audio/wav_header.h"
#include "platform/audio/wav_reader.h"

namespace zefr::e2e {
namespace {

constexpr int kRate = 44100;

// A voice: a mono 16-bit WAV of a 1 kHz tone lasting 0.2 s.
std::string voice_tone() {
  constexpr int kSamples = kRate / 5;
  std::vector<uint8_t> bytes = wav_header(kRate, 1, uint32_t(kSamples) * 2);
  for (int i = 0; i < kSamples; ++i) {
    const auto v =
        uint16_t(int16_t(std::lround(8000 * std::sin(2 * std::numbers::pi * 1000 * i / kRate))));
    bytes.push_back(uint8_t(v));
    bytes.push_back(uint8_t(v >> 8));
  }
  return {bytes.begin(), bytes.end()};
}

// Loudness (RMS of the left channel) over frames [from, to) of the run.
double loudness(const TestGame& game, int from, int to) {
  const std::optional<DecodedSound> sound = game.heard();
  if (!sound) return -1;
  double sum = 0;
  const int64_t first = int64_t(from) * sound->rate / 60, last = int64_t(to) * sound->rate / 60;
  for (int64_t f = first; f < last && f < sound->frames(); ++f) {
    const double s = sound->samples[size_t(f * sound->channels)];
    sum += s * s;
  }
  return std::sqrt(sum / double(std::max<int64_t>(last - first, 1)));
}

// 800 x 600: the window at (20, 420); the backlog screen's text 600 x 140 at (60, 100), 30 px
// a line (four rows), voice marks at x 20, the scroll bar at (700, 100); BACK at (700, 40).
const std::string kConfig = std::string(kDefaultConfig) +
                            "param_14 = 1\nparam_16 = 24\nparam_17 = 24\nparam_18 = 32\n"
                            "param_19 = 30\nparam_20 = 4\nparam_21 = 760\nparam_22 = 160\n"
                            "param_23 = 20\nparam_24 = 420\nparam_25 = 740\nparam_26 = 140\n"
                            "param_27 = 20\nparam_28 = 10\nparam_45 = 20\nparam_46 = -44\n"
                            "param_47 = 240\nparam_48 = 40\nparam_51 = 1\n"
                            "param_98 = 700\nparam_99 = 100\nparam_100 = 32\nparam_101 = 200\n"
                            "param_104 = 260\nparam_106 = 600\nparam_107 = 140\n"
                            "param_108 = 60\nparam_109 = 100\nparam_110 = 30\nparam_111 = 20\n"
                            "param_112 = 1\nparam_183 = 0x00FFFFFF\n"
                            "param_209 = 255\nparam_210 = 255\nparam_211 = 255\n"
                            "param_212 = 255\nparam_213 = 255\n";

// In play (S1 = 1, so pages are recorded) with instant text, three pages; the first is
// Mina's, with a voice.
constexpr const char* kPages =
    "!S1=1\n!G58=255\n!S34=$FFF0F0F0\n!S35=$FFC8D2FF\n"
    "@BG BGA,1\n【Mina】\n[cv V01]The first page.\n"
    "@BG BGB,1\nThe second page.\n"
    "!V1=1\nThe third page.\n!V2=1\n";

GameSources backlog_game(const std::string& settings) {
  GameSources g;
  g.config = kConfig;
  g.scripts["_start"] = settings + kPages;
  g.scripts["_system"] = "#RULE_ETC\nBLOG_EXIT:700,40,780,64\n";
  g.pictures["BGA"] = panel(800, 600, rgb(30, 70, 50), rgb(30, 70, 50), 0);
  g.pictures["BGB"] = panel(800, 600, rgb(70, 40, 40), rgb(70, 40, 40), 0);
  g.pictures["SYS_TW"] = panel(760, 160, rgb(20, 40, 120, 200), rgb(200, 200, 255), 3);
  g.pictures["SYS_NP"] = panel(240, 40, rgb(120, 60, 20, 230), rgb(255, 200, 120), 3);
  g.pictures["SYS_BL_BASE"] = panel(800, 600, rgb(10, 10, 30, 230), rgb(10, 10, 30, 230), 0);
  g.pictures["SYS_BL_BAR"] = panel(24, 284, rgb(60, 70, 120), rgb(60, 70, 120), 0);
  g.pictures["SYS_BL_CUR"] = panel(24, 30, rgb(200, 210, 255), rgb(255, 255, 255), 2);
  for (const char* name : {"SYS_BL_UP1", "SYS_BL_DOWN1", "SYS_BL_VR1", "SYS_BL_END1"})
    g.pictures[name] = panel(24, 24, rgb(40, 50, 100), rgb(150, 170, 230), 2);
  for (const char* name : {"SYS_BL_UP2", "SYS_BL_DOWN2", "SYS_BL_VR2", "SYS_BL_END2"})
    g.pictures[name] = panel(24, 24, rgb(200, 120, 60), rgb(255, 230, 160), 2);
  g.pictures["SYS_BL_LINE"] = panel(600, 2, rgb(150, 170, 230), rgb(150, 170, 230), 0);
  g.kit_files.push_back({"zr_cv.zfr", "V01.OGG", voice_tone()});
  return g;
}

struct Played {
  std::map<std::string, std::string> state;
  double quiet = 0, replay = 0;  // loudness before and after the replay
};

// Two clicks read the first two pages; the script then waits on the third page.
Played play(const std::string& name, const std::string& settings, const std::string& events,
            int replay_frame, const std::vector<std::pair<int, std::string>>& goldens) {
  TestGame game("backlog_" + name);
  EXPECT_EQ(game.build(backlog_game(settings)), "");
  game.pin_test_font();
  RunOptions options;
  options.frames = 240;
  options.events = "60 click 400 500\n100 click 400 500\n" + events;
  for (const auto& g : goldens) options.shots.push_back(g.first);
  options.audio = true;
  options.dump_state = true;
  game.run_cleanly(options);
  for (const auto& [frame, golden] : goldens)
    EXPECT_EQ(compare_with_golden(game.shot(frame), "backlog", golden), "") << frame;
  Played p;
  p.state = read_state_dump(game.dump_path());
  p.quiet = loudness(game, replay_frame - 20, replay_frame);
  p.replay = loudness(game, replay_frame + 1, replay_frame + 10);
  return p;
}

std::string value(const Played& p, const std::string& name) {
  const auto it = p.state.find(name);
  return it == p.state.end() ? "0" : it->second;
}

// Back at the present: the third page waits for its click, nothing past it has run.
void expect_present(const Played& p) {
  EXPECT_EQ(value(p, "overlay"), "0");
  EXPECT_EQ(value(p, "scene"), "1");
  EXPECT_EQ(value(p, "wait_kind"), "1");
  EXPECT_EQ(value(p, "V1"), "1");
  EXPECT_EQ(value(p, "V2"), "0");
}

TEST(BacklogGame, TheRewindStepsBackWithTheOldPagesVoiceAndForwardToThePresent) {
  // Up twice: the second page, then the first (Mina's, with its voice); down twice: back.
  const Played p =
      play("rewind", "", "150 wheel 1\n160 wheel 1\n175 wheel -1\n185 wheel -1\n", 160,
           {{155, "rewind-second-page"}, {170, "rewind-first-page"}, {200, "rewind-present"}});
  expect_present(p);
  EXPECT_GT(p.replay, 10 * (p.quiet + 1));
}

TEST(BacklogGame, TheBacklogScreenScrollsBackReplaysAVoiceAndCloses) {
  // Five lines in four rows: one notch up shows the first page's speaker line in row 1, whose
  // voice mark lies at (20, 130).
  const Played p = play("screen", "!G56=1\n",
                        "150 wheel 1\n160 wheel 1\n170 click 30 140\n190 down right\n"
                        "191 up right\n",
                        170, {{155, "screen-newest"}, {165, "screen-scrolled-back"}});
  expect_present(p);
  EXPECT_GT(p.replay, 10 * (p.quiet + 1));
}

}  // namespace
}  // namespace zefr::e2e
