// The save/load screen on a headless engine: slot captions cut into lines, the grid and its
// buttons, and the player's saving, loading, deleting, copying and moving through it, with the
// latest-save mark following its file.
#include <gtest/gtest.h>

#include <filesystem>

#include "menu_fixture.h"
#include "platform/files.h"
#include "state/system_values.h"
#include "system/save/save.h"
#include "system/save_screen/save_screen.h"
#include "system/save_screen/save_screen_layout.h"

namespace zefr::menu_test {
namespace {

using save_screen::Box;
using save_screen::caption_lines;

// ---- captions -----------------------------------------------------------------------------

std::string wide(int count) {  // `count` times "あ" in Shift-JIS
  // Each pair of bytes is one character, so wide(n) is 2n bytes long. The wrap widths below count
  // against that: a wrap of 20 holds ten of them.
  std::string s;
  for (int i = 0; i < count; ++i) s += "\x82\xa0";
  return s;
}

TEST(SlotCaption, DateTimeAndTitleLines) {
  const std::string stamp = "2026/12/14 03:04:05\n";
  struct Case {
    const char* name;
    std::string title;
    int wrap;
    std::vector<std::string> lines;
  };
  // marked joins 0 to 10 with the \N marker, eleven lines in all, while eleven holds only 0 to 9,
  // so that case checks that the title stops after ten lines.
  std::vector<std::string> eleven;
  std::string marked;
  for (int i = 0; i < 11; ++i) {
    marked += (i ? "\\N" : "") + std::to_string(i);
    if (i < 10) eleven.push_back(std::to_string(i));
  }
  // In the split case, "a" takes one byte and nine wide characters bring the line to 19 bytes. A
  // tenth would reach 21, past 20, so it moves whole to the next line.
  const Case cases[] = {
      {"no title", "", 0, {}},
      {"one line", "Chapter", 0, {"Chapter"}},
      {"a marker breaks", "Up\\Ndown", 0, {"Up", "down"}},
      {"ten lines at most", marked, 0, eleven},
      {"wrapped at whole characters", wide(30), 20, {wide(10), wide(10), wide(10)}},
      {"a character never split", "a" + wide(12), 20, {"a" + wide(9), wide(3)}},
      {"unwrapped", wide(30), 0, {wide(30)}},
  };
  for (const Case& c : cases) {
    const auto lines = caption_lines(stamp + c.title, c.wrap);
    EXPECT_EQ(lines.date, "2026/12/14") << c.name;
    EXPECT_EQ(lines.time, "03:04:05") << c.name;
    EXPECT_EQ(lines.title, c.lines) << c.name;
  }
  EXPECT_TRUE(caption_lines("2026", 0).time.empty()) << "a short caption is read no further";
}

// ---- the screen -----------------------------------------------------------------------------

// 2 x 2 slots of 150 x 50 from (20, 40), 160 and 60 apart; 20 pages (the most there are) with
// tabs 15 x 15 from (20, 10), 17 apart; the quick saves on the third page (slots 9..12).
constexpr int kDelete = 0, kClose = 1, kPrevious = 2, kNext = 3, kCopy = 4, kMove = 5;
// Each point lies inside its button's rectangle from SetUp; for example, delete's (25, 205) lies
// within (20, 200) to (80, 220). The order here is not the order the rectangles are written in.
constexpr save_screen::Point kButtons[] = {{25, 205}, {105, 205}, {25, 245},
                                           {75, 245}, {185, 205}, {265, 205}};

class SaveScreenTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    Engine& e = engine();
    e.paths.save_dir = at("save").string();
    std::filesystem::create_directories(e.paths.save_dir);
    auto& p = e.params.param;
    p[113] = 150, p[114] = 50, p[115] = 20, p[116] = 40, p[117] = 160, p[118] = 60;
    p[121] = 15, p[122] = 15, p[123] = 20, p[124] = 10, p[125] = 17, p[126] = 0;
    p[127] = 4, p[128] = 3;
    // Each row is x1, y1, x2, y2, stored four params a button from 132 on, so close fills 132 to
    // 135 and next fills 152 to 155.
    const int buttons[][4] = {{100, 200, 160, 220}, {20, 200, 80, 220},    // close, delete
                              {180, 200, 240, 220}, {260, 200, 320, 220},  // copy, move
                              {20, 240, 60, 260},   {70, 240, 110, 260}};  // previous, next
    for (int b = 0; b < 6; ++b)
      for (int k = 0; k < 4; ++k) p[size_t(132 + 4 * b + k)] = buttons[b][k];
    p[178] = 2, p[179] = 2, p[180] = 50, p[182] = 3;
    // The slot tests show saves refused at play states 0 and 2, so every test here runs at state
    // 1.
    e.vars.s[kSvPlayState] = 1;
  }

