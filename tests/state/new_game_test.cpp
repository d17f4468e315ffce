// New-game initialisation: per-game variables cleared, system values set from the game's
// parameters, display defaults and the window opacity.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "state/new_game.h"
#include "state/system_values.h"

namespace zefr {
namespace {

// Each test gets a headless backend and a fresh Engine with an 800 x 600 screen. The Engine is
// built from *kit_, and kit_ is declared first, so it is destroyed after engine_.
class NewGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    kit_ = std::make_unique<Kit>(make_headless_backend({}, error));
    engine_ = std::make_unique<Engine>(*kit_);
    engine_->params.screen_width = 800;
    engine_->params.screen_height = 600;
  }
  Engine& engine() { return *engine_; }
  // Reads entry n of the s bank, the system values that start_new_game and reset_display_defaults
  // fill.
  int32_t s(int n) { return engine_->vars.s[size_t(n)]; }
  // Copies count system values starting at first, for comparing whole vectors.
  std::vector<int32_t> s_range(int first, int count) {
    return {engine_->vars.s.begin() + first, engine_->vars.s.begin() + first + count};
  }

  std::unique_ptr<Kit> kit_;
  std::unique_ptr<Engine> engine_;
};

TEST_F(NewGameTest, ClearsPerGameVariablesAndKeepsThePlayers) {
  Vars& v = engine().vars;
  // One entry in each bank is set first, so the test sees which banks start_new_game clears and
  // which it keeps.
  v.v[3] = 7;
  v.b[19999] = 1;
  v.b[20000] = 2;  // belongs to the player
  v.dr[5] = 9;
  v.s[500] = 4;
  v.l[10] = 3;
  v.g[10] = 11;
  set_bit(v.e, 3, true);
  set_bit(v.f, 3, true);
  engine().run.message = "text";
  start_new_game(engine());
  EXPECT_EQ(v.v[3], 0);
  // b[19999] is cleared while b[20000] survives, so the per-game part of b ends at 19999.
  EXPECT_EQ(v.b[19999], 0);
  EXPECT_EQ(v.dr[5], 0);
  EXPECT_EQ(v.s[500], 0);
  EXPECT_EQ(v.l[10], 0);
  EXPECT_FALSE(test_bit(v.f, 3));
  EXPECT_TRUE(engine().run.message.empty());
  EXPECT_EQ(v.b[20000], 2);
  EXPECT_EQ(v.g[10], 11);
  EXPECT_TRUE(test_bit(v.e, 3));
}

TEST_F(NewGameTest, TextColoursComeFromTheFileWithAlpha) {
  auto& p = engine().params.param;
  // Parameters 183 to 190 hold the text colours; start_new_game adds full alpha, so 0x102030 + i
  // becomes 0xFF102030 + i.
  for (int i = 0; i < kTextColourCount; ++i) p[size_t(183 + i)] = 0x102030 + i;
  start_new_game(engine());
  for (int i = 0; i < kTextColourCount; ++i) {
    EXPECT_EQ(uint32_t(s(kSvTextColours + i)), 0xFF102030u + uint32_t(i)) << i;
  }
}

TEST_F(NewGameTest, TextColoursAllZeroGiveTheDefaultSet) {
  engine().params.param[184] = 0x123456;  // only the first colour decides
  start_new_game(engine());
  // With parameter 183 zero this fixed set of eight colours is used, each with full alpha.
  const std::vector<int32_t> expected = {
      int32_t(0xFFFFFFFF), int32_t(0xFFC0C0C0), int32_t(0xFFFFFFFF), int32_t(0xFFFFFF00),
      int32_t(0xFFFFFFFF), int32_t(0xFFFFFF00), int32_t(0xFFFFFFFF), int32_t(0xFFFFFF00)};
  EXPECT_EQ(s_range(kSvTextColours, kTextColourCount), expected);
}

