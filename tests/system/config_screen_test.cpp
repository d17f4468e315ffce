// The configuration screen on a headless engine: what each kind of control does to the player
// settings and when it shows lit, the slider's value at its edges and buttons, dragging,
// cancelling and applying (the system save written even when nothing changed), the reset.
#include <gtest/gtest.h>

#include <filesystem>

#include "menu_fixture.h"
#include "platform/files.h"
#include "system/config_screen/config_controls.h"
#include "system/config_screen/config_layout.h"
#include "system/config_screen/config_screen.h"
#include "system/save/system_save.h"
#include "text/speed_positions.h"

namespace zefr::menu_test {
namespace {

using config::apply_control;
using config::control_lit;
using config::slider_value;

TEST(ConfigControls, EachKindChangesItsSettingAndShowsLit) {
  struct Case {
    const char* name;
    int control;
    int setting;
    int32_t before, after;
    bool lit;  // afterwards, with the sound field at 1
  };
  const Case cases[] = {
      {"radio, G61 on", 4, 61, 0, 1, true},
      {"radio, G65 rule 2", 13, 65, 0, 2, true},
      {"radio, G66 4", 18, 66, 1, 4, true},
      {"radio group, G87 = 2", 54, 87, 0, 2, true},
      {"radio pairs, G56 = 1", 78, 56, 0, 1, true},
      {"radio, G52 movie type 3", 236, 52, 0, 3, true},
      {"mute G96 on", 20, 96, 0, 1, true},
      {"toggle G68 off", 31, 68, 1, 0, false},
      {"bit 3 of G70 set: not lit", 35, 70, 0, 8, false},
      {"bit 3 of G70 clear: lit", 35, 70, 8, 0, true},
      {"voice filter 2 on", 169, 45, 0, 4, true},
      {"voice filter 2 off", 168, 45, 7, 3, true},
      {"channel 1 muted", 253, 81, 0, 2, true},
      {"plus on G73 at 250", 282, 73, 250, 255, false},
      {"minus on G71 at 10", 290, 71, 10, 0, false},
      {"plus on G80 at 100", 289, 80, 100, 116, false},
      {"text speed position 2", 92, 58, 0, 2, true},
      {"auto speed position 4", 99, 69, 1, 4, true},
  };
  for (const Case& c : cases) {
    Vars v;
    v.g[size_t(c.setting)] = c.before;
    EXPECT_EQ(apply_control(v, c.control), -1) << c.name;
    EXPECT_EQ(v.g[size_t(c.setting)], c.after) << c.name;
    EXPECT_EQ(control_lit(v, c.control, 0, 1), c.lit) << c.name;
  }
  Vars v;
  EXPECT_EQ(apply_control(v, 2), 2) << "display mode 2";
  EXPECT_TRUE(control_lit(v, 1, 1, 0));
  EXPECT_FALSE(control_lit(v, 0, 1, 0));
  EXPECT_TRUE(control_lit(v, 32, 0, 0)) << "the switches show lit while clear";
  EXPECT_TRUE(control_lit(v, 72, 0, 0));
  v.g[95] = 1;
  EXPECT_TRUE(control_lit(v, 19, 0, 1)) << "the mutes show lit at the sound field's value";
  EXPECT_FALSE(control_lit(v, 19, 0, 0));
  EXPECT_EQ(apply_control(v, 277), -1) << "276..279 mean nothing";
  EXPECT_EQ(config::control_range(277), nullptr);
}

TEST(ConfigControls, SliderValueAtItsEdges) {
  struct Case {
    int x, knob, value;
  };
  // A slider over 100..356 (256 wide) with a 16-pixel knob: 240 pixels of travel.
  const Case cases[] = {{100, 16, 0},   {107, 16, 0}, {108, 16, 0},  {348, 16, 255}, {355, 16, 255},
                        {228, 16, 127}, {100, 0, 0},  {355, 0, 255}, {354, 0, 253}};
  for (const Case& c : cases) EXPECT_EQ(slider_value(c.x, 100, 356, c.knob), c.value) << c.x;
}

// Controls 23 (G90 slider) at (100, 50)-(356, 70), 64 apply, 65 cancel, 66 reset, 4 (G61 on).
class ConfigScreenTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    Engine& e = engine();
    e.paths.save_dir = at("save").string();
    std::filesystem::create_directories(e.paths.save_dir);
    e.save.system_save_read = true;
    place(23, 100, 50, 356, 70);
    place(4, 10, 10, 40, 30);
    place(64, 10, 250, 60, 280);
    place(66, 130, 250, 180, 280);
    e.params.param[209] = 200;  // G90's default
  }
  void place(int n, int x1, int y1, int x2, int y2) {
    engine().params.rect[size_t(n)] = {x1, y1, x2, y2, true, 0};
  }
  void click(int x, int y, int buttons = kMouseLeft) {
    point_at(x, y);
    config_screen_hover(engine());
    config_screen_click(engine(), buttons);
  }
  bool system_save_exists() { return file_exists(system_save_path(engine())); }
};

