// The demo game as the build packs it, played headless from the title to the ending and back
// by its scripted playthrough, with a quick save and a quick load back to it on the way, then
// down the path to the battle at the cape, won by the scripted hand: the
// run ends normally, the quick save is on disk, the only reports are of parts not built
// yet, the frames the player sees match the golden frames in tests/data/golden/demo, and what
// the player hears matches the loudness envelope kept beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <span>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "game_fixture.h"
#include "platform/audio/wav_reader.h"
#include "platform/png.h"
#include "zfr/po_file.h"

namespace zefr::e2e {
namespace {

// A frame of the playthrough and the golden picture it must show. Adding one is a row here and
// a run with ZEFR_REBASELINE=1 (then look at the new picture before committing it).
struct GoldenFrame {
  int frame;
  const char* name;
};
const GoldenFrame kGoldenFrames[] = {
    {130, "title-typing"},
    {205, "title-choice-hovered"},
    {330, "shore-first-line"},
    {735, "shore-choice-hovered"},
    {1040, "room-map-window-hovered"},
    {1070, "room-window-kept-lit"},
    {1215, "room-two-speakers"},
    {1219, "room-rewound-one-page"},
    {1281, "room-backlog-screen"},
    {1295, "room-quick-save-notice"},
    {1390, "quick-load-wipe-midway"},
    {1407, "back-at-the-quick-save"},
    {1495, "night-circle-wipe-midway"},
    {1585, "night-face-beside-the-window"},
    {1745, "ending-sprites-fading"},
    {1845, "the-end"},
    {1935, "staff-roll-running-fast"},
    {2100, "staff-roll-fading-out"},
    {2229, "back-to-the-title-cross-fade"},
    {2424, "right-click-menu"},
    {2439, "menu-closed-by-escape"},
    {2484, "save-screen-after-saving"},
    {2539, "load-screen-quick-saves"},
    {2579, "config-screen"},
    {2614, "config-window-colour"},
    {2634, "window-recoloured-after-config"},
    {2674, "title-question"},
    {2784, "title-after-the-question"},
    {2869, "title-offers-the-extras"},
    {2909, "extras-menu"},
    {2974, "gallery-keepers-room-hovered"},
    {3004, "gallery-viewer-keepers-room"},
    {3144, "music-room-second-track"},
    {3264, "end-question"},
    {3744, "battle-charging"},
    {3924, "battle-sweep-midway"},
    {4014, "battle-won-banner"},
    {4124, "after-the-battle"},
    {4190, "config-voice-page"},
    {4202, "config-main-page-voices-button"},
    {4544, "character-viewer-mina-at-the-centre"},
    {4664, "character-viewer-tobi-beside-her-with-the-text-window"},
    {4704, "character-viewer-controls-hidden"},
    {4858, "chapter-chart-chapters"},
    {4924, "chapter-chart-scenes-of-the-first-route"},
};
// The playthrough ends itself by the end-game question's YES before this many frames.
constexpr int kRunFrames = 5144;
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;

// Loudness of the mixer's output per tenth of a second, one "LEFT RIGHT" line of RMS values
// rounded to whole sample units per block: small enough to keep as text, and any change to
// what plays, when it starts or stops or how loud it is changes a line.
std::string loudness_envelope(const DecodedSound& sound) {
  std::ostringstream out;
  const int64_t block = sound.rate / 10;
  for (int64_t start = 0; start + block <= sound.frames(); start += block) {
    double sum[2] = {0, 0};
    for (int64_t f = start; f < start + block; ++f)
      for (int c = 0; c < 2; ++c) {
        const double s = sound.samples[size_t(f * sound.channels + (sound.channels == 2 ? c : 0))];
        sum[c] += s * s;
      }
    out << std::lround(std::sqrt(sum[0] / double(block))) << ' '
        << std::lround(std::sqrt(sum[1] / double(block))) << '\n';
  }
  return out.str();
}

// The demo's message lines as the toolkit exports them, in script and record order, with
// their speakers and without tags.
struct ScriptLine {
  std::string script;
  uint32_t position = 0;
  std::string speaker, text;
};
std::vector<ScriptLine> demo_script_lines() {
  const fs::path po = fs::path(::testing::TempDir()) / "demo-text.po";
  const std::string command = "'" + std::string(ZEFR_BIN_DIR) + "/zfr' text export '" +
                              std::string(ZEFR_BIN_DIR) + "/demo/zr_scr.zfr' '" + po.string() + "'";
  if (std::system(command.c_str()) != 0) return {};
  std::string error;
  const auto entries = zfr::read_po(read_file(po), error);
  if (!entries) return {};
  std::vector<ScriptLine> lines;
  for (const zfr::PoEntry& e : *entries) {
    const std::string context = e.context ? e.context->text : "";
    if (context == "name" || context == "choice" || e.header()) continue;
    for (const std::string& record : e.extracted) {
      const size_t colon = record.rfind(':');
      lines.push_back({record.substr(7, colon - 7),
                       uint32_t(std::stoul(record.substr(colon + 1), nullptr, 16)), context,
                       std::regex_replace(e.id.text, std::regex("\\[[^\\]]*\\]"), "")});
    }
  }
  std::sort(lines.begin(), lines.end(), [](const ScriptLine& a, const ScriptLine& b) {
    return std::tie(a.script, a.position) < std::tie(b.script, b.position);
  });
  return lines;
}

class DemoPlaythrough : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    game_ = new TestGame("demo");
    const fs::path built = fs::path(ZEFR_BIN_DIR) / "demo";
    if (!fs::exists(built / "zr_scr.zfr")) return;
    fs::copy(built, game_->game_dir(), fs::copy_options::recursive);
    RunOptions options;
    options.frames = kRunFrames;
    options.events =
        read_file(fs::path(ZEFR_TEST_DATA) / ".." / ".." / "demo" / "playthrough.events");
    for (const GoldenFrame& g : kGoldenFrames) options.shots.push_back(g.frame);
    options.audio = true;
    options.dump_state = true;
    options.extra_args = {"--text-out", text_out_path().string()};
    result_ = game_->run(options);
  }
  static void TearDownTestSuite() {
    delete game_;
    game_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(fs::exists(fs::path(ZEFR_BIN_DIR) / "demo" / "zr_scr.zfr"))
        << "the demo is not built in " << ZEFR_BIN_DIR << "/demo";
  }

