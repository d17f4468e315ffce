// The choice menu's rules: where the plates go (and the defaults of zero parameters), which
// area a point hits, what a left and a right click take, and how long the flash after a choice
// keeps the menu on screen.
#include <gtest/gtest.h>

#include "choice_fixture.h"
#include "choices/choices.h"

namespace zefr::choice_test {
namespace {

// One row of the placement table; the layout's three values are, in brace order, the vertical
// centre, the left edge and the spacing, as the case names read them.
struct PlacementCase {
  const char* name;
  int count, width, height;
  PlateLayout layout;
  bool window_shown;
  int left;
  std::vector<int> tops;
};

// Each plate takes its height plus the spacing, and the first top is the centre minus half of
// count times that pitch: three plates 40 high with spacing 20 around 300 give 300 - 180 / 2 =
// 210, then 270 and 330. With the window the centre is 420 / 2 = 210, so 210 - 100 / 2 = 160; the
// odd total 3 * 35 = 105 halves to 52, giving 100 - 52 = 48.
TEST(PlatePlacement, FromTheParametersAndTheirZeroDefaults) {
  // Screen 800 x 600, the window's top at 420.
  const PlacementCase cases[] = {
      {"two around 300, spacing 20", 2, 400, 40, {300, 100, 20}, false, 100, {240, 300}},
      {"three: the middle one on the centre",
       3,
       400,
       40,
       {300, 100, 20},
       false,
       100,
       {210, 270, 330}},
      {"one", 1, 400, 40, {300, 100, 20}, false, 100, {270}},
      {"spacing 0 is 20", 2, 400, 40, {300, 100, 0}, false, 100, {240, 300}},
      {"left 0 centres", 1, 500, 40, {300, 0, 10}, false, 150, {275}},
      {"centre 0: half the screen", 2, 400, 40, {0, 100, 10}, false, 100, {250, 300}},
      {"centre 0 with the window: half its top", 2, 400, 40, {0, 100, 10}, true, 100, {160, 210}},
      {"odd total: integer halves", 3, 400, 30, {100, 100, 5}, false, 100, {48, 83, 118}},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    ChoiceState state;
    // The last four arguments are the 800 x 600 screen, the window's top and whether the window is
    // shown.
    place_plates(state, c.count, c.width, c.height, c.layout, 800, 600, 420, c.window_shown);
    ASSERT_EQ(state.area_count, c.count);
    for (int i = 0; i < c.count; ++i) {
      const AreaRect& r = state.areas[size_t(i)];
      EXPECT_EQ(r.left, c.left);
      EXPECT_EQ(r.right, c.left + c.width);
      EXPECT_EQ(r.top, c.tops[size_t(i)]);
      EXPECT_EQ(r.bottom, c.tops[size_t(i)] + c.height);
    }
  }
}

TEST(PlatePlacement, NoMoreThanThirtyPlates) {
  ChoiceState state;
  // Forty plates are asked for, but only kChoiceSlots areas are kept.
  place_plates(state, 40, 100, 10, {300, 10, 1}, 800, 600, 420, false);
  EXPECT_EQ(state.area_count, kChoiceSlots);
}

TEST(AreaHit, LeftAndTopInsideRightAndBottomOutside) {
  ChoiceState state;
  state.area_count = 2;
  state.areas[0] = {100, 200, 300, 240};
  state.areas[1] = {250, 230, 400, 260};  // overlaps the first: the first wins
  struct Probe {
    int x, y, area;
  };
  // Left and top edges count as inside, right and bottom edges do not: (299, 239) hits area 0,
  // while (300, 220) and (150, 240) hit nothing; (260, 235) lies in both and reports 0.
  const Probe probes[] = {
      {100, 200, 0},  {299, 239, 0}, {300, 220, -1}, {150, 240, -1}, {99, 220, -1},
      {150, 199, -1}, {260, 235, 0}, {300, 235, 1},  {399, 259, 1},  {400, 250, -1},
  };
  for (const Probe& p : probes) EXPECT_EQ(area_at(state, p.x, p.y), p.area) << p.x << "," << p.y;
}

TEST(AreaHit, AreasPastTheCountAreNotHit) {
  ChoiceState state;
  // A fresh state counts no areas, so the rectangle in slot 0 is never tested.
  state.areas[0] = {0, 0, 10, 10};
  EXPECT_EQ(area_at(state, 5, 5), -1);
}

TEST(Flash, FramesByStyle) {
  // Styles 1 to 4 give 20, 40, 30 and 50 frames; anything else, negative included, gives 0.
  const std::pair<int, int> cases[] = {{1, 20}, {2, 40}, {3, 30}, {4, 50}, {0, 0}, {5, 0}, {-1, 0}};
  for (auto [style, frames] : cases) EXPECT_EQ(flash_frames(style), frames) << style;
}

class ChoiceMenuTest : public ChoiceTest {
 protected:
  // A menu of `count` plates 400 x 40 at x 200, tops 210, 270, 330 for three.
  void open_menu(int count, bool cancel = false) {
    offer(count, cancel);
    // Placed into the engine's own choice state, which the hover, click and draw calls read; left
    // 200 and width 400 make the plates span x 200 to 599.
    place_plates(e().choices, count, 400, 40, {300, 200, 20}, 800, 600, 420, false);
    e().modes.scene = kSceneChoice;
  }
  void click_at(int x, int y, int buttons) {
    point_at(x, y);
    choice_hover(e());
    choice_click(e(), buttons);
  }
};

TEST_F(ChoiceMenuTest, ClicksAndTheirBranches) {
  struct Case {
    const char* name;
    bool cancel;
    int x, y, buttons;
    uint32_t position;  // 50: unchanged
    int scene;
  };
  // With tops 210, 270 and 330 and height 40, y 290 lies on the second plate and y 255 in the gap
  // from 250 to 270; a right click with a cancel branch takes 900 wherever it lands.
  const Case cases[] = {
      {"left on the second plate", false, 400, 290, kMouseLeft, 200, kSceneScript},
      {"left on the third's last pixel", false, 599, 369, kMouseLeft, 300, kSceneScript},
      {"left between plates", false, 400, 255, kMouseLeft, 50, kSceneChoice},
      {"right without a cancel branch", false, 400, 290, kMouseRight, 50, kSceneChoice},
      {"right with a cancel branch", true, 400, 290, kMouseRight, 900, kSceneScript},
      {"right off the plates with a cancel branch", true, 10, 10, kMouseRight, 900, kSceneScript},
      {"middle on a plate", false, 400, 290, kMouseMiddle, 50, kSceneChoice},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open_menu(3, c.cancel);
    click_at(c.x, c.y, c.buttons);
    EXPECT_EQ(position(), c.position);
    EXPECT_EQ(e().modes.scene, c.scene);
    if (c.scene == kSceneScript) {
      EXPECT_EQ(e().choices.area_count, 0);  // closed
      EXPECT_EQ(e().run.cancel_position, 0u);
    }
  }
}

TEST_F(ChoiceMenuTest, TheBranchOfASubScriptGoesToItsOwnSlot) {
  open_menu(3);
  // With the sub-script flag set the chosen branch goes to slot 1, leaving slot 0 at the 50 that
  // offer put there.
  e().vars.s[kSvSubScript] = 1;
  e().slots.slot[1].position = 7;
  click_at(400, 290, kMouseLeft);
  EXPECT_EQ(e().slots.slot[1].position, 200u);
  EXPECT_EQ(position(), 50u);
}

TEST_F(ChoiceMenuTest, TheFlashKeepsTheMenuForItsFramesThenTheBranchRuns) {
  for (int style = 1; style <= 4; ++style) {
    SCOPED_TRACE(style);
    open_menu(3);
    e().vars.s[kSvChoiceFlash] = style;
    click_at(400, 290, kMouseLeft);
    EXPECT_EQ(position(), 200u);  // chosen at once, run after the flash
    int frames = 0;
    while (e().modes.scene == kSceneChoice && frames < 100) {
      draw_choice_menu(e());
      ++frames;
    }
    EXPECT_EQ(frames, flash_frames(style));
    EXPECT_EQ(e().choices.area_count, 0);
  }
}

TEST_F(ChoiceMenuTest, DuringTheFlashALeftClickEndsItAndARightClickStopsIt) {
  open_menu(3);
  // Style 2 lasts 40 frames, so one drawn frame leaves the flash running when the next click
  // comes.
  e().vars.s[kSvChoiceFlash] = 2;
  click_at(400, 290, kMouseLeft);
  draw_choice_menu(e());
  click_at(400, 230, kMouseLeft);  // another plate: no new choice, the menu closes
  EXPECT_EQ(e().modes.scene, kSceneScript);
  EXPECT_EQ(position(), 200u);

  // The flash style is still 2, as offer does not reset it; here the right click cancels the flash
  // instead of closing the menu.
  open_menu(3);
  click_at(400, 290, kMouseLeft);
  click_at(400, 290, kMouseRight);
  EXPECT_EQ(e().choices.flash, 0);
  EXPECT_EQ(e().modes.scene, kSceneChoice);  // still open, the choice can be made again
  click_at(400, 350, kMouseLeft);
  EXPECT_EQ(position(), 300u);
}

TEST_F(ChoiceMenuTest, ClosingEndsSkippingUnlessTheSettingKeepsIt) {
  for (int keep : {0, 1}) {
    open_menu(2);
    e().vars.g[kGsSkipSurvivesChoice] = keep;
    e().modes.skip_mode = 1;
    e().vars.s[kSvSkipActive] = 1;
    // With two plates the tops are 240 and 300, so y 250 is on the first plate and the click
    // closes the menu.
    click_at(400, 250, kMouseLeft);
    EXPECT_EQ(e().modes.skip_mode, keep);
    EXPECT_EQ(e().vars.s[kSvSkipActive], keep);
  }
}

TEST_F(ChoiceMenuTest, HoverFollowsThePointerAndRestsDuringTheFlash) {
  open_menu(3);
  point_at(400, 230);
  choice_hover(e());
  // hovered is the area index plus one, and 0 when the pointer is between plates.
  EXPECT_EQ(e().choices.hovered, 1);
  point_at(400, 255);
  choice_hover(e());
  EXPECT_EQ(e().choices.hovered, 0);
  e().vars.s[kSvChoiceFlash] = 1;
  click_at(400, 350, kMouseLeft);
  point_at(400, 230);
  choice_hover(e());
  // The click on the third plate started a flash, so pointing at the first plate leaves hovered at
  // 3.
  EXPECT_EQ(e().choices.hovered, 3);
}

}  // namespace
}  // namespace zefr::choice_test
