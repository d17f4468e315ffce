/*
 * Tests transitions started by set_background with a transition number, each test going from a
 * blue BG2 frame to a red colour literal. Frames are advanced by compose() or run to the end by
 * frames_until_done(). The tests check how many frames each kind lasts, how the frame mixes the
 * before and after pictures, the busy and yield flags, skipping, holding and clicking, and the
 * wipes built on a rule mask. The last test checks the mask pictures that make_mask_picture
 * generates.
 */
#include <gtest/gtest.h>

#include "graphics/masks.h"
#include "layers_fixture.h"

namespace zefr::graphics_test {
namespace {

class Transitions : public LayersTest {
 protected:
  // Blue screen composed, then a red one behind transition `trans`.
  void change_with(int trans) {
    // -1 shows BG2 at once, and composing puts it on the frame so it becomes the before picture.
    set_background(e(), "BG2", -1, false);
    compose();
    // SF00 is a colour literal: each digit times 16 gives (240, 0, 0).
    set_background(e(), "SF00", trans, false);
  }
};

TEST_F(Transitions, FadeLengthsFollowTheirStepAndTheSkippedFrames) {
  struct Case {
    int trans, frame_skip, frames;
  };
  // Fades 1, 2 and 3 step alpha by 32, 16 and 4, rounding up: 255 / 4 = 63.75 gives 64. With two
  // frames skipped, 8 / 3 rounds up to 3. Timed kinds divide by 17 ms a frame: 1000 / 17 = 58.8
  // gives 59 and 100 / 17 = 5.9 gives 6.
  const Case cases[] = {
      {1, 0, 8},                            // 255 / 32
      {2, 0, 16},   {3, 0, 64}, {1, 2, 3},  // three frames' worth each time
      {137, 0, 59},                         // 1000 ms at 17 a frame
      {128, 0, 6},                          // 100 ms
  };
  for (const Case& c : cases) {
    change_with(c.trans);
    // A running fade sets busy to 2, and the finished one clears it and frees the before picture.
    EXPECT_EQ(e().modes.busy, 2);
    e().timing.frame_skip = c.frame_skip;
    EXPECT_EQ(frames_until_done(), c.frames) << "transition " << c.trans;
    EXPECT_EQ(e().modes.busy, 0);
    EXPECT_EQ(e().layers.transition.before, -1);
    // Reset so the next case starts without skipping.
    e().timing.frame_skip = 0;
  }
}

TEST_F(Transitions, FadeShowsTheBeforePictureWithFallingAlpha) {
  change_with(2);
  // Step 16 from 255 gives 239, and seven more frames give 239 - 112 = 127.
  compose();  // alpha 239
  const Pixel early = frame().at(10, 10);
  for (int i = 0; i < 7; ++i) compose();  // alpha 127
  const Pixel mid = frame().at(10, 10);
  EXPECT_GT(early.b, mid.b);
  EXPECT_LT(early.r, mid.r);
  // About half the blue: 200 * 127 / 255 is about 99.6.
  EXPECT_NEAR(mid.b, 100, 2);
  frames_until_done();
  compose();
  EXPECT_EQ(frame().at(10, 10), rgb(240, 0, 0));
}

TEST_F(Transitions, NoTransitionWhileSkippingUnlessHeld) {
  e().modes.skip_mode = 1;
  change_with(1);
  EXPECT_FALSE(transition_running(e()));
  // While skipping, the change is made at once with nothing left busy.
  EXPECT_EQ(e().modes.busy, 0);
  e().vars.s[3] = 1;  // held: runs even while skipping, and a click cannot cut it
  change_with(1);
  EXPECT_TRUE(transition_running(e()));
  // A held transition marks busy 1, not the 2 that an ordinary fade sets.
  EXPECT_EQ(e().modes.busy, 1);
  cut_transition_short(e());
  EXPECT_TRUE(transition_running(e()));
}

TEST_F(Transitions, ClickCutsTransitionShortAndMarksIt) {
  change_with(3);
  compose();
  cut_transition_short(e());
  EXPECT_FALSE(transition_running(e()));
  // S19 records that the transition was cut short.
  EXPECT_EQ(e().vars.s[19], 1);
  EXPECT_EQ(e().modes.busy, 0);
  compose();
  EXPECT_EQ(frame().at(0, 0), rgb(240, 0, 0));
  change_with(3);
  EXPECT_EQ(e().vars.s[19], 0);  // cleared when one starts
}

TEST_F(Transitions, ZeroAndFourDrawNothingButFourEndsTheFrame) {
  change_with(0);
  EXPECT_FALSE(transition_running(e()));
  // Only kind 4 asks the frame to yield, and neither kind runs.
  EXPECT_EQ(e().modes.yield_request, 0);
  change_with(4);
  EXPECT_FALSE(transition_running(e()));
  EXPECT_EQ(e().modes.yield_request, 1);
}

TEST_F(Transitions, StripWipeSpeedSelectorAndReset) {
  struct Case {
    int speed, frames;
  };
  // The wipe ends once v passes 34: v = n needs 35 frames, 3n needs 12 (36) and n / 2 needs 70
  // (35). S11 is reset to 0 after every run.
  const Case cases[] = {{0, 35}, {1, 12}, {2, 70}};  // v = n, 3n, n / 2 past 2 + 32
  for (const Case& c : cases) {
    change_with(11);
    e().vars.s[11] = c.speed;
    EXPECT_EQ(frames_until_done(), c.frames) << "S11 = " << c.speed;
    EXPECT_EQ(e().vars.s[11], 0);
  }
}

TEST_F(Transitions, StripWipeShrinksColumnsFromTheirLeftEdge) {
  change_with(11);
  for (int i = 0; i < 8; ++i) compose();  // v = 8: column 0 shows 24 pixels, column 1 25
  // Columns are 32 pixels wide. In column 0 the blue before picture reaches x = 23, and in column
  // 1 its edge lies one pixel further along.
  EXPECT_EQ(frame().at(23, 5), rgb(0, 0, 200));
  EXPECT_EQ(frame().at(24, 5), rgb(240, 0, 0));
  EXPECT_EQ(frame().at(32 + 24, 5), rgb(0, 0, 200));
  EXPECT_EQ(frame().at(32 + 25, 5), rgb(240, 0, 0));
}

TEST_F(Transitions, CircleWipesOpenAndClose) {
  change_with(17);  // outside a circle of radius 20, then 40 > 38 ends it
  compose();
  EXPECT_EQ(frame().at(kW / 2, kH / 2), rgb(240, 0, 0));
  EXPECT_EQ(frame().at(0, 0), rgb(0, 0, 200));
  // The radius steps by 20 a frame, so the second frame's 40 passes 38 and ends the wipe.
  EXPECT_EQ(frames_until_done(), 1);
  change_with(18);  // inside a circle of radius 38 - 20
  compose();
  EXPECT_EQ(frame().at(kW / 2, kH / 2), rgb(0, 0, 200));
  EXPECT_EQ(frame().at(0, 0), rgb(240, 0, 0));
}

TEST_F(Transitions, NumbersWithoutDrawingEndAtOnce) {
  for (int trans : {25, 50, 125, 126}) {
    change_with(trans);
    EXPECT_EQ(frames_until_done(), 1) << trans;
  }
}

TEST_F(Transitions, RuleWipeWithMaskPicture) {
  set_mask_picture(e(), "RULE");
  // A mask rule is made from RULE, and the empty name frees it again.
  EXPECT_GE(e().layers.transition.mask_rule, 0);
  change_with(5);
  // The threshold rises by 16 a frame, so 8 frames reach 128 and 8 more pass 255.
  for (int i = 0; i < 8; ++i) compose();  // threshold 128
  // The rule is a grey ramp across: the before picture stays on one side.
  EXPECT_NE(frame().at(2, 10), frame().at(kW - 2, 10));
  EXPECT_EQ(frames_until_done(), 8);
  set_mask_picture(e(), "");
  EXPECT_EQ(e().layers.transition.mask_rule, -1);
}

TEST_F(Transitions, PictureFadeRunsOverItsStartValue) {
  set_background(e(), "BG2", -1, false);
  compose();
  picture_fade(e(), 170, "RULE");
  // A picture fade runs as kind 126, starting from the given value 170.
  EXPECT_EQ(e().layers.transition.kind, 126);
  EXPECT_EQ(frames_until_done(), 11);  // 170 / 17 + 1
  e().modes.skip_mode = 1;
  picture_fade(e(), 170, "RULE");
  // Skipping suppresses the picture fade as well.
  EXPECT_FALSE(transition_running(e()));
}

TEST_F(Transitions, GeneratedWipeMakesAndFreesItsMask) {
  change_with(15);
  EXPECT_GE(e().layers.transition.generated_rule, 0);
  // The generated mask and its rule are freed when the wipe ends.
  EXPECT_EQ(frames_until_done(), 32);  // 255 / 8
  EXPECT_EQ(e().layers.transition.generated_rule, -1);
  EXPECT_TRUE(e().layers.transition.generated.empty());
}

TEST_F(Transitions, AWipeStartedOverTheSameMaskKeepsItsRule) {
  struct Case {
    int trans;
    bool kept;  // the mask comes out the same, so its rule is not made again
  };
  // Masks 15 and 23 are generated the same each time, so restarting over a live one keeps its
  // rule. Random blocks differ, so a new rule is made.
  const Case cases[] = {{15, true}, {23, true}, {19, false}};  // 19: random blocks
  for (const Case& c : cases) {
    change_with(c.trans);
    const int rule = e().layers.transition.generated_rule;
    const Image mask = e().layers.transition.generated;
    ASSERT_GE(rule, 0);
    change_with(c.trans);
    EXPECT_EQ(e().layers.transition.generated_rule == rule, c.kept) << "transition " << c.trans;
    EXPECT_EQ(e().layers.transition.generated.pixels == mask.pixels, c.kept);
    // Whichever rule is used, its drawable must exist.
    EXPECT_NE(e().kit.drawable(e().layers.transition.generated_rule), nullptr);
    frames_until_done();
    EXPECT_EQ(e().layers.transition.generated_rule, -1);
  }
}

TEST_F(Transitions, OpenSystemMenuEndsTheTransition) {
  change_with(3);
  e().modes.system_menu_state = kSystemMenuOpen;
  // An open system menu ends the transition within one frame.
  EXPECT_EQ(frames_until_done(), 1);
}

class MaskPictures : public LayersTest {};

TEST_F(MaskPictures, SweepsBandsAndDiagonal) {
  const Image rows = gfx::make_mask_picture(e(), 0, kW, kH);
  EXPECT_EQ(rows.at(0, 0).b, 0);
  EXPECT_EQ(rows.at(0, kH - 1).b, 0);
  // Bands run from 0 at both the top and the bottom rows, so rows 2 and kH - 3 get the same 2 *
  // 255 / kH.
  EXPECT_EQ(rows.at(5, 2).b, 2 * 255 / kH);
  EXPECT_EQ(rows.at(5, kH - 3).b, 2 * 255 / kH);
  const Image bands = gfx::make_mask_picture(e(), 9, kW, kH);
  // Type 9 ramps across the width: column 32 gets 32 * 255 / kW.
  EXPECT_EQ(bands.at(32, 7).b, 32 * 255 / kW);
  const Image diagonal = gfx::make_mask_picture(e(), 8, kW, kH);
  EXPECT_EQ(diagonal.at(0, 0).b, 0);
  EXPECT_EQ(diagonal.at(45, 5).b, 127);  // square (1, 0)
  EXPECT_EQ(diagonal.at(5, 45).b, 0);    // rows of squares stop at W / 40
  const Image blocks = gfx::make_mask_picture(e(), 3, kW, kH);
  // Blocks span at least four pixels, so (0, 0) and (3, 3) match.
  EXPECT_EQ(blocks.at(0, 0), blocks.at(3, 3));
  const Image odd = gfx::make_mask_picture(e(), 42, kW, kH);
  // An unknown type leaves the mask at 0.
  EXPECT_EQ(odd.at(1, 1).b, 0);
}

}  // namespace
}  // namespace zefr::graphics_test