  static fs::path text_out_path() { return game_->game_dir().parent_path() / "text-out.txt"; }

  static inline TestGame* game_ = nullptr;
  static inline RunResult result_;
};

TEST_F(DemoPlaythrough, EndsNormally) {
  EXPECT_EQ(result_.status, 0) << result_.err;
}

// The S key saved into the first slot of the quick-save page (page 10 of ten slots), and the
// run's end kept the player's data in the system save.
TEST_F(DemoPlaythrough, KeepsTheQuickSaveAndTheSystemSave) {
  const fs::path save = game_->save_dir();
  ASSERT_TRUE(fs::is_regular_file(save / "save91.sav"));
  EXPECT_EQ(fs::file_size(save / "save91.sav"), 160u * 90 * 4 + 100018);
  EXPECT_FALSE(fs::exists(save / "save92.sav"));
  EXPECT_EQ(fs::file_size(save / "save00.sav"), 78629u);
}

// The run ends by the player's YES to the end-game question, back at the title it returned to.
TEST_F(DemoPlaythrough, EndsByTheEndGameQuestion) {
  const auto state = read_state_dump(game_->dump_path());
  EXPECT_EQ(state.at("quit"), "1");
  EXPECT_EQ(state.at("title_mode"), "1");
}

TEST_F(DemoPlaythrough, ReportsNothingButPartsNotBuiltYet) {
  for (const std::string& line : unexpected_reports(result_.err))
    ADD_FAILURE() << "unexpected message: " << line;
}

TEST_F(DemoPlaythrough, FramesMatchTheirGoldens) {
  for (const GoldenFrame& golden : kGoldenFrames) {
    const std::string bytes = read_file(game_->shot(golden.frame));
    std::string error;
    const auto picture =
        read_png(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), &error);
    ASSERT_TRUE(picture) << "frame " << golden.frame << ": " << error;
    EXPECT_EQ(picture->width, kScreenWidth) << "frame " << golden.frame;
    EXPECT_EQ(picture->height, kScreenHeight) << "frame " << golden.frame;
    const std::string differs = compare_with_golden(game_->shot(golden.frame), "demo", golden.name);
    EXPECT_EQ(differs, "") << "frame " << golden.frame;
  }
}