  // Hover runs before the click, so the screen's hovered state matches the pointer when the click
  // is handled.
  void click_at(save_screen::Point at, int buttons = kMouseLeft) {
    point_at(at.x, at.y);
    save_screen_hover(engine());
    save_screen_click(engine(), buttons);
  }
  void click_slot(int i) {
    // Three pixels in from the slot's corner, so the click lands inside the 150 x 50 slot.
    const Box b = save_screen::slot_box(save_screen::layout(engine()), i);
    click_at({b.x1 + 3, b.y1 + 3});
  }
  void click_tab(int j) {
    // One pixel in, inside the 15 x 15 tab.
    const Box b = save_screen::tab_box(save_screen::layout(engine()), j);
    click_at({b.x1 + 1, b.y1 + 1});
  }
  // Answers the open question yes, as the panel hands it back.
  void yes() {
    // The kind is read before close_panel, so the confirmation is told which question was
    // answered.
    const int kind = engine().system_menus.panel.kind;
    ASSERT_NE(kind, kPanelNone) << "no question was asked";
    close_panel(engine());
    save_screen_confirmed(engine(), kind);
  }
  bool saved(int n) { return file_exists(slot_path(engine(), n)); }
  int stored_latest() {
    // Reads the settings file on disk, not the engine, so this checks that the mark was written
    // out; -1 means the key is absent.
    return SettingsStore::load(at("game.ini").string()).read_int("test", "LATEST_SAVE", -1);
  }
  const SaveScreen& screen() { return engine().save_screen; }
};

TEST_F(SaveScreenTest, SavingIntoAFreeSlotAndOverAUsedOneAfterTheQuestion) {
  open_save_screen(engine(), false);
  ASSERT_EQ(engine().modes.overlay, kOverlaySaveLoad);
  // Slots are numbered from 1: index 2 on page 0 is slot 3.
  click_slot(2);
  EXPECT_TRUE(saved(3));
  EXPECT_EQ(engine().system_menus.panel.kind, kPanelNone) << "a free slot saves at once";
  EXPECT_EQ(latest_save(engine()), 3);
  EXPECT_EQ(stored_latest(), 3);

  // The slot is now used, so the second click asks before overwriting.
  click_slot(2);
  EXPECT_EQ(engine().system_menus.panel.kind, kPanelOverSave);
  yes();
  EXPECT_TRUE(saved(3));
}