TEST_F(ConfigScreenTest, DraggingASliderChangesItsSettingAndCancelPutsItBack) {
  Engine& e = engine();
  e.vars.g[90] = 100;
  place(65, 70, 250, 120, 280);
  open_config_screen(e);
  ASSERT_EQ(e.modes.overlay, kOverlayConfig);
  click(100, 60);
  EXPECT_EQ(e.vars.g[90], 0);
  point_at(355, 60);
  config_screen_hover(e);
  EXPECT_EQ(e.vars.g[90], 255) << "the knob follows while held";
  config_screen_release(e);
  point_at(228, 60);
  config_screen_hover(e);
  EXPECT_EQ(e.vars.g[90], 255) << "released: the pointer alone changes nothing";
  click(15, 15);
  EXPECT_EQ(e.vars.g[61], 1);
  click(0, 0, kMouseRight);  // with a cancel button: cancel
  EXPECT_EQ(e.modes.overlay, kOverlayNone);
  EXPECT_EQ(e.vars.g[90], 100);
  EXPECT_EQ(e.vars.g[61], 0);
  EXPECT_TRUE(system_save_exists());
}

TEST_F(ConfigScreenTest, ApplyKeepsTheSettingsAndWritesThemEvenUnchanged) {
  Engine& e = engine();
  e.vars.g[57] = 1;
  open_config_screen(e);
  click(15, 15);
  click(20, 260);
  EXPECT_EQ(e.modes.overlay, kOverlayNone);
  EXPECT_EQ(e.vars.g[61], 1);
  EXPECT_TRUE(system_save_exists());
  const SettingsStore store = SettingsStore::load(at("game.ini").string());
  EXPECT_EQ(store.read_int("test", "SOUND_GLOBAL", -1), 1);
  EXPECT_EQ(store.read_int("test", "MOVIE_TYPE", -1), 0);

  std::filesystem::remove(system_save_path(e));
  open_config_screen(e);
  click(0, 0, kMouseRight);  // no cancel button: a right click applies
  EXPECT_TRUE(system_save_exists());
  EXPECT_EQ(e.vars.g[61], 1);
}

TEST_F(ConfigScreenTest, ResetPutsTheGamesDefaultsBack) {
  Engine& e = engine();
  e.params.param[247] = 2;   // G66
  e.params.param[214] = 90;  // G10
  e.system_menus.system_lines = {"FLT01:MINA,10,10,77"};
  e.vars.g[90] = 5;
  e.vars.g[66] = 0;
  e.vars.g[61] = 1;
  e.vars.g[70] = 0xFF;
  e.vars.g[71] = 33;  // the channel volumes stay
  open_config_screen(e);
  click(140, 260);
  EXPECT_EQ(e.vars.g[90], 200);
  EXPECT_EQ(e.vars.g[66], 2);
  EXPECT_EQ(e.vars.g[61], 0);
  EXPECT_EQ(e.vars.g[70], 0);
  EXPECT_EQ(e.vars.g[10], 90);
  EXPECT_EQ(e.vars.g[11], 77) << "the filter's own default";
  EXPECT_EQ(e.vars.g[71], 33);
}

