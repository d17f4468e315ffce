// The save/load screen as a player meets it in a game built by the toolkit and played
// headless: saving into a slot from the window menu's save screen, moving it, loading it back
// after the question in a new run, deleting it, and the page tabs up to the last slot. Frames
// are compared exactly with the pinned font.
#include <gtest/gtest.h>

#include <string>

#include "game_fixture.h"

namespace zefr::e2e {
namespace {

struct Box {
  int x1, y1, x2, y2;
};

// An 800 x 600 game. Slots: 2 x 5 a page of 360 x 80 from (30, 80), 380 and 90 apart, twenty
// pages (200 slots), each with its 80 x 60 thumbnail at (8, 8) and its texts right of it.
// Tabs 30 x 24 from (30, 40), 36 apart. Buttons along the bottom.
constexpr Box kDelete{30, 540, 130, 580}, kClose{660, 540, 760, 580}, kCopy{150, 540, 250, 580},
    kMove{270, 540, 370, 580}, kPrevious{390, 540, 440, 580}, kNext{450, 540, 500, 580},
    kToSave{520, 540, 580, 580}, kToLoad{590, 540, 650, 580};

std::string rect_params(int first, Box b) {
  return "param_" + std::to_string(first) + " = " + std::to_string(b.x1) + "\nparam_" +
         std::to_string(first + 1) + " = " + std::to_string(b.y1) + "\nparam_" +
         std::to_string(first + 2) + " = " + std::to_string(b.x2) + "\nparam_" +
         std::to_string(first + 3) + " = " + std::to_string(b.y2) + "\n";
}

const std::string kConfig =
    std::string(kDefaultConfig) +
    "param_16 = 24\n"
    "param_113 = 360\nparam_114 = 80\nparam_115 = 30\nparam_116 = 80\n"
    "param_117 = 380\nparam_118 = 90\n"
    "param_121 = 30\nparam_122 = 24\nparam_123 = 30\nparam_124 = 40\nparam_125 = 36\n"
    "param_127 = 80\nparam_128 = 60\nparam_129 = 8\nparam_130 = 8\nparam_131 = 1\n"
    "param_164 = 100\nparam_167 = 36\nparam_165 = 100\nparam_168 = 8\n"
    "param_166 = 230\nparam_169 = 8\nparam_170 = 18\nparam_171 = 16\n"
    "param_173 = 330\nparam_174 = 4\n"
    "param_178 = 2\nparam_179 = 5\nparam_180 = 20\n" +
    rect_params(132, kClose) + rect_params(136, kDelete) + rect_params(140, kCopy) +
    rect_params(144, kMove) + rect_params(148, kPrevious) + rect_params(152, kNext) +
    rect_params(156, kToSave) + rect_params(160, kToLoad);

// The pictures: a backdrop with the tabs and buttons drawn dim, the current tab and the
// buttons under the pointer lit from sheets of the screen's size.
void fill(Image& image, Box b, Pixel colour) {
  for (int y = b.y1; y < b.y2; ++y)
    for (int x = b.x1; x < b.x2; ++x) image.at(x, y) = colour;
}

Image backdrop(Pixel fill_colour, Pixel parts) {
  Image image = panel(800, 600, fill_colour, rgb(200, 200, 220), 6);
  for (int j = 0; j < 20; ++j) fill(image, {30 + 36 * j, 40, 60 + 36 * j, 64}, parts);
  for (Box b : {kDelete, kClose, kCopy, kMove, kPrevious, kNext, kToSave, kToLoad})
    fill(image, b, parts);
  return image;
}

GameSources screen_game(const std::string& start) {
  GameSources g;
  g.config = kConfig;
  g.scripts["_start"] = start;
  g.pictures["BACK"] = panel(800, 600, rgb(40, 90, 60), rgb(160, 220, 120), 20);
  g.pictures["SYS_SV1"] = backdrop(rgb(30, 40, 70), rgb(60, 70, 110));
  g.pictures["SYS_LD1"] = backdrop(rgb(70, 30, 40), rgb(110, 60, 70));
  g.pictures["SYS_SV2"] = Image(800, 600, rgb(220, 180, 60));
  g.pictures["SYS_LD2"] = Image(800, 600, rgb(220, 120, 60));
  g.pictures["SYS_SV3"] = panel(360, 80, rgb(20, 20, 30), rgb(150, 150, 180), 2);
  g.pictures["SYS_SV4"] = panel(360, 80, rgb(40, 40, 90), rgb(255, 255, 255), 2);
  g.pictures["SYS_SV_ON"] = Image(800, 600, rgb(90, 170, 240));
  g.pictures["SYS_SV_LATEST"] = panel(24, 24, rgb(230, 60, 60), rgb(255, 255, 255), 2);
  g.pictures["SYS_PANEL"] = panel(400, 160, rgb(30, 30, 50, 230), rgb(220, 220, 255), 4);
  g.pictures["SYS_PANEL_Y1"] = panel(100, 40, rgb(40, 120, 40), rgb(200, 255, 200), 3);
  g.pictures["SYS_PANEL_N1"] = panel(100, 40, rgb(120, 40, 40), rgb(255, 200, 200), 3);
  g.pictures["SYS_PANEL_O1"] = panel(100, 40, rgb(40, 40, 120), rgb(200, 200, 255), 3);
  return g;
}

// A game in play that has begun, with a chapter title, waiting for clicks.
const std::string kPlaying =
    "@TITLEMODE 0\n@SAVECTRL 0\n@TITLE 灯台への道\n@BG BACK\n!V2=1\n@CLICK\n!V2=2\n@CLICK\n"
    "!V2=3\n@CLICK\n@END\n";

// The slot at index i of the page, a point inside it; page tab j.
std::string at_slot(int i) {
  return std::to_string(30 + 380 * (i % 2) + 150) + " " + std::to_string(80 + 90 * (i / 2) + 40);
}
std::string at_tab(int j) {
  return std::to_string(30 + 36 * j + 10) + " 50";
}
std::string at(Box b) {
  return std::to_string(b.x1 + 10) + " " + std::to_string(b.y1 + 10);
}
// The panel's yes button.
constexpr const char* kYes = "255 329";

class SaveScreenGame : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(game_.build(screen_game(kPlaying)), "");
    game_.pin_test_font();
  }