TEST_F(SaveScreenTest, MoveCopyAndDeleteCarryTheLatestMarkWithTheFile) {
  open_save_screen(engine(), false);
  click_slot(2);  // slot 3, the latest
  click_slot(0);  // slot 1
  ASSERT_EQ(latest_save(engine()), 1);
  click_slot(2);
  yes();  // slot 3 again: latest
  std::string error;
  std::vector<uint8_t> raw;
  // raw keeps slot 3's bytes so the file can be followed as it moves.
  ASSERT_TRUE(read_file(slot_path(engine(), 3), raw, error));

  // Move 3 onto the used slot 1: they trade files and the mark follows slot 3's file.
  click_at(kButtons[kMove]);
  // The first slot click picks the source, and the action turns to choosing a target.
  click_slot(2);
  EXPECT_EQ(screen().action, kSlotMoveTo);
  click_slot(2);
  EXPECT_EQ(screen().action, kSlotMoveTo) << "the source itself does nothing";
  // A used target: slot 3's bytes land in slot 1 and slot 1's old file takes slot 3, with no
  // savetmp.sav left behind.
  click_slot(0);
  EXPECT_EQ(screen().action, kSlotNormal);
  std::vector<uint8_t> moved;
  ASSERT_TRUE(read_file(slot_path(engine(), 1), moved, error));
  EXPECT_EQ(moved, raw);
  EXPECT_TRUE(saved(3)) << "slot 1's old file went to slot 3";
  EXPECT_FALSE(file_exists(engine().paths.save_dir + "/savetmp.sav"));
  EXPECT_EQ(latest_save(engine()), 1);
  EXPECT_EQ(stored_latest(), 1);

  // Copy 1 to the free slot 4: the mark stays; over the used slot 3 it asks first.
  click_at(kButtons[kCopy]);
  click_slot(0);
  // Slot 4 is free, so the copy happens at once with no question.
  click_slot(3);
  EXPECT_TRUE(saved(4));
  EXPECT_EQ(latest_save(engine()), 1);
  click_at(kButtons[kCopy]);
  click_slot(0);
  click_slot(2);
  EXPECT_EQ(engine().system_menus.panel.kind, kPanelOverCopy);
  yes();
  ASSERT_TRUE(read_file(slot_path(engine(), 3), moved, error));
  EXPECT_EQ(moved, raw);

  // Move 1 to the free slot 2: its file goes, the mark with it.
  click_at(kButtons[kMove]);
  click_slot(0);
  click_slot(1);
  // A move to a free slot leaves the source empty.
  EXPECT_FALSE(saved(1));
  EXPECT_TRUE(saved(2));
  EXPECT_EQ(stored_latest(), 2);

  // Deleting the latest forgets it; a free slot asks nothing.
  click_at(kButtons[kDelete]);
  // Slot 1 is free after the move, so nothing is asked and nothing is deleted.
  click_slot(0);
  EXPECT_EQ(engine().system_menus.panel.kind, kPanelNone);
  click_slot(1);
  EXPECT_EQ(engine().system_menus.panel.kind, kPanelDelete);
  yes();
  EXPECT_FALSE(saved(2));
  // 0 stands for no latest save, in the engine and in the file.
  EXPECT_EQ(latest_save(engine()), 0);
  EXPECT_EQ(stored_latest(), 0);
}

TEST_F(SaveScreenTest, RightClickLeavesTheActionThenTheScreen) {
  open_save_screen(engine(), false);
  for (int button : {kDelete, kCopy, kMove}) {
    click_at(kButtons[button]);
    EXPECT_NE(screen().action, kSlotNormal);
    // A right click at (0, 0), outside every button and slot, first drops the chosen action while
    // the screen stays open.
    click_at({0, 0}, kMouseRight);
    EXPECT_EQ(screen().action, kSlotNormal) << button;
    EXPECT_EQ(engine().modes.overlay, kOverlaySaveLoad);
  }
  // With no action chosen, the right click closes the screen.
  click_at({0, 0}, kMouseRight);
  EXPECT_EQ(engine().modes.overlay, kOverlayNone);
  // The load screen closes the same way, here through its close button.
  open_save_screen(engine(), true);
  click_at(kButtons[kClose]);
  EXPECT_EQ(engine().modes.overlay, kOverlayNone);
}

