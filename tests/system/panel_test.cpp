// The confirmation panel: each kind's message and what yes and no lead to, the notice's fade,
// the messages "_sys_mes" replaces, and display modes with what is remembered of them.
#include <gtest/gtest.h>

#include <string>

#include "menu_fixture.h"
#include "platform/text_codec.h"
#include "state/system_values.h"

namespace zefr::menu_test {
namespace {

// Panel messages come as Shift JIS bytes. They are turned into UTF-8 so they can be compared with
// the literals in the cases.
std::string utf8(const std::string& sjis) {
  return text::sjis_to_utf8_lossy(sjis);
}

// Kinds with a usable yes button hand back their own kind, and the rest hand back 0.
struct KindCase {
  int kind;
  std::string message;  // as drawn, in UTF-8
  bool yes_button;      // a yes button the player can choose
  int yes_gives;        // what choosing yes hands back
};

const KindCase kKindCases[] = {
    {kPanelName, "名前を変更しますか？", false, 0},
    {kPanelExit, "結束游戯？", true, kPanelExit},
    {kPanelTitle, "返回標題？", true, kPanelTitle},
    {kPanelOverSave, "上書きしますか？", true, kPanelOverSave},
    {kPanelDelete, "削除しますか？", true, kPanelDelete},
    {kPanelQuickSaved, "快速保存成功", false, 0},
    {kPanelLoad, "確認読档？", true, kPanelLoad},
    {kPanelEndReplay, "回想を終了しますか？", true, kPanelEndReplay},
    {kPanelOverCopy, "上書きコピーしますか？", true, kPanelOverCopy},
    {kPanelCantSave, "通常セーブ不可ページです", false, 0},
};

class KindTest : public MenuTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(KindTest, EachKindShowsItsMessageAndAnswers) {
  const KindCase& c = GetParam();
  EXPECT_EQ(utf8(panel_message_for_drawing(engine().system_menus, c.kind)), c.message);

  // Yes: what the caller must carry out; the panel blinks, then closes.
  open_panel(engine(), c.kind);
  EXPECT_EQ(engine().modes.confirmation_open, c.kind);
  point_at(kYesX + 5, kButtonY + 5);
  panel_hover(engine());
  // For kinds without a yes button, a click on its spot gives 0.
  EXPECT_EQ(panel_press(engine(), kMouseLeft), c.yes_gives) << c.kind;
  if (c.yes_gives != 0) {
    EXPECT_EQ(engine().system_menus.panel.phase, kPhaseChosen);
    EXPECT_EQ(panel_press(engine(), kMouseLeft), 0) << "a chosen panel takes no more clicks";
    // Twenty frames are enough for the blink to finish and the panel to close.
    for (int frame = 0; frame < 20; ++frame) draw_panel(engine());
    EXPECT_EQ(engine().modes.confirmation_open, 0) << "closed after blinking";
  }
  // Closes any kind still open, so the right click check starts from a freshly opened panel.
  close_panel(engine());