TEST_F(NewGameTest, SystemValuesFromSettingsArchivesGeometryAndTheDisplay) {
  engine().settings.names_differ = true;
  engine().archives.append[0].present = true;  // zr_apnd1.zfr
  engine().archives.append[8].present = true;  // zr_apnd9.zfr
  // Parameters taken in this order land in twelve consecutive system values from
  // kSvWindowGeometry; they hold 100 to 111 so that a misplaced one shows.
  const std::vector<int> geometry = {23, 24, 27, 28, 25, 26, 19, 20, 17, 18, 45, 46};
  for (size_t i = 0; i < geometry.size(); ++i) {
    engine().params.param[size_t(geometry[i])] = 100 + int32_t(i);
  }
  engine().vars.s[kSvClearedAtNewGame] = 5;
  engine().timing.refresh_rate_raw = 144;
  start_new_game(engine());
  EXPECT_EQ(s(kSvNamesDiffer), 1);
  EXPECT_EQ(s(kSvRefreshRate), 144) << "the rate as reported outlives the cleared bank";
  // append[0] sets entry 1 and append[8] sets entry 9, so entry 0 of the ten stays 0.
  EXPECT_EQ(s_range(kSvAppendPresent, 10), (std::vector<int32_t>{0, 1, 0, 0, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(s_range(kSvWindowGeometry, 12),
            (std::vector<int32_t>{100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111}));
  EXPECT_EQ(s(kSvClearedAtNewGame), 0);
}

TEST_F(NewGameTest, LinkedVariablesMirrorTheScenarioOptions) {
  // Entry i copies g[86 + i]: V5 gets g[86] = 2 and D2 gets g[88] = 3. Entry 1, holding 0, copies
  // nothing, and 60000 is reported instead of written.
  engine().params.linked_variable = {5, 0, 51002, 60000};  // V5, none, D2, not a variable
  engine().vars.g = {};
  engine().vars.g[86] = 2;
  engine().vars.g[88] = 3;
  engine().vars.g[89] = 1;
  start_new_game(engine());
  EXPECT_EQ(engine().vars.v[5], 2);
  EXPECT_EQ(engine().vars.dr[2], 3);
  ASSERT_EQ(engine().diagnostics.entries().size(), 1u);  // 60000 is reported, nothing else
}

TEST_F(NewGameTest, BacklogIsClearedThroughItsOwner) {
  int cleared = 0;
  // The hook counts its calls, so both a second clear and a missing one fail.
  engine().hooks.clear_backlog = [&cleared] { ++cleared; };
  start_new_game(engine());
  EXPECT_EQ(cleared, 1);
}

struct LineUpCase {
  int32_t width;
  std::vector<int32_t> x;  // S70..S84
};

class LineUpTest : public NewGameTest, public ::testing::WithParamInterface<LineUpCase> {};

TEST_P(LineUpTest, ComputedFromTheScreenWidth) {
  engine().params.screen_width = GetParam().width;
  // A non-zero sprite Y shows that reset_display_defaults zeroes all fifteen.
  engine().vars.s[kSvSpriteY + 3] = 44;
  reset_display_defaults(engine());
  EXPECT_EQ(s_range(kSvSpriteX, kSpriteLineUpCount), GetParam().x);
  EXPECT_EQ(s_range(kSvSpriteY, kSpriteLineUpCount), std::vector<int32_t>(15, 0));
}

// Width 800 has its own table. Any other width centres on W / 2 and uses fixed offsets: ±200 for
// two sprites, ±320 for three, ±150 and ±450 for four, and 0, ±250 and ±500 for five. At 801 the
// centre is 400, giving 200 and 600.
INSTANTIATE_TEST_SUITE_P(
    Widths, LineUpTest,
    ::testing::Values(
        // Two sprites at 250 and 550 on an 800-pixel screen.
        LineUpCase{800,
                   {400, 250, 550, 150, 400, 650, 150, 300, 500, 650, 100, 250, 400, 550, 700}},
        // ... and at 312 and 712 on a 1024-pixel one.
        LineUpCase{1024,
                   {512, 312, 712, 192, 512, 832, 62, 362, 662, 962, 12, 262, 512, 762, 1012}},
        LineUpCase{1280,
                   {640, 440, 840, 320, 640, 960, 190, 490, 790, 1090, 140, 390, 640, 890, 1140}},
        LineUpCase{801,
                   {400, 200, 600, 80, 400, 720, -50, 250, 550, 850, -100, 150, 400, 650, 900}}));

TEST_F(NewGameTest, LineUpFromTheFileWhenItGivesOne) {
  auto& p = engine().params.param;
  p[kParamLineUpSource] = 1;
  // With source 1 the X values are these parameters themselves, not the table computed from the
  // width.
  for (int i = 0; i < kSpriteLineUpCount; ++i) p[size_t(kParamLineUpCentre1 + i)] = 10 * i;
  reset_display_defaults(engine());
  for (int i = 0; i < kSpriteLineUpCount; ++i) EXPECT_EQ(s(kSvSpriteX + i), 10 * i);
}

TEST_F(NewGameTest, SpriteSlotDefaults) {
  // Filling the bank with -1 shows which entries the reset writes and which it leaves alone.
  engine().vars.s.fill(-1);
  reset_display_defaults(engine());
  for (int k = 0; k < kSpriteSlots; ++k) {
    EXPECT_EQ(s(170 + k), 255);
    EXPECT_EQ(s(95 + k), 0xFF00);
    EXPECT_EQ(s(100 + k), 0);
    EXPECT_EQ(s(105 + k), 0);
  }
  EXPECT_EQ(s(94), -1);  // neighbours untouched
  EXPECT_EQ(s(110), -1);
  EXPECT_EQ(s(175), -1);
}

struct OpacityCase {
  const char* name;
  bool opacity_control;  // the configuration screen has an opacity slider
  int table_entry;       // what the system definitions' table gives; -1 no table
  int32_t g67;
  int32_t expected;
};

class OpacityTest : public NewGameTest, public ::testing::WithParamInterface<OpacityCase> {};

TEST_P(OpacityTest, FromThePlayerSettings) {
  const OpacityCase& c = GetParam();
  engine().params.rect[29].valid = c.opacity_control;
  int asked = -1;
  engine().hooks.window_opacity_entry = [&](int value) {
    asked = value;
    return c.table_entry;
  };
  engine().vars.g[67] = c.g67;
  refresh_window_opacity(engine());
  EXPECT_EQ(engine().settings.window_opacity, c.expected);
  if (c.opacity_control) EXPECT_EQ(asked, c.g67);
}

// Without the slider, g[67] works as on or off: non-zero gives 255 and zero gives 180. With the
// slider, g[67] goes to the window_opacity_entry hook. A result of -1 keeps g[67] itself, 140
// here, while a table result such as 200 replaces it.
INSTANTIATE_TEST_SUITE_P(Choices, OpacityTest,
                         ::testing::Values(OpacityCase{"NoChoiceOn", false, -1, 1, 255},
                                           OpacityCase{"NoChoiceOff", false, -1, 0, 180},
                                           OpacityCase{"ChoiceValue", true, -1, 140, 140},
                                           OpacityCase{"ChoiceTable", true, 200, 3, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zefr