TEST_F(SaveScreenTest, PagesReachTheLastSlotAndWrapAround) {
  open_save_screen(engine(), false);
  // Pages count from 0, so tab 19 is the last of the 20.
  click_tab(19);
  EXPECT_EQ(screen().page, 19);
  // Index 3 on page 19 is slot 19 * 4 + 3 + 1 = 80.
  click_slot(3);
  EXPECT_TRUE(saved(80)) << "20 pages of 4";
  click_at(kButtons[kNext]);
  EXPECT_EQ(screen().page, 0) << "past the last page: the first";
  click_at(kButtons[kPrevious]);
  EXPECT_EQ(screen().page, 19);
  // Tab 20's box is where a 21st tab would sit; no page answers to it.
  const Box past = save_screen::tab_box(save_screen::layout(engine()), 20);
  click_at({past.x1 + 1, past.y1 + 1});
  EXPECT_EQ(screen().page, 19) << "no tab past the twentieth";
}

TEST_F(SaveScreenTest, TheReservedPageRefusesSavesAndIsNotRemembered) {
  open_save_screen(engine(), false);
  // Tab index 2 is the third page, slots 9 to 12, which param 182 = 3 reserves for quick saves.
  click_tab(2);  // the quick-save page
  click_slot(0);
  EXPECT_EQ(engine().system_menus.panel.kind, kPanelCantSave);
  EXPECT_FALSE(saved(9));
  // The refusal panel is closed first, so the reopened screen starts with no panel.
  close_panel(engine());
  close_save_screen(engine());
  open_save_screen(engine(), false);
  EXPECT_EQ(screen().page, 0) << "the save screen opens where it last saved";
  close_save_screen(engine());
  open_save_screen(engine(), true);
  EXPECT_EQ(screen().page, 2) << "the load screen opens on the page last shown";
}

TEST_F(SaveScreenTest, TheLoadScreenPassesOverFreeSlotsAndAsksBeforeLoading) {
  open_save_screen(engine(), false);
  // Slot 1 is saved, so the load screen has one used slot and one free slot.
  click_slot(0);
  close_save_screen(engine());
  open_save_screen(engine(), true);
  click_slot(1);
  // On the load screen a free slot is never hovered, so clicking it opens no question.
  EXPECT_EQ(screen().hovered, kSaveHoverNone);
  EXPECT_EQ(engine().system_menus.panel.kind, kPanelNone);
  click_slot(0);
  EXPECT_EQ(engine().system_menus.panel.kind, kPanelLoad);
}

TEST_F(SaveScreenTest, OpeningIsRefusedUnderOtherScreensAndSaveRestrictions) {
  struct Case {
    const char* name;
    bool load;
    int restriction;
    int overlay;
    bool opens;
  };
  const Case cases[] = {
      {"save screen", false, 0, kOverlayNone, true},
      {"save screen, saving not offered", false, 1, kOverlayNone, false},
      {"load screen, saving not offered", true, 1, kOverlayNone, true},
      {"over the backlog", true, 0, kOverlayBacklogFull, false},
      {"over a hidden window", true, 0, kOverlayWindowHidden, true},
  };
  for (const Case& c : cases) {
    // Both values are set afresh for each case, and a screen that opened is closed, so no case
    // starts under the save screen.
    engine().vars.s[kSvSaveRestriction] = c.restriction;
    engine().modes.overlay = c.overlay;
    open_save_screen(engine(), c.load);
    EXPECT_EQ(engine().modes.overlay == kOverlaySaveLoad, c.opens) << c.name;
    if (engine().modes.overlay == kOverlaySaveLoad) close_save_screen(engine());
  }
}

TEST_F(SaveScreenTest, ARememberedPageOutsideThePagesOpensTheFirst) {
  std::string error;
  // 40 is past the last page, 19, so the screen falls back to page 0.
  engine().settings.game_place.write_int("test", "LATEST_SAVE_PAGE", 40, error);
  open_save_screen(engine(), true);
  EXPECT_EQ(screen().page, 0);
}

}  // namespace
}  // namespace zefr::menu_test
