// The configuration screen on a headless engine: what each kind of control does to the player
// settings and when it shows lit, the slider's value at its edges and buttons, dragging,
// cancelling and applying (the system save written even when nothing changed), the reset.
#include <gtest/gtest.h>

#include <filesystem>

#include "menu_fixture.h"
#include "platform/files.h"
#include "platform/text_codec.h"
#include "system/config_screen/config_controls.h"
#include "system/config_screen/config_layout.h"
#include "system/config_screen/config_screen.h"
#include "system/config_screen/font_chooser.h"
#include "system/save/system_save.h"
#include "text/message_display.h"
#include "text/speed_positions.h"
#include "text/window_values.h"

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

// The font chooser's panel: one column of as many rows as fonts up to 16 (two columns wide
// for the header), then 16 rows in up to three columns, 48 fonts to a page.
TEST(FontChooser, LayoutAndWhatThePointerHits) {
  struct Size {
    int fonts, columns, rows, width, height, pages;
  } sizes[] = {{0, 1, 0, 400, 36, 1},    {5, 1, 5, 400, 136, 1},   {16, 1, 16, 400, 356, 1},
               {17, 2, 16, 400, 356, 1}, {40, 3, 16, 600, 356, 1}, {100, 3, 16, 600, 356, 3}};
  for (const Size& c : sizes) {
    const config::ChooserLayout l = config::chooser_layout(c.fonts);
    EXPECT_EQ(std::vector<int>({l.columns, l.rows, l.width, l.height, l.pages()}),
              std::vector<int>({c.columns, c.rows, c.width, c.height, c.pages}))
        << c.fonts;
  }
  using config::ChooserHit;
  struct Hit {
    int fonts, page, x, y;
    int32_t font, item;
  } hits[] = {
      {5, 0, 10, 30, 0, config::kNoItem},           {5, 0, 10, 110, 4, config::kNoItem},
      {5, 0, 10, 130, -1, config::kNoItem},         {5, 0, 210, 30, -1, config::kNoItem},
      {40, 0, 210, 30, 16, config::kNoItem},        {40, 0, 410, 168, 39, config::kNoItem},
      {100, 2, 10, 30, 96, config::kNoItem},        {100, 2, 10, 50, 97, config::kNoItem},
      {100, 2, 210, 30, -1, config::kNoItem},       {5, 0, 255, 10, -1, config::kBoldItem},
      {5, 0, 300, 10, -1, config::kApplyItem},      {5, 0, 360, 10, -1, config::kNoItem},
      {100, 0, 360, 10, -1, config::kPreviousItem}, {100, 0, 380, 10, -1, config::kNextItem},
  };
  for (const Hit& h : hits) {
    const ChooserHit hit = config::chooser_hit(config::chooser_layout(h.fonts), h.page, h.x, h.y);
    EXPECT_EQ(hit.font, h.font) << h.fonts << " fonts at " << h.x << "," << h.y;
    EXPECT_EQ(hit.item, h.item) << h.fonts << " fonts at " << h.x << "," << h.y;
  }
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

// CFG_OM's first option keeps controls dark under the pointer; the other two name the marks
// shown on a control while it shows lit and while it does not.
TEST_F(ConfigScreenTest, ControlOptionsFromTheSystemDefinitions) {
  Engine& e = engine();
  e.system_menus.system_lines = {"CFG_OM:3,2,1,0,0", "CFG_OM:64,1,0,0,0", "CFG_OM:10,2,0,2,7"};
  struct Case {
    int control;
    bool lights;
    int lit_mark, dark_mark;
  } cases[] = {{2, true, 0, 0},  {3, false, 0, 0}, {4, false, 0, 0}, {5, true, 0, 0},
               {64, true, 0, 0}, {10, true, 2, 7}, {11, true, 2, 7}, {12, true, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(config::lights_under_pointer(e, c.control), c.lights) << c.control;
    const config::ControlMarks marks = config::control_marks(e, c.control);
    EXPECT_EQ(marks.lit, c.lit_mark) << c.control;
    EXPECT_EQ(marks.dark, c.dark_mark) << c.control;
  }
}

// With the per-class sound layout, VOL_SET places each channel's bar, mute pair and step
// buttons, and VOL_TEST_* the test buttons; the old layout takes none of them.
TEST_F(ConfigScreenTest, SoundChannelControlsPlacedByTheSystemDefinitions) {
  Engine& e = engine();
  e.params.sound_layout = 1;
  e.system_menus.system_lines = {"VOL_BAR_SIZE:100,10",
                                 "VOL_MUTE_SIZE:20,10",
                                 "VOL_BTN_SIZE:8,8",
                                 "VOL_BTN+:110,1",
                                 "VOL_BTN-:-10,1",
                                 "VOL_TEST_SIZE:30,12",
                                 "VOL_SET:1,50,40,200,0,0,120,0,150,0",
                                 "VOL_SET:3,50,80,0,0,0,120,0,120,0",
                                 "VOL_TEST_CV:300,10,A,B,C",
                                 "VOL_TEST_BGCV:300,30",
                                 "VOL_SET:12,0,0,0,0,0,0,0,0,0"};
  place_config_controls(e);
  auto corners = [&](int n) {
    const LayoutRect& r = e.params.rect[size_t(n)];
    return std::vector<int>({r.left, r.top, r.right, r.bottom, r.valid ? 1 : 0});
  };
  const struct {
    int control;
    std::vector<int> at;
  } placed[] = {
      {241, {50, 40, 150, 50, 1}},  {252, {170, 40, 190, 50, 1}}, {253, {200, 40, 220, 50, 1}},
      {281, {160, 41, 168, 49, 1}}, {291, {40, 41, 48, 49, 1}},   {243, {50, 80, 150, 90, 1}},
      {256, {170, 80, 190, 90, 1}}, {257, {0, 0, 0, 0, 0}},       {270, {300, 10, 330, 22, 1}},
      {274, {300, 30, 330, 42, 1}}, {271, {0, 0, 0, 0, 0}},       {240, {0, 0, 0, 0, 0}}};
  for (const auto& p : placed) EXPECT_EQ(corners(p.control), p.at) << p.control;
  EXPECT_EQ(config::channel_maximum(e, 1), 200);
  EXPECT_EQ(config::channel_maximum(e, 3), 255) << "0 means the top";
  EXPECT_EQ(config::channel_maximum(e, 2), -1);
  EXPECT_EQ(config::test_voices(e), std::vector<std::string>({"A", "B", "C"}));

  // The bar, the mute pair and its single-button form, a step; the reset puts the maximum
  // levels back and clears the mutes.
  e.vars.g[72] = e.vars.g[74] = 10;
  e.vars.g[75] = 99;
  open_config_screen(e);
  click(149, 45);
  EXPECT_EQ(e.vars.g[72], 255);
  click(205, 45);
  EXPECT_EQ(e.vars.g[81], 2) << "channel 1 muted";
  click(175, 85);
  click(175, 85);
  EXPECT_EQ(e.vars.g[81], 2) << "channel 3's one button: on, then off";
  click(42, 45);
  EXPECT_EQ(e.vars.g[72], 239);
  click(140, 260);
  EXPECT_EQ(e.vars.g[72], 200);
  EXPECT_EQ(e.vars.g[74], 255);
  EXPECT_EQ(e.vars.g[75], 99) << "a channel VOL_SET does not name keeps its level";
  EXPECT_EQ(e.vars.g[81], 0);
  close_config_screen(e, true);

  for (const int n : {241, 252, 270}) e.params.rect[size_t(n)] = {};
  e.params.sound_layout = 0;
  place_config_controls(e);
  for (const int n : {241, 252, 270}) EXPECT_FALSE(e.params.rect[size_t(n)].valid) << n;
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

// VOLUME_KNOB's bar grows in whole steps, a pixel at least above 0; without a knob the slider
// reaches its ends at its edges.
TEST_F(ConfigScreenTest, VolumeBarsGrowInWholeSteps) {
  struct Case {
    int32_t value, width, step, bar;
  } cases[] = {{0, 256, 8, 0},     {1, 256, 8, 1},      {8, 256, 8, 8},   {15, 256, 8, 8},
               {255, 256, 8, 248}, {255, 280, 10, 270}, {128, 280, 0, 0}, {-5, 256, 8, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(config::volume_bar_width(c.value, c.width, c.step), c.bar)
        << c.value << "/" << c.step;
  Engine& e = engine();
  e.system_menus.system_lines = {"VOLUME_KNOB:8", "TW_SAMPLE_TYPE:1"};
  EXPECT_EQ(config::volume_bar_step(e), 8);
  EXPECT_EQ(config::text_sample_style(e), 1);
  open_config_screen(e);
  click(355, 60);
  EXPECT_EQ(e.vars.g[90], 255) << "the last pixel of a bar slider is the top";
  e.system_menus.system_lines.clear();
  EXPECT_EQ(config::text_sample_style(e), -1);
}

// With the page switch FILTER_PAGE places (89), the voice filters' controls live on a page of
// their own: they do not react on the main page, the others do not react on the voice page,
// and the switch or a right click lead back without closing the screen.
TEST_F(ConfigScreenTest, TheVoicePageHoldsTheVoiceFiltersControls) {
  Engine& e = engine();
  e.system_menus.system_lines = {"FILTER_BUTTON:20,10,0,0,30,0", "FILTER_VOLUME:100,10,0,20",
                                 "FLT00:MINA,100,200,200", "FILTER_PAGE:300,200,350,230"};
  place_config_controls(e);
  e.vars.g[45] = 1;
  e.vars.g[10] = 50;
  open_config_screen(e);
  click(105, 205);
  click(150, 225);
  EXPECT_EQ(e.vars.g[45], 1) << "the switch is not on the main page";
  EXPECT_EQ(e.vars.g[10], 50) << "nor the volume";
  struct Step {
    int x, y, buttons;
    int page;  // afterwards
    int32_t g45, g10, g61;
  } steps[] = {
      {310, 210, kMouseLeft, kCfgVoicePage, 1, 50, 0},   // the switch
      {105, 205, kMouseLeft, kCfgVoicePage, 0, 50, 0},   // filter 00 off
      {199, 225, kMouseLeft, kCfgVoicePage, 0, 255, 0},  // its volume
      {15, 15, kMouseLeft, kCfgVoicePage, 0, 255, 0},    // G61's radio is on the main page
      {310, 210, kMouseLeft, kCfgMainPage, 0, 255, 0},   // the switch leads back
      {15, 15, kMouseLeft, kCfgMainPage, 0, 255, 1},
      {310, 210, kMouseLeft, kCfgVoicePage, 0, 255, 1},
      {0, 0, kMouseRight, kCfgMainPage, 0, 255, 1},
  };
  for (const Step& st : steps) {
    click(st.x, st.y, st.buttons);
    config_screen_release(e);
    const std::string where = std::to_string(st.x) + "," + std::to_string(st.y);
    EXPECT_EQ(e.config_screen.page, st.page) << where;
    EXPECT_EQ(e.vars.g[45], st.g45) << where;
    EXPECT_EQ(e.vars.g[10], st.g10) << where;
    EXPECT_EQ(e.vars.g[61], st.g61) << where;
  }
  EXPECT_EQ(e.modes.overlay, kOverlayConfig) << "a right click on the voice page does not close";
}

// Control 30 opens the chooser over the screen, which takes the pointer: a font is chosen,
// bold switched on, and applying makes them the message font's; a right click closes the
// chooser alone, without applying.
TEST_F(ConfigScreenTest, TheFontChooserChangesTheMessageFont) {
  Engine& e = engine();
  e.message.font.installed = {"A", "B", "C"};  // a 400 x 96 panel at (0, 102)
  e.settings.font_name = "A";
  place(30, 200, 10, 260, 30);
  open_config_screen(e);
  click(210, 20);
  ASSERT_TRUE(e.config_screen.font_chooser.open);
  EXPECT_EQ(e.config_screen.font_chooser.chosen, 0) << "the font in use";
  click(15, 15);
  EXPECT_EQ(e.vars.g[61], 0) << "the screen under the chooser takes no clicks";
  click(10, 155);
  click(255, 110);
  EXPECT_EQ(e.settings.font_name, "A") << "nothing changes before applying";
  click(300, 110);
  EXPECT_FALSE(e.config_screen.font_chooser.open);
  EXPECT_EQ(e.settings.font_name, "B");
  EXPECT_EQ(e.settings.font_bold, 1);
  EXPECT_TRUE(e.message.font.bold) << "the message font made again";

  click(210, 20);
  click(10, 175);
  click(255, 110);
  click(0, 0, kMouseRight);
  EXPECT_FALSE(e.config_screen.font_chooser.open);
  EXPECT_EQ(e.modes.overlay, kOverlayConfig);
  EXPECT_EQ(e.settings.font_name, "B");
  EXPECT_EQ(e.settings.font_bold, 1);
}

// The name plate shown when a font is applied is drawn again with it, in its own colour, as a
// name shown afterwards would be.
TEST_F(ConfigScreenTest, ApplyingAFontDrawsTheNamePlateAgainWithIt) {
  Engine& e = engine();
  e.message.font.installed = {text::utf8_to_sjis_lossy("IPA明朝"),
                              text::utf8_to_sjis_lossy("IPAゴシック"), "C"};
  e.settings.font_name = e.message.font.installed[0];
  e.settings.font_size = 24;
  std::string warning, note;
  ASSERT_TRUE(choose_message_font(e, warning)) << warning;
  load_glyph_atlas(e, note);
  const std::string name = text::utf8_to_sjis_lossy("ミナ");
  const int32_t colour = 0x20C0FF;
  show_name(e, name, colour);
  name_plate_until_message(e);
  auto plate = [&e] {
    const Image* picture = e.kit.drawable(e.message.name_plate.drawable);
    return picture ? *picture : Image();
  };
  const Image before = plate();
  ASSERT_FALSE(before.empty());

  place(30, 200, 10, 260, 30);
  open_config_screen(e);
  click(210, 20);
  click(10, 155);   // the second font
  click(300, 110);  // apply
  ASSERT_EQ(e.settings.font_name, e.message.font.installed[1]);
  const Image after = plate();
  EXPECT_NE(after.pixels, before.pixels) << "the old font's glyphs are gone";
  EXPECT_EQ(e.message.name_plate.state, 2) << "shown as it was, until the next message";
  EXPECT_EQ(e.message.name_plate.name, name);

  show_name(e, name, colour);
  EXPECT_EQ(plate().pixels, after.pixels) << "the same as the name shown again in the new font";
}

TEST_F(ConfigScreenTest, AHiddenWindowIsShownAgainUnderTheScreen) {
  Engine& e = engine();
  e.modes.overlay = kOverlayWindowHidden;
  e.vars.s[winval::kWindowShown] = 0;
  open_config_screen(e);
  EXPECT_EQ(e.modes.overlay, kOverlayConfig);
  EXPECT_NE(e.vars.s[winval::kWindowShown], 0);
  close_config_screen(e, true);
  EXPECT_EQ(e.modes.overlay, kOverlayNone);
}

}  // namespace
}  // namespace zefr::menu_test
