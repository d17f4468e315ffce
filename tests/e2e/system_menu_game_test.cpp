// The system menus and the confirmation panel as a player meets them, in games built by the
// toolkit and played headless: the pop-up on right click and Escape, the questions before the
// title and the end of the game, the name entry, the quick-save notice's place, the side menu
// and the WEB command's refusals. Frames are compared exactly with the pinned font.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game_fixture.h"

namespace zefr::e2e {
namespace {

// An 800 x 600 game with a 24 px message font; the panel is 400 x 160 with 100 x 40 buttons.
const std::string kConfig = std::string(kDefaultConfig) + "param_16 = 24\n";

// The panel lies at (200, 220); its buttons at a quarter and three quarters of its width.
constexpr int kYesX = 250, kNoX = 450, kButtonY = 324;  // buttons' top-left corners

GameSources menu_game(const std::string& start) {
  GameSources sources;
  sources.config = kConfig;
  sources.scripts["_start"] = start;
  sources.scripts["stitle"] = "!V1=7\n@CLICK\n@END\n";
  sources.pictures["BACK"] = panel(800, 600, rgb(40, 60, 90), rgb(90, 120, 160), 8);
  sources.pictures["SYS_PANEL"] = panel(400, 160, rgb(30, 30, 50, 230), rgb(220, 220, 255), 4);
  sources.pictures["SYS_PANEL_Y1"] = panel(100, 40, rgb(40, 120, 40), rgb(200, 255, 200), 3);
  sources.pictures["SYS_PANEL_Y2"] = panel(100, 40, rgb(80, 200, 80), rgb(255, 255, 255), 3);
  sources.pictures["SYS_PANEL_N1"] = panel(100, 40, rgb(120, 40, 40), rgb(255, 200, 200), 3);
  sources.pictures["SYS_PANEL_N2"] = panel(100, 40, rgb(200, 80, 80), rgb(255, 255, 255), 3);
  sources.pictures["SYS_PANEL_O1"] = panel(100, 40, rgb(40, 40, 120), rgb(200, 200, 255), 3);
  sources.pictures["SYS_PANEL_O2"] = panel(100, 40, rgb(80, 80, 200), rgb(255, 255, 255), 3);
  return sources;
}

// A game in play (TITLEMODE 0) that has begun (SAVECTRL), waiting for clicks.
const std::string kPlaying =
    "@TITLEMODE 0\n@SAVECTRL 0\n@BG BACK\n!V2=1\n@CLICK\n!V2=2\n@CLICK\n!V2=3\n@CLICK\n@END\n";

class SystemMenuGame : public ::testing::Test {
 protected:
  std::map<std::string, std::string> play(const std::string& start, const std::string& events,
                                          int frames, std::vector<int> shots = {}) {
    EXPECT_EQ(game_.build(menu_game(start)), "");
    game_.pin_test_font();
    RunOptions options;
    options.frames = frames;
    options.events = events;
    options.shots = std::move(shots);
    options.dump_state = true;
    result_ = game_.run(options);
    EXPECT_EQ(result_.status, 0) << result_.err;
    return read_state_dump(game_.dump_path());
  }

  std::string value(const std::map<std::string, std::string>& dump, const std::string& key) {
    const auto it = dump.find(key);
    return it == dump.end() ? "0" : it->second;
  }

  void expect_golden(int frame, const std::string& name) {
    EXPECT_EQ(compare_with_golden(game_.shot(frame), "system", name), "");
  }