TEST_F(ConfigScreenTest, ADisplayModeChangeLocksTheScreenForTenFrames) {
  Engine& e = engine();
  place(0, 200, 10, 230, 30);
  place(2, 240, 10, 270, 30);
  open_config_screen(e);
  click(245, 15);
  EXPECT_EQ(e.config_screen.lockout, 10);
  click(15, 15);
  EXPECT_EQ(e.vars.g[61], 0) << "locked out";
  for (int i = 0; i < 10; ++i) config_screen_frame(e);
  click(15, 15);
  EXPECT_EQ(e.vars.g[61], 1);
}

// The scenario options come from the scripts' variables at opening and go back at closing; a
// rectangle the parameter file keeps valid at all zeros is no control.
TEST_F(ConfigScreenTest, ScenarioOptionsFollowTheirScriptVariables) {
  Engine& e = engine();
  e.params.linked_variable = {5, 0, 0, 0};  // G86 mirrors V5
  e.vars.v[5] = 2;
  e.vars.g[69] = 50;
  place(49, 10, 100, 40, 120);  // G86 = 1
  place(71, 0, 0, 0, 0);
  open_config_screen(e);
  EXPECT_EQ(e.vars.g[86], 2);
  click(0, 0);
  EXPECT_EQ(e.vars.g[69], 50) << "no slider at the empty rectangle";
  EXPECT_EQ(e.config_screen.hovered, 0);
  click(20, 110);
  click(20, 260);  // apply
  EXPECT_EQ(e.vars.v[5], 1);
}

TEST_F(ConfigScreenTest, NothingOpensOverAnotherScreen) {
  Engine& e = engine();
  e.modes.overlay = kOverlayBacklogFull;
  open_config_screen(e);
  EXPECT_EQ(e.modes.overlay, kOverlayBacklogFull);
}

// A slider's minus and plus buttons, at offsets the parameter file gives: each press steps by
// 16 within 0..255 and lights the button; a drag that starts on a button does not slide.
TEST_F(ConfigScreenTest, MinusAndPlusButtonsStepASlider) {
  Engine& e = engine();
  e.params.configuration_slider_fields = {-30, 266, 24, 0, 0, 0};  // minus at 70, plus at 366
  struct Case {
    int x;
    int32_t before, after;
  } cases[] = {{80, 10, 0}, {80, 100, 84}, {370, 250, 255}, {370, 100, 116}, {395, 100, 100}};
  open_config_screen(e);
  for (const Case& c : cases) {
    e.vars.g[90] = c.before;
    click(c.x, 55);
    EXPECT_EQ(e.vars.g[90], c.after) << c.x;
    config_screen_release(e);
  }
  click(80, 55);
  point_at(80, 60);
  config_screen_hover(e);
  EXPECT_EQ(e.config_screen.part, 1) << "the minus button stays hovered";
  EXPECT_EQ(e.vars.g[90], 84) << "held on the button: one step only";
}

// TEXT_SPD places the text-speed positions, its default position becomes G58's default, and
// the speed the text reveals at is the chosen position's value.
TEST_F(ConfigScreenTest, SpeedPositionsPlaceTheirButtonsAndGiveTheTextSpeed) {
  Engine& e = engine();
  e.system_menus.system_lines = {"TEXT_SPD:3,1,40,20,100,300,60,150,300,120,200,300,255"};
  place_config_controls(e);
  const LayoutRect& third = e.params.rect[92];
  EXPECT_TRUE(third.valid);
  EXPECT_EQ(std::vector<int>({third.left, third.top, third.right, third.bottom}),
            std::vector<int>({200, 300, 240, 320}));
  EXPECT_FALSE(e.params.rect[93].valid);
  EXPECT_EQ(e.params.param[kParamDefaultTextSpeed], 1);
  struct Case {
    int32_t setting, speed;
  } cases[] = {{0, 60}, {1, 120}, {2, 255}, {7, 255}, {-1, 60}};
  for (const Case& c : cases) {
    e.vars.g[58] = c.setting;
    EXPECT_EQ(player_text_speed(e), c.speed) << c.setting;
  }
  open_config_screen(e);
  click(160, 310);
  EXPECT_EQ(e.vars.g[58], 1);
}