  // A right click refuses any kind at once.
  open_panel(engine(), c.kind);
  EXPECT_EQ(panel_press(engine(), kMouseRight), 0);
  EXPECT_EQ(engine().modes.confirmation_open, 0);
}

// Kind values are numbers, so they make valid test names.
INSTANTIATE_TEST_SUITE_P(Kinds, KindTest, ::testing::ValuesIn(kKindCases),
                         [](const auto& info) { return "kind" + std::to_string(info.param.kind); });

TEST_F(MenuTest, NoClosesTheQuestionAndTheSingleButtonSitsInTheMiddle) {
  open_panel(engine(), kPanelExit);
  point_at(kNoX + 5, kButtonY + 5);
  panel_hover(engine());
  EXPECT_EQ(panel_press(engine(), kMouseLeft), 0);
  EXPECT_EQ(engine().modes.confirmation_open, 0);

  open_panel(engine(), kPanelCantSave);
  // With no yes button, the single button moves to the midpoint: (130 + 230) / 2 = 180.
  EXPECT_EQ(engine().system_menus.panel.no_x, (kYesX + kNoX) / 2);
  point_at(kYesX + 5, kButtonY + 5);
  panel_hover(engine());
  EXPECT_EQ(engine().system_menus.panel.hovered, 0) << "no yes button";
}

// The quick-save notice: alpha 32..224 over frames 1..7, 255 over 8..24, 223 down to 31 over
// 25..31, closed in frame 32.
TEST_F(MenuTest, TheQuickSaveNoticeFadesInStaysAndFadesOut) {
  open_panel(engine(), kPanelQuickSaved);
  int frames = 0;
  // The cap of 100 frames ends the loop even if the notice never closes.
  while (engine().modes.confirmation_open != 0 && frames < 100) {
    draw_panel(engine());
    ++frames;
  }
  // The notice is drawn for 7 + 17 + 7 = 31 frames and closes in frame 32.
  EXPECT_EQ(frames, 32);
}

TEST_F(MenuTest, TheOpeningGrowsForSixFramesAndAClickEndsIt) {
  open_panel(engine(), kPanelTitle);
  EXPECT_EQ(engine().system_menus.panel.phase, kPhaseOpening);
  for (int frame = 0; frame < 6; ++frame) draw_panel(engine());
  EXPECT_EQ(engine().system_menus.panel.phase, kPhaseWaiting);

  // No frames are drawn and no hover call is made, so the press is handled during the opening
  // phase.
  open_panel(engine(), kPanelTitle);
  point_at(kYesX + 5, kButtonY + 5);
  EXPECT_EQ(panel_press(engine(), kMouseLeft), kPanelTitle) << "handled at once";
}

TEST_F(MenuTest, SysMesReplacesMessagesByExactKey) {
  SystemMenus& m = engine().system_menus;
  // CONFIRM_TITLE_X does not match any key exactly, so the title message keeps its default.
  // CONFIRM_GRA carries three numbers for the picture, and ">PIC" is kept as written.
  read_panel_messages(m,
                      std::vector<std::string>{"CONFIRM_EXIT:Leave now?", "CONFIRM_TITLE_X:ignored",
                                               "CONFIRM_GRA:10,-4,1", "CONFIRM_LOAD:>PIC"});
  EXPECT_EQ(panel_message_for_drawing(m, kPanelExit), "Leave now?");
  EXPECT_EQ(utf8(panel_message_for_drawing(m, kPanelTitle)), "返回標題？");
  EXPECT_EQ(panel_message_for_drawing(m, kPanelLoad), ">PIC");
  EXPECT_EQ(m.picture_offset_x, 10);
  EXPECT_EQ(m.picture_offset_y, -4);
  EXPECT_EQ(m.picture_centred, 1);
}

TEST_F(MenuTest, SideMenuKeysGiveItsAreaPlaceAndButtons) {
  SideMenuLayout side;
  // SIDE_MENU gives the hot area, and SIDE_POS gives the place. SDB_CLOSE fills button 0 and
  // SDB_EXPAND fills button 16, while the unknown key leaves every button untouched.
  read_side_menu(side, std::vector<std::string>{"SIDE_MENU:700,0,800,600", "SIDE_POS:640,40",
                                                "SDB_CLOSE:0,0,100,30", "SDB_EXPAND:0,480,100,510",
                                                "SDB_UNKNOWN:1,2,3,4"});
  EXPECT_TRUE(side.hot_area.contains(700, 0));
  // The left edge of 700 is inside the area, and 699 is outside it.
  EXPECT_FALSE(side.hot_area.contains(699, 0));
  EXPECT_EQ(side.x, 640);
  EXPECT_EQ(side.y, 40);
  EXPECT_TRUE(side.buttons[0].contains(50, 10));
  EXPECT_TRUE(side.buttons[16].contains(50, 500));
  for (int b = 1; b < 16; ++b) EXPECT_TRUE(side.buttons[size_t(b)].empty()) << b;
}

// Each switch lands in its mode and is remembered as CFG_SCR; the window menu is built only
// when windowed.
TEST_F(MenuTest, DisplayModesSwitchAndAreRemembered) {
  const struct {
    int to;
    int result;
    int mode_after;
  } steps[] = {{kDisplayMaximised, 0, 2},
               {kDisplayMaximised, 0, 2},
               {kDisplayWindowed, 0, 0},
               {kDisplayFullScreen, 0, 1},
               {kDisplayMaximised, 0, 2},
               {kDisplayWindowed, 0, 0},
               {7, 1, 0}};
  for (const auto& s : steps) {
    EXPECT_EQ(set_display_mode(engine(), s.to), s.result) << s.to;
    EXPECT_EQ(engine().modes.display_mode, s.mode_after) << s.to;
    // The file is reloaded at each step, so the check reads what was written to disk rather than
    // what is held in memory.
    const SettingsStore stored = SettingsStore::load(at("game.ini").string());
    EXPECT_EQ(stored.read_int("test", "CFG_SCR", -1), s.mode_after) << s.to;
  }
}

}  // namespace
}  // namespace zefr::menu_test
