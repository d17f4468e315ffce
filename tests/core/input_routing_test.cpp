// Input routing: key shortcuts by play state and switches, Control skipping, clicks by
// panel, position and wait, the wheel by scene and overlay.
#include "core/input_routing.h"
#include "platform/files.h"
#include "system/save/save.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/interpreter_fixture.h"
#include "system/menus/system_menus.h"

namespace zefr::testing {
namespace {

// Fixture for routing tests: after the engine is built, it puts the engine in the script scene
// with system value 1 set to 1. The cases treat that value as the play state: 1 is in a game, 0 is
// at the title, 2 is a replay.
class RoutingTest : public EngineFixture {
 protected:
  // The base SetUp must run first, because it builds the engine through start_kit and `engine()`
  // dereferences that pointer.
  void SetUp() override {
    EngineFixture::SetUp();
    engine().modes.scene = kSceneScript;
    engine().vars.s[1] = 1;  // playing
  }
  // True when `what` is an exact entry of the list of unbuilt features the engine has reported.
  // Only wheel cases with a non-empty `reached` use it.
  bool reported(std::string_view what) {
    const auto& list = engine().status.unbuilt_reported;
    return std::find(list.begin(), list.end(), what) != list.end();
  }
};

// What a key is expected to have reached: a change in the state.
using Reached = std::function<bool(const Engine&)>;

// Captures the overlay by value so the predicate can sit in the static case tables and be checked
// after the key was routed.
Reached overlay_is(int32_t overlay) {
  return [overlay](const Engine& e) { return e.modes.overlay == overlay; };
}

// Quick saves on page 10 (slots 91..100) in the game's folder.
void with_quick_saves(Engine& e) {
  // The S case checks slot 91, the first slot of this page, for the saved file.
  e.params.param[182] = 10;
  // Saving into the game folder keeps the file inside the per-test temporary directory that
  // TearDown removes.
  e.paths.save_dir = e.paths.game_dir;
}

// One key row. An empty `setup` is skipped, `code` goes to route_key_press, and `handled` is the
// expected return value.
struct KeyCase {
  std::string title;
  std::function<void(Engine&)> setup;
  int code;
  bool handled;
  Reached reached;  // empty: the key reaches nothing
};

// Rows are shared by every instantiated test, and each one runs on a fresh engine. A row without
// `reached` also requires that nothing was reported as unbuilt, so the R case passes only if
// replaying the voice reports nothing.
const KeyCase kKeyCases[] = {
    {"S quick-saves in a game", with_quick_saves, 0x1F, true,
     [](const Engine& e) { return file_exists(slot_path(e, 91)); }},
    {"S does nothing outside a game", [](Engine& e) { e.vars.s[1] = 0; }, 0x1F, false, {}},
    {"S does nothing in a replay", [](Engine& e) { e.vars.s[1] = 2; }, 0x1F, false, {}},
    {"L quick-loads at the title",
     [](Engine& e) {
       with_quick_saves(e);
       e.vars.v[5] = 7;
       // The save must succeed, or the later load would have nothing to bring back.
       ASSERT_TRUE(quick_save(e));
       // Clearing the value after saving means `v[5] == 7` afterwards can only come from the load.
       e.vars.v[5] = 0;
       // Moving to the title (play state 0) sets up the situation the L shortcut is tested in.
       e.vars.s[1] = 0;
     },
     0x26, true, [](const Engine& e) { return e.vars.v[5] == 7; }},
    {"L switched off by the game",
     [](Engine& e) { e.params.shortcut_switches[1] = 1; },
     0x26,
     false,
     {}},
    {"A toggles auto mode", {}, 0x1E, true, [](const Engine& e) { return e.modes.auto_mode != 0; }},
    {"A switched off", [](Engine& e) { e.params.shortcut_switches[2] = 1; }, 0x1E, false, {}},
    {"R replays the page's voice", {}, 0x13, true, {}},
    {"Backspace opens the backlog screen", {}, 0x0E, true, overlay_is(kOverlayBacklogFull)},
    {"Backspace outside a game", [](Engine& e) { e.vars.s[1] = 0; }, 0x0E, false, {}},
    {"W switches to the maximised display",
     {},
     0x11,
     true,
     [](const Engine& e) { return e.modes.display_mode == 2; }},
    {"W switches the maximised display back", [](Engine& e) { e.modes.display_mode = 2; }, 0x11,
     true, [](const Engine& e) { return e.modes.display_mode == 0; }},
    {"Page Up opens the rewind", {}, 0xC9, true, overlay_is(kOverlayBacklogScroll)},
    {"Page Up in a gallery is taken and does nothing",
     [](Engine& e) { e.modes.scene = kSceneGallery; },
     0xC9,
     true,
     {}},
    {"a confirmation panel takes every key",
     [](Engine& e) { e.modes.confirmation_open = 1; },
     0x1F,
     true,
     {}},
    {"the system menu takes every key",
     [](Engine& e) { e.modes.system_menu_state = kSystemMenuOpen; },
     0x26,
     true,
     {}},
    {"a key without a shortcut", {}, 0x30, false, {}},
};

// Combines the routing fixture with the KeyCase parameter.
class KeyTest : public RoutingTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTest, RoutesTheKey) {
  const KeyCase& c = GetParam();
  // Setup runs after the fixture's defaults, so it can override the play state and the modes.
  if (c.setup) c.setup(engine());
  EXPECT_EQ(route_key_press(engine(), c.code), c.handled) << c.title;
  // A key with an expected effect is judged by its predicate. A key without one must leave the
  // unbuilt-feature list empty.
  if (c.reached) {
    EXPECT_TRUE(c.reached(engine())) << c.title;
  } else {
    EXPECT_TRUE(engine().status.unbuilt_reported.empty()) << c.title;
  }
}

// Cases are named by index because gtest parameter names may only hold letters, digits and
// underscores, and the titles contain spaces.
INSTANTIATE_TEST_SUITE_P(Keys, KeyTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// Pressing code 0x1D sets skip mode to 1, and releasing the same code sets it back to 0.
TEST_F(RoutingTest, ControlSkipsWhileHeldAndItsReleaseEndsAnySkip) {
  EXPECT_TRUE(route_key_press(engine(), 0x1D));
  EXPECT_EQ(engine().modes.skip_mode, 1);
  EXPECT_TRUE(route_key_release(engine(), 0x1D));
  EXPECT_EQ(engine().modes.skip_mode, 0);

  // Skip is switched on here without any key press, so the checks below show whether a release
  // ends a skip it did not start.
  engine().modes.skip_mode = 1;  // switched on by the button bar
  // Releasing an unrelated key is not handled and leaves skip mode alone.
  EXPECT_FALSE(route_key_release(engine(), 0x1F));
  EXPECT_EQ(engine().modes.skip_mode, 1);
  // Releasing 0x9D also clears skip and is reported as handled.
  EXPECT_TRUE(route_key_release(engine(), 0x9D));
  EXPECT_EQ(engine().modes.skip_mode, 0);
}

// Drives the headless kit from an event file with a key down and a later key up. It samples skip
// mode once per frame.
TEST_F(RoutingTest, ControlHeldThroughTheKeyBuffersSkipsUntilReleased) {
  const auto events = dir_ / "events.txt";
  std::ofstream(events) << "0 keydown 0x1D\n2 keyup 0x1D\n";
  HeadlessOptions options;
  options.events_path = events.string();
  // start_kit replaces the engine, which drops the scene set by SetUp, so the scene is set again
  // on the next line.
  start_kit(options);
  engine().modes.scene = kSceneScript;
  std::vector<int> skip;
  // Each frame takes the same order: pump messages, route the frame's input, sample skip mode,
  // then present.
  for (int frame = 0; frame < 5; ++frame) {
    engine().kit.process_messages();
    route_frame_input(engine());
    skip.push_back(engine().modes.skip_mode);
    engine().kit.present();
  }
  // Trace: the key is down in frames 0 and 1, so those samples are 1. The key-up is seen from
  // frame 2 on, so the rest are 0.
  EXPECT_EQ(skip, (std::vector<int>{1, 1, 0, 0, 0}));  // released before the third frame
}

// With a confirmation panel open, a right click is consumed by the panel. The panel closes and no
// system menu opens.
TEST_F(RoutingTest, ARightClickWithAConfirmationOpenGoesToThePanel) {
  open_panel(engine(), kPanelTitle);
  ASSERT_EQ(engine().modes.confirmation_open, kPanelTitle);
  EXPECT_TRUE(route_button_press(engine(), kMouseRight));
  EXPECT_EQ(engine().modes.confirmation_open, 0) << "the panel was refused";
  EXPECT_EQ(engine().system_menus.menu, kMenuNone) << "no menu opened over it";
}

// `wait_after` is the wait kind expected after the press. Rows that keep kWaitClick show that the
// press did not end the wait.
struct ClickCase {
  std::string title;
  std::function<void(Engine&)> setup;
  int buttons;
  bool handled;
  int32_t wait_after;
};

// Every row starts from a click wait with the mouse at (100, 100). In the "right of the screen"
// row, x = 640 equals the fixture's screen width of 640, one column past the last pixel.
const ClickCase kClickCases[] = {
    {"a click ends a click wait", {}, kMouseLeft, true, kWaitNone},
    {"a click above the game screen is ignored", [](Engine& e) { e.input.mouse_y = -1; },
     kMouseLeft, false, kWaitClick},
    {"a click right of the game screen is not the text's", [](Engine& e) { e.input.mouse_x = 640; },
     kMouseLeft, false, kWaitClick},
    {"a right click at the title is not a text click", [](Engine& e) { e.vars.s[1] = 0; },
     kMouseRight, false, kWaitClick},
    {"a right click in a game opens the system menu", {}, kMouseRight, true, kWaitClick},
    {"a click while skipping only ends skipping", [](Engine& e) { e.modes.skip_mode = 1; },
     kMouseLeft, true, kWaitClick},
    {"forced auto-advance ignores clicks", [](Engine& e) { e.vars.s[20] = 1; }, kMouseLeft, false,
     kWaitClick},
    {"a held wait is not ended", [](Engine& e) { e.modes.wait_kind = kWaitHeld; }, kMouseLeft,
     false, kWaitHeld},
    {"a hidden window is shown again first",
     [](Engine& e) { e.modes.overlay = kOverlayWindowHidden; }, kMouseLeft, true, kWaitClick},
    {"a transition is cut short", [](Engine& e) { e.modes.busy = 2; }, kMouseLeft, true,
     kWaitClick},
};

class ClickTest : public RoutingTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickTest, RoutesThePress) {
  const ClickCase& c = GetParam();
  // These defaults come before the row's setup so the setup can override them.
  engine().modes.wait_kind = kWaitClick;
  engine().input.mouse_x = 100;
  engine().input.mouse_y = 100;
  if (c.setup) c.setup(engine());
  EXPECT_EQ(route_button_press(engine(), c.buttons), c.handled) << c.title;
  EXPECT_EQ(engine().modes.wait_kind, c.wait_after) << c.title;
}

INSTANTIATE_TEST_SUITE_P(Clicks, ClickTest, ::testing::ValuesIn(kClickCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// Defaulted trailing members let short rows leave out `setup` and `overlay_after`. `reached` is
// checked only when it is non-empty, and every row here leaves it empty.
struct WheelCase {
  std::string title;
  int wheel;
  int32_t scene;
  int32_t overlay;
  bool handled;
  int32_t wait_after;
  std::string reached;
  std::function<void(Engine&)> setup = {};
  int32_t overlay_after = -1;  // -1: not looked at
};

// A wheel of -1 is the direction the titles call toward the player, and 1 is away. Each row sets
// scene and overlay directly, while setup adds any further state.
const WheelCase kWheelCases[] = {
    {"toward the player advances the text", -1, kSceneScript, kOverlayNone, true, kWaitNone, ""},
    {"away from the player opens the rewind",
     1,
     kSceneScript,
     kOverlayNone,
     true,
     kWaitClick,
     "",
     {},
     kOverlayBacklogScroll},
    {"in a choice menu toward the player ends the wait", -1, kSceneChoice, kOverlayNone, true,
     kWaitNone, ""},
    {"the configuration screen takes no wheel", -1, kSceneScript, kOverlayConfig, false, kWaitClick,
     ""},
    {"a hidden window takes no wheel", 1, kSceneScript, kOverlayWindowHidden, false, kWaitClick,
     ""},
    {"the rewind takes the wheel",
     1,
     kSceneScript,
     kOverlayBacklogScroll,
     true,
     kWaitClick,
     "",
     {},
     kOverlayBacklogScroll},
    {"the battle takes no wheel", -1, kSceneBattle, kOverlayNone, false, kWaitClick, ""},
    {"the gallery takes the wheel", 1, kSceneGallery, kOverlayNone, true, kWaitClick, ""},
    {"in a click map toward the player ends the wait", -1, kSceneClickMap, kOverlayNone, true,
     kWaitNone, ""},
    {"away opens the full-screen backlog when the configuration chooses it", 1, kSceneScript,
     kOverlayNone, true, kWaitClick, "", [](Engine& e) { e.vars.g[56] = 1; }, kOverlayBacklogFull},
    {"away while the page is still typed does nothing", 1, kSceneScript, kOverlayNone, false,
     kWaitClick, "", [](Engine& e) { e.modes.text_typing = 1; }},
    {"above the game screen the wheel is not the text's", -1, kSceneScript, kOverlayNone, false,
     kWaitClick, "", [](Engine& e) { e.input.mouse_y = -3; }},
    {"a confirmation panel takes the wheel and nothing moves", -1, kSceneScript, kOverlayNone, true,
     kWaitClick, "", [](Engine& e) { e.modes.confirmation_open = 1; }},
    {"the open system menu lets the wheel through untouched", -1, kSceneScript, kOverlayNone, false,
     kWaitClick, "", [](Engine& e) { e.modes.system_menu_state = kSystemMenuOpen; }},
};

class WheelTest : public RoutingTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelTest, RoutesTheWheel) {
  const WheelCase& c = GetParam();
  engine().modes.wait_kind = kWaitClick;
  engine().modes.scene = c.scene;
  engine().modes.overlay = c.overlay;
  engine().input.mouse_x = 100;
  engine().input.mouse_y = 100;
  // The wheel value is set before the row's setup, so a setup could still change it.
  engine().input.wheel = c.wheel;
  if (c.setup) c.setup(engine());
  EXPECT_EQ(route_wheel(engine()), c.handled) << c.title;
  EXPECT_EQ(engine().modes.wait_kind, c.wait_after) << c.title;
  // An empty `reached` skips the unbuilt-feature check.
  if (!c.reached.empty()) EXPECT_TRUE(reported(c.reached)) << c.title;
  // The -1 default skips the overlay check.
  if (c.overlay_after >= 0) EXPECT_EQ(engine().modes.overlay, c.overlay_after) << c.title;
}

INSTANTIATE_TEST_SUITE_P(Wheel, WheelTest, ::testing::ValuesIn(kWheelCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// With play state 0, the wheel is not handled and the click wait stays open.
TEST_F(RoutingTest, TheWheelDoesNothingOutsideAGame) {
  engine().vars.s[1] = 0;
  engine().modes.wait_kind = kWaitClick;
  engine().input.wheel = -1;
  EXPECT_FALSE(route_wheel(engine()));
  EXPECT_EQ(engine().modes.wait_kind, kWaitClick);
}

// A focus event of 0 before the key-down keeps route_frame_input from reading the key. Skip stays
// 0, and window_active, which the fixture sets to 1, ends at 0.
TEST_F(RoutingTest, NoInputIsReadWithoutFocus) {
  const auto events = dir_ / "events.txt";
  std::ofstream(events) << "0 focus 0\n0 keydown 0x1D\n";
  HeadlessOptions options;
  options.events_path = events.string();
  start_kit(options);
  engine().kit.process_messages();
  EXPECT_FALSE(route_frame_input(engine()));
  EXPECT_EQ(engine().modes.skip_mode, 0);
  EXPECT_EQ(engine().input.window_active, 0);
}

// One frame sees two drop events: a real script file in a subfolder and a path that does not
// exist.
TEST_F(RoutingTest, ADroppedScriptFileRunsThatScript) {
  const auto file = dir_ / "sub" / "dropped.s";
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "!V2=2\n";
  const auto events = dir_ / "events.txt";
  std::ofstream(events) << "0 drop " << file.string() << "\n0 drop /no/such/file.s\n";
  HeadlessOptions options;
  options.events_path = events.string();
  start_kit(options);
  // The archive holds a DROPPED entry next to MAIN, while the file's stem is "dropped".
  put_scripts({{"MAIN", "!V1=1"}, {"DROPPED", "!V2=2"}});
  // A nonzero call level lets the test see that running the dropped script resets the call stack
  // to 0.
  engine().run.calls.level = 3;
  engine().kit.process_messages();
  EXPECT_TRUE(route_frame_input(engine()));
  // The main slot takes the file's stem as written, in lower case.
  EXPECT_EQ(engine().slots.slot[0].name, "dropped");
  EXPECT_EQ(engine().modes.scene, kSceneScript);
  EXPECT_EQ(engine().run.calls.level, 0);
  EXPECT_EQ(engine().kit.dropped_count(), 0);  // the second drop is cleared with the first
}

}  // namespace
}  // namespace zefr::testing
