// The message display seen by a player: a page typing out, complete, with a speaker's name,
// and with inline colour, size and ruby tags. Frames are compared exactly; the text is drawn
// with the pinned IPA Gothic font.
#include <gtest/gtest.h>

#include <fstream>

#include "game_fixture.h"

namespace zefr::e2e {
namespace {

// An 800 x 600 game with a 24 px font, white text and a text area of 30 characters by 4 lines
// at (40, 420); the name plate sits above the window's left corner.
const std::string kConfig = std::string(kDefaultConfig) +
                            "param_14 = 1\n"
                            "param_16 = 24\n"
                            "param_17 = 24\n"
                            "param_18 = 32\n"
                            "param_19 = 30\n"
                            "param_20 = 4\n"
                            "param_21 = 760\n"
                            "param_22 = 160\n"
                            "param_23 = 20\n"
                            "param_24 = 420\n"
                            "param_25 = 740\n"
                            "param_26 = 140\n"
                            "param_27 = 20\n"
                            "param_28 = 10\n"
                            "param_45 = 20\n"
                            "param_46 = -44\n"
                            "param_47 = 240\n"
                            "param_48 = 40\n"
                            "param_49 = 12\n"
                            "param_50 = 6\n"
                            "param_51 = 1\n"
                            "param_183 = 0x00FFFFFF\n"
                            "param_184 = 0x00C0C0C0\n";

// An evening sky, darker toward the top.
Image sky() {
  Image img(800, 600);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) img.at(x, y) = rgb(uint8_t(40 + y / 4), uint8_t(30 + y / 8), 90);
  return img;
}

// Builds `script` over the sky inside the window skin as game `name`.
void build_game(TestGame& game, const std::string& script) {
  GameSources sources;
  sources.config = kConfig;
  sources.scripts["_start"] = "@BG SKY,0\n" + script;
  sources.pictures["SKY"] = sky();
  sources.pictures["SYS_TW"] = panel(760, 160, rgb(10, 20, 60, 190), rgb(180, 190, 255), 2);
  sources.pictures["SYS_NP"] = panel(240, 40, rgb(60, 30, 10, 220), rgb(255, 200, 120), 2);
  ASSERT_EQ(game.build(sources), "");
}

// Runs `script` and checks the frames `shots` against the goldens named `names`.
void expect_frames(const std::string& name, const std::string& script,
                   const std::vector<int>& shots, const std::vector<std::string>& names,
                   const std::string& events = "") {
  TestGame game("message_" + name);
  ASSERT_NO_FATAL_FAILURE(build_game(game, script));
  game.pin_test_font();
  RunOptions options;
  options.frames = shots.back() + 1;
  options.shots = shots;
  options.events = events;
  game.run_cleanly(options);
  for (size_t i = 0; i < shots.size(); ++i)
    EXPECT_EQ(compare_with_golden(game.shot(shots[i]), "message", names[i]), "");
}

constexpr const char* kFirstPage =
    "吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。\n";

TEST(MessageGame, APageTypesOutThenStandsComplete) {
  expect_frames("typing", kFirstPage, {20, 90}, {"page-half-typed", "page-complete"});
}

// The player's font setting naming no usable font is passed over with a warning that names
// it, and the text is drawn in the game's own font (IPA Gothic stands in for "ＭＳ ゴシック").
TEST(MessageGame, AFontSettingNamingNoUsableFontFallsBackToTheGamesFont) {
  struct Case {
    std::string font_file;
    std::string reason;
  };
  TestGame game("message_font_fallback");
  ASSERT_NO_FATAL_FAILURE(build_game(game, kFirstPage));
  const fs::path not_a_font = game.home() / "notes.ttf";
  std::ofstream(not_a_font) << "not a font\n";
  const Case cases[] = {
      {"/no/such/font.ttf", "no such file"},
      {not_a_font.string(), "not a font file"},
      {"No Such Family", "no installed font of that family"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font_file);
    game.set_font_file(c.font_file);
    RunOptions options;
    options.frames = 91;
    options.shots = {90};
    const RunResult result = game.run(options);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(unexpected_reports(result.err),
              std::vector<std::string>{"zefr: FONT_FILE \"" + c.font_file + "\": " + c.reason +
                                       "; the game's font is used instead"});
    EXPECT_EQ(compare_with_golden(game.shot(90), "message", "page-complete"), "");
  }
}

// The first click finishes the typing at once; the second clears the page, and the next line
// types out on a fresh page.
TEST(MessageGame, ClicksFinishThePageThenTurnIt) {
  expect_frames("clicks", "一頁目。灯台は岬の上に立っている。\n二頁目。手紙は潮が運んできた。\n",
                {22, 120}, {"click-finished", "click-next-page"},
                "20 click 400 300\n60 click 400 300\n");
}

// Presses released inside the frame they were made in still count: taps of the mouse and of
// Enter finish and turn the page as the clicks above do.
TEST(MessageGame, TapsInsideOneFrameFinishAndTurnThePage) {
  const std::string script = "一頁目。灯台は岬の上に立っている。\n二頁目。手紙は潮が運んできた。\n";
  const std::string mouse = "20 move 400 300\n20 down left\n20 up left\n60 down left\n60 up left\n";
  const std::string enter = "20 keydown 0x1C\n20 keyup 0x1C\n60 keydown 0x1C\n60 keyup 0x1C\n";
  for (const std::string& events : {mouse, enter}) {
    SCOPED_TRACE(events);
    expect_frames("taps", script, {22, 120}, {"click-finished", "click-next-page"}, events);
  }
}

TEST(MessageGame, TheSpeakersNameShowsOnThePlate) {
  expect_frames("speaker", "【ミナ】\n「灯台の手紙を見つけたの。」\n", {60}, {"speaker-name"});
}

TEST(MessageGame, InlineTagsColourEnlargeAndAnnotate) {
  expect_frames(
      "tags",
      "[C F80]夕焼け[C FFF]の[F 2]海[F 0]、[~とうだい]灯台の光。\\n[S 255]次の行は一度に出る。\n",
      {90}, {"inline-tags"});
}

}  // namespace
}  // namespace zefr::e2e