// Without a text-speed slider or positions, instant text shows pages at once; with either,
// it has no say.
TEST_F(ConfigScreenTest, InstantTextWhereTheGameOffersNoTextSpeed) {
  Engine& e = engine();
  e.vars.g[58] = 100;
  e.vars.g[61] = 1;
  EXPECT_EQ(player_text_speed(e), 255);
  e.vars.g[61] = 0;
  EXPECT_EQ(player_text_speed(e), 100);
  e.vars.g[61] = 1;
  place(81, 100, 100, 356, 120);
  EXPECT_EQ(player_text_speed(e), 100);
}

// CFG_OM's first option keeps controls dark under the pointer; the others ask for marks.
TEST_F(ConfigScreenTest, ControlOptionsFromTheSystemDefinitions) {
  Engine& e = engine();
  e.system_menus.system_lines = {"CFG_OM:3,2,1,0,0", "CFG_OM:64,1,0,0,0"};
  struct Case {
    int control;
    bool lights;
  } cases[] = {{2, true}, {3, false}, {4, false}, {5, true}, {64, true}};
  for (const Case& c : cases)
    EXPECT_EQ(config::lights_under_pointer(e, c.control), c.lights) << c.control;
  EXPECT_FALSE(config::asks_for_marks(e));
  e.system_menus.system_lines.push_back("CFG_OM:10,1,0,2,0");
  EXPECT_TRUE(config::asks_for_marks(e));
}

// FLTnn places a voice filter's switch pair, volume slider and test button; a filter that
// follows it (x = -1) takes every change; equal on and off offsets make the pair one toggle.
TEST_F(ConfigScreenTest, VoiceFilterControlsPlacedByTheSystemDefinitions) {
  Engine& e = engine();
  auto& voices = e.sound.voice_table;
  voices.character_keys[0] = "MINA";
  voices.shares_with[1] = 1;  // filter 01 follows filter 00
  e.system_menus.system_lines = {"FILTER_BUTTON:20,10,0,0,30,0", "FILTER_VOLUME:100,10,0,20",
                                 "FILTER_TEST:20,10,110,20", "FLT00:MINA,100,300,200",
                                 "FLT01:MINA2,-1,0,0"};
  place_config_controls(e);
  auto corners = [&](int n) {
    const LayoutRect& r = e.params.rect[size_t(n)];
    return std::vector<int>({r.left, r.top, r.right, r.bottom, r.valid ? 1 : 0});
  };
  EXPECT_EQ(corners(164), std::vector<int>({100, 300, 120, 310, 1})) << "off";
  EXPECT_EQ(corners(165), std::vector<int>({130, 300, 150, 310, 1})) << "on";
  EXPECT_EQ(corners(100), std::vector<int>({100, 320, 200, 330, 1})) << "volume";
  EXPECT_EQ(corners(132), std::vector<int>({210, 320, 230, 330, 1})) << "test";
  EXPECT_FALSE(e.params.rect[166].valid) << "a following filter has no controls";

  e.vars.g[45] = 3;
  open_config_screen(e);
  click(105, 305);
  EXPECT_EQ(e.vars.g[45], 0) << "off, and the follower with it";
  click(135, 305);
  EXPECT_EQ(e.vars.g[45], 3);
  click(150, 325);
  EXPECT_EQ(e.vars.g[10], 127);
  EXPECT_EQ(e.vars.g[11], 127) << "the follower's volume";
  EXPECT_EQ(config::filter_test_voice(e, 0), "MINA_TEST");
  EXPECT_EQ(config::filter_test_voice(e, 2), "");
  EXPECT_EQ(config::voice_test_name(e), "MINA_TEST");
  close_config_screen(e, false);

  e.system_menus.system_lines[0] = "FILTER_BUTTON:20,10,0,0,0,0";
  e.params.rect[165] = {};
  place_config_controls(e);
  EXPECT_FALSE(e.params.rect[165].valid);
  open_config_screen(e);
  click(105, 305);
  EXPECT_EQ(e.vars.g[45], 0) << "one button: toggled off";
  click(105, 305);
  EXPECT_EQ(e.vars.g[45], 3) << "and on again";
}

}  // namespace
}  // namespace zefr::menu_test
