// The character viewer in a game built by the toolkit: a single-mode page posed through its
// rows (a missing body passed over, a character that cannot be shown leaving the last one on
// the screen), the message window with the player's file, the controls hidden and back; an
// axis page with a locked character and the dark layer over the axes not being edited; a
// scroll page; and a damaged message file told by name with the viewer still answering.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "game_fixture.h"
#include "platform/png.h"

namespace zefr::e2e {
namespace {

// A 24 px message font; the message window (where the viewer's text window stands) along the
// bottom, three lines of text, the name plate above it.
const std::string kConfig = std::string(kDefaultConfig) +
                            "param_16 = 24\nparam_17 = 24\nparam_18 = 32\nparam_19 = 30\n"
                            "param_20 = 3\nparam_21 = 800\nparam_22 = 140\nparam_23 = 0\n"
                            "param_24 = 440\nparam_25 = 760\nparam_26 = 110\nparam_27 = 20\n"
                            "param_28 = 20\nparam_45 = 20\nparam_46 = -34\nparam_47 = 200\n"
                            "param_48 = 32\n";

constexpr const char* kSprset =
    "#RULE_SPR\n"
    "PREFIX:MINA,MINA_\n"
    "{\n"
    "BODY:1,BODY1\n"
    "BODY:2,BODY2\n"
    "FACE:A,FACE_A,50,40\n"
    "FACE:B,FACE_B,50,40\n"
    "}\n"
    "PREFIX:TOBI,TOBI_\n"
    "{\n"
    "BODY:1,BODY1\n"
    "FACE:A,FACE_A,50,40\n"
    "}\n";

// Page 1 single mode (GHOST has no sprites, MINA's TORN body neither); page 2 axis mode with
// TOBI locked behind E7; page 3 scroll mode with a picture twice the screen's height.
constexpr const char* kTable = R"(#RULE_VIEWER
:VIEW_0
:VIEW_1
TYPE:4
GRA:ROOM,BG_ROOM,SEA,BG_SEA
CHARA:MINA,#MINA,TOBI,#TOBI,GHOST,#GHOST
CHR_PANEL:500,20
CHR_TXT_OFS:8
SEL_X:520,560,720,40
SEL_Y:40,90,140,190,40
TEXTWIN:520,250,600,290
EXIT:700,540,780,590
HIDE:600,540,680,590
SET:3
{
BODY:UNIFORM,1,COAT,2,TORN,9
FACE:SMILE,A,ANGRY,B
}
{
BODY:ONLY,1
FACE:CALM,A
}
{
BODY:NONE,1
FACE:NONE,A
}
:VIEW_2
TYPE:4
GRA:ROOM,BG_ROOM
AXIS_BTN:40,120,200,540,70,40
CHARA:MINA,#MINA,TOBI,#TOBI
CHR_PANEL:500,20
CHR_TXT_OFS:8
CHR_DARK:0,0,$20,160
SEL_X:520,560,720,40
SEL_Y:40,90,140,190,40
EXIT:700,540,780,590
{
BODY:UNIFORM,1
FACE:SMILE,A,ANGRY,B
}
{
BODY:ONLY,1
FACE:CALM,A
CONDITION:7
}
:VIEW_3
TYPE:4
GRA:ROOM,BG_ROOM
SCROLL:1
CHARA:TALL,TALL
CHR_PANEL:500,20
CHR_TXT_OFS:8
SEL_X:520,560,720,40
SEL_Y:40,90,140,190,40
EXIT:700,540,780,590
{
BODY:ONE,_BODY
}
)";

// Out of play (S1 = 0) a right click leaves a page.
constexpr const char* kStart =
    "!S1=0\n@VIEWER 1\n!V1=1\n@VIEWER 2\n!V1=2\n@VIEWER 3\n!V1=3\n@CLICK\n";

GameSources viewer_game() {
  GameSources g;
  g.config = kConfig;
  g.scripts["_start"] = kStart;
  g.scripts["_view"] = kTable;
  g.scripts["_sprset"] = kSprset;
  const Pixel edge = rgb(20, 20, 20), light = rgb(240, 240, 240);
  g.pictures = {
      {"BG_ROOM", panel(800, 600, rgb(90, 70, 50), rgb(140, 110, 80), 20)},
      {"BG_SEA", panel(800, 600, rgb(40, 90, 160), rgb(200, 220, 250), 20)},
      {"MINA_BODY1", panel(180, 420, rgb(200, 60, 80), edge, 6)},
      {"MINA_BODY2", panel(180, 420, rgb(60, 60, 200), edge, 6)},
      {"MINA_FACE_A", panel(80, 60, rgb(250, 220, 200), rgb(60, 160, 60), 6)},
      {"MINA_FACE_B", panel(80, 60, rgb(250, 220, 200), rgb(220, 30, 30), 6)},
      {"TOBI_BODY1", panel(200, 460, rgb(60, 160, 70), edge, 6)},
      {"TOBI_FACE_A", panel(80, 60, rgb(240, 210, 180), rgb(60, 60, 60), 6)},
      {"TALL_BODY", panel(200, 1200, rgb(230, 200, 40), rgb(120, 60, 0), 30)},
      {"CHARVIEW_PANEL", panel(290, 220, rgb(30, 30, 50), light, 2)},
      {"CHARVIEW_ITEM", panel(160, 40, rgb(60, 60, 90), light, 1)},
      {"CHARVIEW_LEFT", panel(40, 40, rgb(120, 120, 160), light, 2)},
      {"CHARVIEW_LEFT_ON", panel(40, 40, rgb(250, 200, 60), light, 2)},
      {"CHARVIEW_RIGHT", panel(40, 40, rgb(120, 120, 160), light, 2)},
      {"CHARVIEW_RIGHT_ON", panel(40, 40, rgb(250, 200, 60), light, 2)},
      {"CHARVIEW_HIDE", panel(80, 50, rgb(80, 80, 80), light, 2)},
      {"CHARVIEW_BACK", panel(80, 50, rgb(120, 40, 40), light, 2)},
      {"CHARVIEW_AX_L", panel(70, 40, rgb(80, 80, 120), light, 2)},
      {"CHARVIEW_AX_C", panel(70, 40, rgb(80, 80, 120), light, 2)},
      {"CHARVIEW_AX_R", panel(70, 40, rgb(80, 80, 120), light, 2)},
      {"CHARVIEW_AX_L_ON", panel(70, 40, rgb(250, 200, 60), light, 2)},
      {"CHARVIEW_AX_C_ON", panel(70, 40, rgb(250, 200, 60), light, 2)},
      {"CHARVIEW_AX_R_ON", panel(70, 40, rgb(250, 200, 60), light, 2)},
      {"CHARVIEW_TEXT", panel(80, 40, rgb(80, 80, 80), light, 2)},
      {"CHARVIEW_TEXT_ON", panel(80, 40, rgb(60, 160, 60), light, 2)},
      {"CHARVIEW_TEXT_ONM", panel(80, 40, rgb(250, 200, 60), light, 2)},
      {"CHARVIEW_TW", panel(800, 150, rgb(20, 20, 40), light, 3)},
  };
  return g;
}

constexpr const char* kEvents =
    "20 click 530 100\n"               // body back from the first: TORN cannot be shown, COAT can
    "30 click 730 200\n"               // the next background
    "40 click 560 270\n"               // the text window
    "60 click 730 50\n"                // the next character: TOBI
    "70 click 730 50\n"                // GHOST cannot be shown: TOBI stays
    "90 click 640 560\n"               // HIDE
    "110 click 400 300\n"              // any click brings the controls back
    "120 down right\n121 up right\n"   // leave; the axis page
    "160 click 75 560\n"               // the left axis
    "170 click 730 50\n"               // its character: from "none" round to MINA
    "180 click 730 150\n"              // its face: ANGRY
    "190 click 730 50\n"               // TOBI, locked
    "210 click 530 50\n"               // back to MINA
    "230 down right\n231 up right\n"   // leave; the scroll page
    "260 click 400 570\n"              // the bottom band: the picture's bottom
    "270 wheel 1\n"                    // the wheel away: 100 pixels back up
    "290 down right\n291 up right\n";  // leave: the script goes on

class CharViewerGame : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(game_.build(viewer_game()), "");
    game_.pin_test_font();
  }

  void write_message(const std::string& bytes) const {
    std::ofstream(game_.game_dir() / "メッセージ.txt", std::ios::binary) << bytes;
  }

  Image shot(int frame) const {
    std::optional<Image> image = game_.shot_image(frame);
    return image ? std::move(*image) : Image{};
  }

  TestGame game_{"char-viewer-game"};
};

