// Which items the pop-up, the top bar and the side menu offer in each screen and state, and
// what a right click opens.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "menu_fixture.h"
#include "state/system_values.h"

namespace zefr::menu_test {
namespace {

// Flags as a string of 0 and 1, first item first.
template <size_t N>
std::string flags(const std::array<bool, N>& on, size_t count = N) {
  // Builds the string only from the first count entries, so a caller can compare a prefix of a
  // longer array, as the side menu check does with 17.
  std::string out;
  for (size_t i = 0; i < count; ++i) out += on[i] ? '1' : '0';
  return out;
}

// The defaults are plain play: play state 1, the line already read, the script scene. Each case
// below names only the fields it changes and keeps the rest.
struct State {
  int s0 = 0, s1 = 1, title = 0, read = 1, skip_rule = 0, overlay = 0, scene = kSceneScript;
  // Every field is written, so each case starts from the same full state whatever the fixture or
  // an earlier step left behind.
  void apply(Engine& e) const {
    e.vars.s[kSvSaveRestriction] = s0;
    e.vars.s[kSvPlayState] = s1;
    e.vars.s[kSvLineRead] = read;
    e.vars.g[kGsSkipRule] = skip_rule;
    e.modes.title_mode = title;
    e.modes.overlay = overlay;
    e.modes.scene = scene;
  }
};

struct RuleCase {
  std::string title;
  State state;
  std::string popup;  // six rows, with a quick-save page
  std::string bar;    // seven items
  std::string side;   // seventeen buttons
};

// For example, "no saving" (s0 = 1) differs from "everything allowed" in pop-up row 5, which is
// the quick-save row, and in top bar item 3, which gives the save screen in the top bar test
// below.
const RuleCase kRuleCases[] = {
    {"everything allowed", {}, "111111", "1111110", "11100111111111111"},
    {"no saving", {.s0 = 1}, "111101", "1101110", "11100010111111111"},
    {"no saving or loading", {.s0 = 2}, "111100", "1100110", "11100000011111111"},
    {"nor the configuration", {.s0 = 3}, "111100", "1100010", "11100000011101111"},
    {"unread text without the skip-all rule",
     {.read = 0},
     "101111",
     "1111110",
     "11100111111111111"},
    {"unread text with the skip-all rule",
     {.read = 0, .skip_rule = 2},
     "111111",
     "1111110",
     "11100111111111111"},
    {"the title screen", {.s1 = 0, .title = 1}, "101111", "1011110", "11000111100011111"},
    {"a scene replay", {.s1 = 2}, "111111", "1111111", "11110111111111111"},
    {"the battle", {.scene = kSceneBattle}, "111111", "1111110", "11100111100011111"},
    {"the window hidden",
     {.overlay = kOverlayWindowHidden},
     "111111",
     "1111110",
     "11100001111101111"},
    {"the configuration screen open",
     {.overlay = kOverlayConfig},
     "111111",
     "1100000",
     "11100111111111111"},
};

// Each parameter gets a fresh fixture, so the engine built in SetUp is never shared between cases.
class RuleTest : public MenuTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(RuleTest, EachMenuOffersWhatTheStateAllows) {
  const RuleCase& c = GetParam();
  c.state.apply(engine());
  // Asks for six rows, so the quick-save rows are judged even though the fixture's own pop-up has
  // only four.
  EXPECT_EQ(flags(popup_items(engine(), 6), 6), c.popup) << c.title;
  EXPECT_EQ(flags(bar_items(engine())), c.bar) << c.title;
  EXPECT_EQ(flags(side_buttons(engine()), 17), c.side) << c.title;
  // The side button array is longer than 17, and every entry past the seventeenth must stay off in
  // every state.
  EXPECT_EQ(flags(side_buttons(engine())).substr(17), "000") << "places without a key";
}

// Cases are named by index because the titles contain spaces, which test names may not hold.
INSTANTIATE_TEST_SUITE_P(States, RuleTest, ::testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// Setting param 182 to 3 raises the row count from 4 to 6.
TEST_F(MenuTest, ThePopUpHasQuickSaveRowsOnlyWithAQuickSavePage) {
  EXPECT_EQ(popup_rows(engine()), 4);
  engine().params.param[182] = 3;
  EXPECT_EQ(popup_rows(engine()), 6);
}

struct RightClickCase {
  std::string title;
  std::function<void(Engine&)> setup;
  bool taken;
  int menu;  // the menu open afterwards
  MenuChoice choice;
};

// The first case has no setup, so the test skips the call and the click meets the state set at the
// top of the test.
const RightClickCase kRightClickCases[] = {
    {"in play: the pop-up", {}, true, kMenuPopup, {}},
    {"skip running: only skip ends", [](Engine& e) { e.modes.skip_mode = 1; }, true, kMenuNone, {}},
    {"auto running: only auto ends", [](Engine& e) { e.modes.auto_mode = 1; }, true, kMenuNone, {}},
    {"at the title: nothing", [](Engine& e) { e.vars.s[kSvPlayState] = 0; }, false, kMenuNone, {}},
    {"in the battle: nothing",
     [](Engine& e) { e.modes.scene = kSceneBattle; },
     false,
     kMenuNone,
     {}},
    {"over the backlog: nothing",
     [](Engine& e) { e.modes.overlay = kOverlayBacklogFull; },
     false,
     kMenuNone,
     {}},
    {"no configuration allowed: nothing",
     [](Engine& e) { e.vars.s[kSvSaveRestriction] = 3; },
     false,
     kMenuNone,
     {}},
    {"chosen to hide the window",
     [](Engine& e) { e.vars.g[kGsRightClick] = 1; },
     true,
     kMenuNone,
     {MenuAction::kQuickAction, 2}},
    {"chosen to skip",
     [](Engine& e) { e.vars.g[kGsRightClick] = 2; },
     true,
     kMenuNone,
     {MenuAction::kQuickAction, 1}},
    {"the game's choice: the panic picture",
     [](Engine& e) {
       // Both values are needed. Choice 3 defers to the game's function, and function 1 leads to
       // the same result as choosing 4 directly.
       e.vars.g[kGsRightClick] = 3;
       e.params.right_click_function = 1;
     },
     true,
     kMenuNone,
     {MenuAction::kQuickAction, 16}},
    {"chosen: the panic picture",
     [](Engine& e) { e.vars.g[kGsRightClick] = 4; },
     true,
     kMenuNone,
     {MenuAction::kQuickAction, 16}},
};

class RightClickTest : public MenuTest, public ::testing::WithParamInterface<RightClickCase> {};

TEST_P(RightClickTest, ARightClickOpensWhatThePlayerChose) {
  const RightClickCase& c = GetParam();
  // Set before the setup runs, so the title case can still put the play state back to 0.
  engine().vars.s[kSvPlayState] = 1;
  if (c.setup) c.setup(engine());
  MenuChoice choice;
  EXPECT_EQ(menu_press(engine(), kMouseRight, choice), c.taken) << c.title;
  EXPECT_EQ(engine().system_menus.menu, c.menu) << c.title;
  // The mode flag must follow the menu: 0 when no menu is open, the open state otherwise.
  EXPECT_EQ(engine().modes.system_menu_state, c.menu == kMenuNone ? 0 : kSystemMenuOpen);
  EXPECT_EQ(choice.action, c.choice.action) << c.title;
  EXPECT_EQ(choice.value, c.choice.value) << c.title;
  // Skip and auto are both off after every case. The skip and auto cases expect the click to end
  // them, and the others must not start them.
  EXPECT_EQ(engine().modes.skip_mode + engine().modes.auto_mode, 0) << c.title;
}

INSTANTIATE_TEST_SUITE_P(Clicks, RightClickTest, ::testing::ValuesIn(kRightClickCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// The pop-up opens at the pointer, kept inside the screen; a left click on a row chooses it,
// any click closes the menu.
TEST_F(MenuTest, ThePopUpStaysOnTheScreenAndItsRowsChooseQuickActions) {
  // With param 182 at 1 the pop-up has six rows, as the height 6 * 20 checked below shows.
  engine().vars.s[kSvPlayState] = 1;
  engine().vars.s[kSvLineRead] = 1;
  engine().params.param[182] = 1;
  const struct {
    int row;  // 1-based
    MenuChoice choice;
  } rows[] = {{1, {MenuAction::kQuickAction, 2}}, {2, {MenuAction::kQuickAction, 1}},
              {3, {MenuAction::kQuickAction, 4}}, {4, {MenuAction::kQuickAction, 3}},
              {5, {MenuAction::kQuickSave, 0}},   {6, {MenuAction::kQuickAction, 6}}};
  for (const auto& r : rows) {
    // The pointer sits near the bottom right corner, so the menu must be pulled back inside the
    // screen: x becomes 400 - 80 = 320 and y becomes 302 - 120 = 182.
    point_at(kW - 10, kH - 10);
    MenuChoice choice;
    ASSERT_TRUE(menu_press(engine(), kMouseRight, choice));
    EXPECT_EQ(engine().system_menus.x, kW - 80);
    EXPECT_EQ(engine().system_menus.y, kH + 2 - 6 * 20);
    // Aims at the middle of the row. For row 3 that is 182 + 40 + 10 = 232.
    point_at(kW - 40, engine().system_menus.y + (r.row - 1) * 20 + 10);
    // The hover call sets the hovered row, and the press below acts on it.
    menu_hover(engine());
    EXPECT_EQ(engine().system_menus.hovered, r.row);
    ASSERT_TRUE(menu_press(engine(), kMouseLeft, choice));
    EXPECT_EQ(choice.action, r.choice.action) << r.row;
    EXPECT_EQ(choice.value, r.choice.value) << r.row;
    // The left click closed the menu, so each pass opens it again with a right click.
    EXPECT_EQ(engine().system_menus.menu, kMenuNone);
  }
}

// The top bar opens only in full screen or maximised display, at the window's top edge, and
// closes when the pointer leaves it.
TEST_F(MenuTest, TheTopBarOpensAtTheTopEdgeOutsideTheWindowedMode) {
  engine().vars.s[kSvPlayState] = 1;
  point_at(300, 10);
  menu_hover(engine());
  // The fixture starts windowed, so the top edge opens no bar.
  EXPECT_EQ(engine().system_menus.menu, kMenuNone) << "windowed: the window menu serves";
  engine().modes.display_mode = kDisplayMaximised;
  // The first hover only opens the bar. The second hover below sets the hovered item.
  menu_hover(engine());
  ASSERT_EQ(engine().system_menus.menu, kMenuTopBar);
  menu_hover(engine());
  EXPECT_EQ(engine().system_menus.hovered, 3);
  MenuChoice choice;
  ASSERT_TRUE(menu_press(engine(), kMouseLeft, choice));
  EXPECT_EQ(choice.action, MenuAction::kSaveScreen);
  // The press closed the bar, so this hover opens it again before the pointer moves.
  menu_hover(engine());
  point_at(650, 10);
  menu_hover(engine());
  EXPECT_EQ(engine().system_menus.hovered, 6);
  ASSERT_TRUE(menu_press(engine(), kMouseLeft, choice));
  EXPECT_EQ(choice.action, MenuAction::kDisplayMode);
  // While the display is maximised, item 6 offers the windowed mode.
  EXPECT_EQ(choice.value, kDisplayWindowed);
  menu_hover(engine());
  point_at(300, 40);
  menu_hover(engine());
  EXPECT_EQ(engine().system_menus.menu, kMenuNone) << "the pointer left the top edge";
}

}  // namespace
}  // namespace zefr::menu_test