  std::map<std::string, std::string> play(const std::string& events, int frames,
                                          std::vector<int> shots = {}) {
    RunOptions options;
    options.frames = frames;
    options.events = events;
    options.shots = std::move(shots);
    return game_.play_for_state(options);
  }

  bool saved(int n) const {
    char name[32];
    std::snprintf(name, sizeof name, "save%02d.sav", n);
    return fs::is_regular_file(game_.save_dir() / name);
  }

  void expect_golden(int frame, const std::string& name) {
    EXPECT_EQ(compare_with_golden(game_.shot(frame), "save_screen", name), "");
  }

  TestGame game_{"save_screen"};
};

// Save into slot 3 from the save screen, move it to slot 7 and close; in a new run, read on,
// then load slot 7 from the load screen after its question: the game is as it was saved.
TEST_F(SaveScreenGame, SaveMoveAndLoadBackThroughTheScreen) {
  const auto at_save = play(
      "20 menu 保存\n"
      "30 move " +
          at_slot(2) + "\n32 click " + at_slot(2) +
          "\n"
          "40 move " +
          at_slot(0) + "\n42 click " + at_slot(0) +
          "\n"
          "50 move " +
          at_slot(0) +
          "\n"
          "60 click " +
          at(kMove) + "\n62 click " + at_slot(2) +
          "\n"
          "64 click " +
          at_slot(6) +
          "\n"
          "70 move " +
          at_slot(6) +
          "\n"
          "80 down right\n81 up right\n",
      90, {55, 75});
  expect_golden(55, "save_screen_with_thumbnails");
  EXPECT_FALSE(saved(3)) << "moved away";
  EXPECT_TRUE(saved(7));
  EXPECT_TRUE(saved(1));
  EXPECT_EQ(at_save.at("overlay"), "0") << "a right click closed the screen";

  const auto loaded = play(
      "10 click 400 300\n20 click 400 300\n"
      "40 menu 载入\n"
      "50 move " +
          at_slot(6) + "\n60 click " + at_slot(6) +
          "\n"
          "80 click " +
          std::string(kYes) + "\n",
      120, {55, 70});
  expect_golden(55, "load_screen");
  expect_golden(70, "load_question");
  for (const auto& [name, value] : at_save)
    EXPECT_EQ(loaded.count(name) ? loaded.at(name) : "", value) << name;
  for (const auto& [name, value] : loaded)
    EXPECT_TRUE(at_save.count(name)) << name << "=" << value << " only after the load";
}

// Delete asks, and yes removes the file; tab 20 reaches slot 200, no tab lies past it, and the
// next page after the last is the first.
TEST_F(SaveScreenGame, DeleteAndThePagesUpToSlot200) {
  play(
      "20 menu 保存\n"
      "30 click " +
          at_slot(0) +
          "\n"
          "40 click " +
          at(kDelete) + "\n42 click " + at_slot(0) +
          "\n"
          "60 click " +
          std::string(kYes) +
          "\n"
          "90 click " +
          at_tab(19) + "\n92 click " + at_slot(9) +
          "\n"
          "100 click " +
          std::to_string(30 + 36 * 20 + 10) + " 50\n102 click " + at_slot(0) +
          "\n"
          "110 click " +
          at(kNext) + "\n112 click " + at_slot(1) + "\n",
      130, {50});
  expect_golden(50, "delete_question");
  EXPECT_FALSE(saved(1)) << "deleted";
  EXPECT_TRUE(saved(200));
  EXPECT_TRUE(saved(191)) << "no tab past the twentieth: still on its page";
  EXPECT_TRUE(saved(2)) << "after the last page the first";
  for (int n : {201, 210}) EXPECT_FALSE(saved(n));
}

}  // namespace
}  // namespace zefr::e2e