TEST_F(CharViewerGame, PosesCharactersOnEveryKindOfPage) {
  write_message("ミナ\nこんにちは、ミナです。\n今日はいい天気ですね。\n");
  RunOptions options;
  options.frames = 310;
  options.events = kEvents;
  options.shots = {15, 50, 80, 100, 150, 200, 220, 265, 280, 300};
  options.dump_state = true;
  game_.run_cleanly(options);
  const struct {
    int frame;
    const char* golden;
  } goldens[] = {
      {15, "single-first"},
      {50, "single-posed-with-message"},
      {80, "single-last-shown-stays"},
      {100, "single-controls-hidden"},
      {150, "axis-first"},
      {200, "axis-locked-character"},
      {220, "axis-left-edited"},
      {265, "scroll-bottom"},
      {280, "scroll-wheel"},
  };
  for (const auto& g : goldens)
    EXPECT_EQ(compare_with_golden(game_.shot(g.frame), "char_viewer", g.golden), "") << g.golden;

  const Pixel coat = rgb(60, 60, 200), uniform = rgb(200, 60, 80), sea = rgb(40, 90, 160);
  const Image first = shot(15), posed = shot(50);
  EXPECT_EQ(first.at(30, 300), rgb(90, 70, 50)) << "the first background";
  EXPECT_EQ(posed.at(30, 300), sea) << "the second background";
  EXPECT_GT(std::count(first.pixels.begin(), first.pixels.end(), uniform), 1000);
  EXPECT_GT(std::count(posed.pixels.begin(), posed.pixels.end(), coat), 1000)
      << "TORN passed over backwards to COAT";
  const Image stays = shot(80);
  EXPECT_GT(std::count(stays.pixels.begin(), stays.pixels.end(), rgb(60, 160, 70)), 1000)
      << "GHOST cannot be shown: TOBI stays";
  EXPECT_EQ(stays.at(510, 30), rgb(30, 30, 50)) << "the panel";
  EXPECT_EQ(shot(100).at(510, 30), sea) << "the panel faded out with the controls";
  EXPECT_EQ(shot(265).at(400, 585), rgb(120, 60, 0)) << "the picture's bottom edge";
  EXPECT_EQ(shot(280).at(400, 585), rgb(230, 200, 40)) << "the wheel scrolled 100 pixels up";
  EXPECT_EQ(shot(300).at(30, 300), rgb(0, 0, 0)) << "every page left";

  auto state = read_state_dump(game_.dump_path());
  EXPECT_EQ(state["V1"], "3") << "the script went on past every page";
}

TEST_F(CharViewerGame, ADamagedMessageFileIsToldAndTheViewerGoesOn) {
  write_message("MINA\n\x82\xFF broken\n");
  RunOptions options;
  options.frames = 70;
  options.events = "20 click 560 270\n40 click 730 50\n";
  options.shots = {60};
  const RunResult result = game_.run(options);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.err.find("メッセージ.txt: neither Shift-JIS nor UTF-8"), std::string::npos)
      << result.err;
  const Image after = shot(60);
  EXPECT_GT(std::count(after.pixels.begin(), after.pixels.end(), rgb(60, 160, 70)), 1000)
      << "the rows still answer: TOBI chosen";
}

}  // namespace
}  // namespace zefr::e2e