  TestGame game_{"system_menu"};
  RunResult result_;
};

// A right click opens the pop-up at the pointer and holds the script; Escape closes it and
// the next click reads on.
TEST_F(SystemMenuGame, RightClickOpensThePopUpAndEscapeClosesIt) {
  const auto dump = play(kPlaying,
                         "10 move 300 200\n"
                         "12 down right\n13 up right\n"
                         "20 click 600 500\n"  // outside the menu: it closes, nothing else
                         "30 down right\n31 up right\n"
                         "40 key 1\n"  // Escape closes the menu
                         "50 click 600 500\n",
                         60, {18, 35, 45});
  expect_golden(18, "popup_menu");
  expect_golden(45, "popup_closed");
  EXPECT_EQ(value(dump, "V2"), "2") << "one click reached the text";
  EXPECT_EQ(value(dump, "system_menu"), "0");
}

// The pop-up's rows act: the first hides the message window (overlay 1).
TEST_F(SystemMenuGame, APopUpRowRunsItsQuickAction) {
  const auto dump = play(kPlaying + std::string("text\n"),
                         "10 move 300 200\n12 down right\n13 up right\n"
                         "20 move 310 210\n22 click 310 210\n",
                         40);
  EXPECT_EQ(value(dump, "system_menu"), "0");
  EXPECT_EQ(value(dump, "V2"), "1") << "the row's click did not reach the text";
}

// The title question from the window menu: "no" keeps the game, "yes" runs "stitle" in title
// mode with play state 0.
TEST_F(SystemMenuGame, ReturnToTitleAsksAndLeadsToTheTitleScript) {
  const std::string menu = "返回标题";
  auto dump = play(kPlaying,
                   "10 menu " + menu + "\n30 move " + std::to_string(kNoX + 5) + " " +
                       std::to_string(kButtonY + 5) + "\n32 click " + std::to_string(kNoX + 5) +
                       " " + std::to_string(kButtonY + 5) + "\n",
                   50, {25});
  expect_golden(25, "title_question");
  EXPECT_EQ(value(dump, "V1"), "0");
  EXPECT_EQ(value(dump, "confirmation"), "0");
  EXPECT_EQ(value(dump, "play_state"), "1");

  dump = play(kPlaying,
              "10 menu " + menu + "\n30 click " + std::to_string(kYesX + 5) + " " +
                  std::to_string(kButtonY + 5) + "\n",
              120);
  EXPECT_EQ(value(dump, "V1"), "7") << result_.err;
  EXPECT_EQ(value(dump, "title_mode"), "1");
  EXPECT_EQ(value(dump, "play_state"), "0");
  EXPECT_EQ(value(dump, "confirmation"), "0");
}

// EXITGAME asks first; a right click refuses and the script goes on, "yes" ends the run with
// the exit steps and status 0 long before the frame limit.
TEST_F(SystemMenuGame, ExitGameAsksAndYesEndsTheGame) {
  const std::string start = "@TITLEMODE 0\n@BG BACK\n@EXITGAME\n!V3=1\n@EXITGAME\n!V3=2\n@END\n";
  const std::string yes = std::to_string(kYesX + 5) + " " + std::to_string(kButtonY + 5) + "\n";
  const auto dump = play(start, "20 down right\n21 up right\n40 click " + yes, 600, {15});
  expect_golden(15, "exit_question");
  EXPECT_EQ(value(dump, "V3"), "1") << "the refusal let the script go on, the yes ended it";
  EXPECT_EQ(value(dump, "quit"), "1");
}

// The window's close button asks the end-game question: "no" (or a right click) goes on with
// the game; "yes" or a second close ends it through the exit steps, the system save written.
TEST_F(SystemMenuGame, TheCloseButtonAsksBeforeTheGameEnds) {
  const auto at = [](int x) { return std::to_string(x + 5) + " " + std::to_string(kButtonY + 5); };
  const struct {
    const char* name;
    std::string events;
    bool ends;
    const char* confirmation;  // the panel open at the end of a run that goes on
    const char* v2;            // how far the script read
  } cases[] = {
      {"unanswered", "10 close\n50 click 600 500\n", false, "2", "1"},
      {"no", "10 close\n30 click " + at(kNoX) + "\n50 click 600 500\n", false, "0", "2"},
      {"refused by right click", "10 close\n30 down right\n31 up right\n50 click 600 500\n", false,
       "0", "2"},
      {"yes", "10 close\n30 click " + at(kYesX) + "\n", true, "", "1"},
      {"closed twice", "10 close\n20 close\n", true, "", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(game_.save_dir());
    const auto dump = play(kPlaying, c.events, 80, c.ends ? std::vector<int>{} : std::vector{28});
    EXPECT_EQ(value(dump, "quit"), c.ends ? "1" : "0");
    EXPECT_EQ(value(dump, "V2"), c.v2);
    EXPECT_TRUE(fs::is_regular_file(game_.save_dir() / "save00.sav"));
    if (c.ends) continue;
    EXPECT_EQ(value(dump, "confirmation"), c.confirmation);
    expect_golden(28, "close_question");  // the question, before any answer
  }
}

// SETNAME: typed double-byte text becomes the name and the settings keep it; a single-byte
// name is refused and the entry stays; Escape gives the default name back.
TEST_F(SystemMenuGame, NameEntryKeepsDoubleByteNamesOnly) {
  const std::string start = "@TITLEMODE 0\n@BG BACK\n@SETNAME ,0\n$0\n@CLICK\n@END\n";
  play(start, "10 text ミナ\n14 key 28\n", 60, {12});
  expect_golden(12, "name_entry");
  std::ifstream ini(game_.settings_dir() / "zefr-e2e.ini");
  std::string settings((std::istreambuf_iterator<char>(ini)), {});
  EXPECT_NE(settings.find("NAME1=ミナ"), std::string::npos) << settings;

  auto dump = play(start, "10 text Mina\n14 key 28\n", 40);
  EXPECT_EQ(value(dump, "confirmation"), "1") << "a single-byte name is refused";
}

// The side menu slides in over its hot area with each button in its state; a button acts at
// its release. Saving is not allowed here, so the save button shows disabled.
TEST_F(SystemMenuGame, TheSideMenuSlidesInAndItsButtonsAct) {
  GameSources sources = menu_game("@TITLEMODE 0\n@SAVECTRL 1\n@BG BACK\n@CLICK\n@END\n");
  sources.scripts["_system"] =
      "#RULE_ETC\nSIDE_MENU:700,0,800,600\nSIDE_POS:660,100\nSDB_CLOSE:10,10,110,40\n"
      "SDB_END:10,50,110,80\nSDB_TITLE:10,90,110,120\nSDB_SAVE:10,130,110,160\n";
  const struct {
    const char* name;
    Pixel colour;
  } pictures[] = {{"SIDEM_BASE", rgb(60, 60, 60)},
                  {"SIDEM_CLICK", rgb(250, 250, 90)},
                  {"SIDEM_NONE", rgb(110, 40, 40)},
                  {"SIDEM_ON", rgb(90, 200, 250)},
                  {"SIDEM_OFF", rgb(40, 90, 160)}};
  for (const auto& p : pictures)
    sources.pictures[p.name] = panel(120, 170, p.colour, rgb(0, 0, 0), 2);
  ASSERT_EQ(game_.build(sources), "");
  game_.pin_test_font();
  RunOptions options;
  options.frames = 50;
  options.events = "5 move 750 300\n20 move 700 170\n30 down left\n32 up left\n";
  options.shots = {12, 25};
  options.dump_state = true;
  result_ = game_.run(options);
  ASSERT_EQ(result_.status, 0) << result_.err;
  expect_golden(12, "side_menu_sliding");
  expect_golden(25, "side_menu");
  const auto dump = read_state_dump(game_.dump_path());
  EXPECT_EQ(value(dump, "system_menu"), "0");
  EXPECT_EQ(value(dump, "confirmation"), "2") << "the end button asks first";
}

// In full screen the bar along the top edge replaces the window menu; its windowed item goes
// back to the window, which the settings remember.
TEST_F(SystemMenuGame, TheTopBarInFullScreenLeadsBackToTheWindow) {
  ASSERT_EQ(game_.build(menu_game(kPlaying)), "");
  game_.pin_test_font();
  fs::create_directories(game_.settings_dir());
  std::ofstream(game_.settings_dir() / "zefr-e2e.ini") << "[zefr-e2e]\nCFG_SCR=1\n";
  RunOptions options;
  options.frames = 40;
  options.events = "10 move 300 5\n15 move 660 8\n25 click 660 8\n";
  options.shots = {20};
  options.dump_state = true;
  result_ = game_.run(options);
  ASSERT_EQ(result_.status, 0) << result_.err;
  expect_golden(20, "top_bar");
  const auto dump = read_state_dump(game_.dump_path());
  EXPECT_EQ(value(dump, "display_mode"), "0");
  EXPECT_EQ(value(dump, "V2"), "1") << "the bar's click did not reach the text";
  const std::string settings = read_file(game_.settings_dir() / "zefr-e2e.ini");
  EXPECT_NE(settings.find("CFG_SCR=0"), std::string::npos) << settings;
}

// WEB opens only http and https addresses; the others are refused with a message.
TEST_F(SystemMenuGame, WebRefusesOtherSchemes) {
  play("@WEB file:///etc/passwd\n@WEB javascript:alert(1)\n@WEB https://example.org/\n@END\n", "",
       10);
  EXPECT_NE(result_.err.find("not \"file:///etc/passwd\""), std::string::npos) << result_.err;
  EXPECT_NE(result_.err.find("not \"javascript:alert(1)\""), std::string::npos);
  EXPECT_NE(result_.err.find("not opened while headless: https://example.org/"), std::string::npos);
}

}  // namespace
}  // namespace zefr::e2e
