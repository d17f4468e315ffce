// The quick buttons: which are shown, what the mouse hits, the hover refusals, states from
// skip and auto, the hover sound, the zoom and which presses reach the bar.
#include <algorithm>
#include <cstdio>

#include "sound/sound.h"
#include "text/button_bar.h"
#include "text/window_layout.h"
#include "window_fixture.h"

namespace zefr::window_test {
namespace {

using namespace winval;

// These match the standard window's place that the fixture writes into parameters 23 and 24, so
// button offsets below are added to them to get screen coordinates.
constexpr int kWinX = 10, kWinY = 100;  // the standard window's place
// Every button picture is made at this size, so hit-tests and hover points below assume a 12 x 10
// area from each button's place.
constexpr int kButtonW = 12, kButtonH = 10;

class ButtonBarTest : public WindowTest {
 protected:
  // Keeps the fixture's frame pictures and adds an "A" picture for buttons 1, 3, 4, 5, 7 and 11
  // only, so buttons 2, 6 and 8 to 10 have no picture.
  std::vector<archive_test::Entry> pictures() override {
    auto list = WindowTest::pictures();
    for (int n : {1, 3, 4, 5, 7, 11}) {
      char name[16];
      // "%02d" pads to two digits, so n = 3 gives "SYS_QB03A"; the nine characters and the
      // terminator fit in 16 bytes.
      std::snprintf(name, sizeof name, "SYS_QB%02dA", n);
      // The red channel n * 20 tops out at 220 for n = 11, so it fits a byte and each button's
      // picture differs.
      list.push_back({name, encode_picture(Image(kButtonW, kButtonH, rgb(uint8_t(n * 20), 0, 0)))});
    }
    return list;
  }
  void SetUp() override {
    WindowTest::SetUp();
    // Buttons 1, 3, 7, 11, 5 in a row near the window's top edge; 4 has a picture and no place.
    const int xs[] = {0, 2, 0, 20, 0, 100, 0, 40, 0, 0, 0, 80};
    // Parameter 52 + n is button n's x and 68 + n its y; y is 2 only where x is non-zero, so a
    // zero pair, as for button 4, means no place, and xs[0] is never read.
    for (int n = 1; n <= 11; ++n) {
      e().params.param[size_t(52 + n)] = xs[n];
      e().params.param[size_t(68 + n)] = xs[n] != 0 ? 2 : 0;
    }
    // Loads the SYS_QB pictures added above, which decide which buttons exist before the look and
    // layout are set up.
    load_interface_pictures(e());
    init_button_look(e());
    select_window_layout(e(), kLayoutStandard);
    // Window shown, play state 1 and a read line form the baseline where skip and the save screen
    // take the hover and button 11 stays hidden.
    sv(e(), kWindowShown) = 1;
    sv(e(), kPlayState) = 1;
    sv(e(), kLineRead) = 1;
  }
  // The centre of button n's place on the screen.
  int hit(int bx) { return button_at(e(), kWinX + bx + kButtonW / 2, kWinY + 2 + kButtonH / 2); }
  // Puts the mouse one pixel right of and below button bx's top-left corner (its top is at y 2),
  // inside the button, and recomputes the hover.
  void hover_at(int bx) {
    e().input.mouse_x = kWinX + bx + 1;
    e().input.mouse_y = kWinY + 3;
    update_button_hover(e());
  }
  // Each diagnostic mentioning "SSE04" is counted as one play of the hover sound.
  int hover_sounds() {
    return int(std::count_if(
        e().diagnostics.entries().begin(), e().diagnostics.entries().end(),
        [](const Diagnostic& d) { return d.message.find("SSE04") != std::string::npos; }));
  }
};

TEST_F(ButtonBarTest, AButtonNeedsItsPictureAndAPlace) {
  struct Case {
    int n;
    bool shown;
  };
  // Button 2 has neither picture nor place, button 4 a picture and no place, and 16 lies outside
  // the eleven buttons SetUp configures.
  const Case cases[] = {{1, true}, {2, false}, {3, true}, {4, false}, {7, true}, {16, false}};
  for (const Case& c : cases) EXPECT_EQ(button_shown(e(), c.n), c.shown) << c.n;
  // The buttons array is zero-based, so buttons[3] is button 4: its picture alone makes it Normal,
  // while button 2 without one is Absent.
  EXPECT_EQ(e().window.buttons[3].state, kButtonNormal);  // button 4 exists all the same
  EXPECT_EQ(e().window.buttons[1].state, kButtonAbsent);
}

TEST_F(ButtonBarTest, ThePlayStateHidesTheTitleButtonAndTheSavingButtons) {
  EXPECT_FALSE(button_shown(e(), 11));  // S1 = 1
  sv(e(), kPlayState) = 2;
  EXPECT_TRUE(button_shown(e(), 11));
  EXPECT_FALSE(button_shown(e(), 5));
  EXPECT_FALSE(button_shown(e(), 7));
  // Parameter 92 switches the saving buttons from hidden to dimmed while the play state is 2.
  e().params.param[92] = 2;  // dimmed instead of hidden
  EXPECT_TRUE(button_shown(e(), 7));
  EXPECT_TRUE(button_dimmed(e(), 7));
  // hit(40) aims at button 7's centre; shown but dimmed, it still answers 0.
  EXPECT_EQ(hit(40), 0) << "a dimmed saving button takes no hover";
}

TEST_F(ButtonBarTest, HitTestsFindTheButtonUnderTheMouse) {
  struct Case {
    int x, y, button;
  };
  // Button 1 covers x kWinX + 2 to kWinX + 13 and y kWinY + 2 to kWinY + 11; (kWinX + 20, kWinY +
  // 11) is the bottom row of button 3.
  const Case cases[] = {
      {kWinX + 2, kWinY + 2, 1},                                // top-left corner
      {kWinX + 2 + kButtonW - 1, kWinY + 2 + kButtonH - 1, 1},  // bottom-right corner
      {kWinX + 2 + kButtonW, kWinY + 2, 0},                     // just right of it
      {kWinX + 1, kWinY + 2, 0},                                // just left
      {kWinX + 20, kWinY + 11, 3},
      {kWinX + 40, kWinY + 5, 7},
      {kWinX, kWinY, 0},  // where button 4's place would be at (0, 0)
  };
  for (const Case& c : cases) EXPECT_EQ(button_at(e(), c.x, c.y), c.button) << c.x << "," << c.y;
}

TEST_F(ButtonBarTest, PositionsRelativeToTheScreen) {
  // Parameter 52 set to 1 reads places as screen coordinates, so button 1 sits at (2, 2) and its
  // window-relative spot no longer hits.
  e().params.param[52] = 1;
  EXPECT_EQ(button_at(e(), 2, 2), 1);
  EXPECT_EQ(button_at(e(), kWinX + 2, kWinY + 2), 0);
}

TEST_F(ButtonBarTest, TheHoverIsRefusedWhereTheActionCouldNotRun) {
  struct Case {
    const char* what;
    int restriction, play, line_read, skip_rule, forced_auto;
    int bx, expected;
  };
  // Offsets 2, 40 and 20 aim at buttons 1 (skip), 7 (save screen) and 3 (backlog); unread text
  // refuses skip unless the skip rule is 2, and restriction 2 refuses saving where 1 does not.
  const Case cases[] = {
      {"skip on read text", 0, 1, 1, 0, 0, 2, 1},
      {"skip on unread text", 0, 1, 0, 0, 0, 2, 0},
      {"skip on unread text, rule 2", 0, 1, 0, 2, 0, 2, 1},
      {"save screen", 0, 1, 1, 0, 0, 40, 7},
      {"save screen, restriction 1", 1, 1, 1, 0, 0, 40, 7},
      {"save screen, restriction 2", 2, 1, 1, 0, 0, 40, 0},
      {"save screen outside a game", 0, 0, 1, 0, 0, 40, 0},
      {"backlog while forced auto", 0, 1, 1, 0, 5, 20, 0},
  };
  // Every case writes all five values, so none inherits state from the case before it.
  for (const Case& c : cases) {
    sv(e(), kSaveRestriction) = c.restriction;
    sv(e(), kPlayState) = c.play;
    sv(e(), kLineRead) = c.line_read;
    e().vars.g[kSkipRule] = c.skip_rule;
    sv(e(), kForcedAuto) = c.forced_auto;
    EXPECT_EQ(hit(c.bx), c.expected) << c.what;
    // A button that refuses the hover is still there under the pointer, drawn dimmed.
    const int n = c.bx == 2 ? 1 : c.bx == 20 ? 3 : 7;
    EXPECT_EQ(button_under(e(), kWinX + c.bx + 1, kWinY + 3), n) << c.what;
    EXPECT_EQ(button_dimmed(e(), n), c.expected == 0) << c.what;
  }
}

TEST_F(ButtonBarTest, SkipAndAutoMakeTheirButtonsActive) {
  e().modes.skip_mode = 1;
  e().modes.auto_mode = 2;
  hover_at(20);
  // Skip and auto mark buttons 1 and 4 pressed from the modes alone, even button 4 with no place.
  EXPECT_EQ(e().window.buttons[0].state, kButtonPressed);
  EXPECT_EQ(e().window.buttons[3].state, kButtonPressed);
  EXPECT_EQ(e().window.buttons[2].state, kButtonHover);
  EXPECT_EQ(e().window.buttons[6].state, kButtonNormal);
  e().modes.skip_mode = 0;
  // Clearing skip shows only after the states are refreshed.
  refresh_button_states(e());
  EXPECT_EQ(e().window.buttons[0].state, kButtonNormal);
}

TEST_F(ButtonBarTest, ANewlyHoveredButtonPlaysTheHoverSoundOnce) {
  for (int p = 209; p <= 213; ++p) e().params.param[size_t(p)] = 200;  // volumes up
  init_sound(e(), e().sound);
  hover_at(20);
  EXPECT_EQ(e().window.hovered, 3);
  EXPECT_EQ(hover_sounds(), 1);
  hover_at(40);
  EXPECT_EQ(e().window.hovered, 7);
  EXPECT_EQ(hover_sounds(), 2);
  // x offset 41 is still inside button 7 (40 to 51), so the hovered button does not change.
  hover_at(41);
  EXPECT_EQ(hover_sounds(), 2) << "staying on a button plays nothing";
  // Offset 150 is past the last placed button, which ends at 112, so nothing is hovered and
  // leaving plays no sound.
  hover_at(150);
  EXPECT_EQ(e().window.hovered, 0);
  EXPECT_EQ(hover_sounds(), 2);
}

TEST_F(ButtonBarTest, NoHoverWhileTheWindowIsHiddenOrAScreenIsOpen) {
  e().modes.overlay = kOverlayConfig;
  hover_at(20);
  EXPECT_EQ(e().window.hovered, 0);
  e().modes.overlay = kOverlayNone;
  sv(e(), kWindowShown) = 0;
  hover_at(20);
  EXPECT_EQ(e().window.hovered, 0);
}

// The hovered button's zoom rises by 10 a step up to zoom_max, while button 3, no longer hovered,
// falls from 25 to 5 over the next four steps.
TEST_F(ButtonBarTest, TheHoveredButtonZoomsInAndTheOthersOut) {
  e().window.look.zoom_max = 25;
  hover_at(20);
  std::vector<int> zoom3, zoom7;
  for (int frame = 0; frame < 4; ++frame) {
    step_button_zoom(e());
    zoom3.push_back(e().window.buttons[2].zoom);
  }
  hover_at(40);
  for (int frame = 0; frame < 4; ++frame) {
    step_button_zoom(e());
    zoom7.push_back(e().window.buttons[6].zoom);
  }
  EXPECT_EQ(zoom3, (std::vector<int>{10, 20, 25, 25}));
  EXPECT_EQ(zoom7, (std::vector<int>{10, 20, 25, 25}));
  EXPECT_EQ(e().window.buttons[2].zoom, 5);
}

TEST_F(ButtonBarTest, PressesReachTheBarOnlyWhenNothingElseHoldsThem) {
  // This point lies inside button 3 (x 20 to 31, y 2 to 11 from the window).
  e().input.mouse_x = kWinX + 22;
  e().input.mouse_y = kWinY + 4;
  struct Case {
    const char* what;
    // A plain function pointer works because the lambdas capture nothing.
    void (*apply)(Engine&);
  };
  const Case refusals[] = {
      {"window hidden", [](Engine& e) { sv(e, kWindowShown) = 0; }},
      {"busy 1", [](Engine& e) { e.modes.busy = 1; }},
      {"backlog open", [](Engine& e) { e.modes.overlay = kOverlayBacklogScroll; }},
      {"effect holds the script", [](Engine& e) { e.modes.object_mode = 1; }},
      {"confirmation", [](Engine& e) { e.modes.confirmation_open = 1; }},
      {"gallery", [](Engine& e) { e.modes.scene = kSceneGallery; }},
  };
  // Each refusal is undone by restoring the modes and S14, so the cases stay independent and the
  // last press runs from SetUp's state.
  for (const Case& c : refusals) {
    const Modes modes = e().modes;
    const int32_t shown = s(kWindowShown);
    c.apply(e());
    EXPECT_EQ(press_button(e()), 0) << c.what;
    e().modes = modes;
    sv(e(), kWindowShown) = shown;
  }
  // Busy 1 refuses the press above, while busy 2 lets it through.
  e().modes.busy = 2;  // a transition a click may cut short does not hold the bar
  EXPECT_EQ(press_button(e()), 3);
  EXPECT_EQ(e().window.buttons[2].state, kButtonPressed);
}

}  // namespace
}  // namespace zefr::window_test