TEST_F(DemoPlaythrough, SoundMatchesItsLoudnessEnvelope) {
  const std::optional<DecodedSound> sound = game_->heard();
  ASSERT_TRUE(sound);
  ASSERT_EQ(sound->channels, 2);
  const std::string actual = loudness_envelope(*sound);
  const fs::path expected_path = fs::path(ZEFR_TEST_DATA) / "golden" / "demo" / "sound.txt";
  const char* rebaseline = std::getenv("ZEFR_REBASELINE");
  if (rebaseline && std::string(rebaseline) == "1") {
    std::ofstream(expected_path) << actual;
    return;
  }
  const std::vector<std::string> want = lines_of(read_file(expected_path));
  const std::vector<std::string> got = lines_of(actual);
  ASSERT_FALSE(want.empty()) << "no expected envelope in " << expected_path;
  const fs::path actual_path = fs::path(ZEFR_BIN_DIR) / "golden-demo-sound-actual.txt";
  for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    const std::string w = i < want.size() ? want[i] : "(none)",
                      g = i < got.size() ? got[i] : "(none)";
    if (w == g) continue;
    std::ofstream(actual_path) << actual;
    FAIL() << "the sound differs first at " << i / 10 << "." << i % 10 << " s: expected " << w
           << ", got " << g << "; expected " << expected_path << ", actual " << actual_path;
  }
}

// Each line the text out gave is a line of the demo's scripts, with its speaker, in the order
// the story runs: the title, the three scenes, the title, the shore again until the menu goes
// back to the title, the title once more after the extras, the path to the battle, and the
// title again on the way to the character viewer and the chapter chart; within a
// scene the lines go forward, but for the step back that the quick load in the keeper's room
// makes and the title's line shown again when the extras lead back to it.
TEST_F(DemoPlaythrough, TextOutFollowsTheScriptsInOrder) {
  const std::vector<ScriptLine> script = demo_script_lines();
  ASSERT_FALSE(script.empty());
  std::vector<std::string> scenes;
  int steps_back = 0;
  const ScriptLine* last = nullptr;
  for (const std::string& line : lines_of(read_file(text_out_path()))) {
    if (line.empty()) continue;
    const size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    const auto is_line = [&](const ScriptLine& s) {
      return s.speaker == line.substr(0, tab) && s.text == line.substr(tab + 1);
    };
    // The next such line of the same script, else an earlier one of it, else any.
    auto found = std::find_if(script.begin(), script.end(), [&](const ScriptLine& s) {
      return is_line(s) && last && s.script == last->script && s.position > last->position;
    });
    if (found == script.end() && last) {
      found = std::find_if(script.begin(), script.end(), [&](const ScriptLine& s) {
        return is_line(s) && s.script == last->script;
      });
      steps_back += found != script.end();
    }
    if (found == script.end()) found = std::find_if(script.begin(), script.end(), is_line);
    ASSERT_NE(found, script.end()) << "not a line of the scripts: " << line;
    if (!last || found->script != last->script) scenes.push_back(found->script);
    last = &*found;
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"_START", "SCENE1", "SCENE2", "SCENE3", "_START",
                                              "SCENE1", "_START", "SCENE4", "_START"}));
  EXPECT_EQ(steps_back, 2);
}

// The reports the test accepts are exactly the runtime's "not built yet" lines.
TEST(DemoReports, OnlyNotBuiltYetLinesCount) {
  EXPECT_TRUE(is_not_built_yet_report("zefr: command BG: not built yet"));
  EXPECT_FALSE(is_not_built_yet_report("zefr: GRA: BG_ROOM がない"));
  EXPECT_FALSE(is_not_built_yet_report("zefr: : not built yet"));
  EXPECT_FALSE(is_not_built_yet_report("ERROR: AddressSanitizer: not built yet"));
}

}  // namespace
}  // namespace zefr::e2e
