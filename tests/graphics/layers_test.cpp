/*
 * Tests the layers one behaviour at a time on the fixture's engine. Each test sets backgrounds,
 * line-ups, free sprites, overlays or objects through the engine calls, composes a frame, and
 * reads pixels. frame() gives game coordinates; at() gives raw back-buffer coordinates. Many tests
 * write script variables directly before the call that reads them: the line-up centres from S70,
 * the draw-order selector S50, the fade S95 and the move offset S100. The S000 background leaves
 * these frames black, so sprite colours can be read unmixed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layers_fixture.h"

namespace zefr::graphics_test {
namespace {

class Layers : public LayersTest {
 protected:
  // The sprite colour of line-up picture Sk_POSE.
  static Pixel pose(int k) { return rgb(uint8_t(50 * k), 200, uint8_t(250 - 50 * k)); }
  // Takes the names by value so that braced lists can be passed; trans defaults to -1, the value
  // every plain show in these tests uses.
  void line_up(std::vector<std::string> names, int trans = -1) { show_line_up(e(), names, trans); }
};

TEST_F(Layers, ColourBackgroundFillsTheScreenOpaque) {
  set_background(e(), "sf00", -1, false);
  compose();
  // The literal sf00 yields (240, 0, 0) at both opposite corners, so the colour covers the whole
  // game screen.
  EXPECT_EQ(frame().at(0, 0), rgb(240, 0, 0));
  EXPECT_EQ(frame().at(kW - 1, kH - 1), rgb(240, 0, 0));
  EXPECT_EQ(e().layers.background.name, "sf00");
}

TEST_F(Layers, PictureBackgroundIsDrawnAtTheDisplayOrigin) {
  e().input.display_origin_x = 4;
  e().input.display_origin_y = 2;
  set_background(e(), "BG2", -1, false);
  compose();
  // at() reads the back buffer, so with the origin at (4, 2) the picture starts there, and the
  // columns left of x 4 and the rows above y 2 stay black.
  EXPECT_EQ(at(4, 2), rgb(0, 0, 200));
  EXPECT_EQ(at(3, 2), rgb(0, 0, 0));  // letterbox margin
  EXPECT_EQ(at(4 + kW, 2).r, 0);      // right margin
  EXPECT_EQ(at(4, 1), rgb(0, 0, 0));
}

TEST_F(Layers, MissingBackgroundLeavesItEmptyAndReports) {
  set_background(e(), "BG2", -1, false);
  set_background(e(), "NOPE", -1, false);
  compose();
  // A failed load does not keep the previous picture: the blue of BG2 is gone, and the last
  // diagnostic names the missing picture.
  EXPECT_EQ(frame().at(10, 10).b, 0);  // the blue picture is gone
  EXPECT_EQ(e().diagnostics.entries().back().message, "GRA:NOPE がない");
}

TEST_F(Layers, LineUpPlacesEachSpriteAroundItsCentre) {
  set_background(e(), "S000", -1, false);
  for (int n = 1; n <= 5; ++n) {
    std::vector<std::string> names;
    // The lower-case names still find the S{k}_POSE pictures, so picture names match regardless of
    // case.
    for (int k = 0; k < n; ++k) names.push_back("s" + std::to_string(k) + "_pose");
    line_up(names);
    compose();
    // The centre table holds one run per count. For n = 3 this is (3−1)·3/2 = 3, so the centres
    // are S73..S75 = 12, 32, 52.
    const int first = (n - 1) * n / 2;
    for (int k = 0; k < n; ++k) {
      const int cx = e().vars.s[size_t(70 + first + k)];
      const SpriteSlot& slot = e().layers.sprites[size_t(k)];
      // The sprites are 6 pixels wide, so the left edge is the centre less 3. Fixture parameter
      // 204 puts the top at the y offset 8.
      EXPECT_EQ(slot.x, cx - 3) << n << " sprites, index " << k;
      EXPECT_EQ(slot.y, 8);
      EXPECT_EQ(frame().at(cx - 3, 8), pose(k)) << n << " sprites, index " << k;
      EXPECT_EQ(frame().at(cx + 2, 19), pose(k));
      // The body covers rows 8 to 19, so row 20 below the centre is black.
      EXPECT_EQ(frame().at(cx, 20), rgb(0, 0, 0));  // below the 12-pixel body
    }
  }
}

TEST_F(Layers, DrawOrderSelectorDecidesWhichSpriteIsOnTop) {
  // CHR_A is centred at 30 (x 26..33) and CHR_B at 32 (x 28..35), so column 31 is covered by both.
  e().vars.s[71] = 30;  // two sprites overlapping at x 30 and 32
  e().vars.s[72] = 32;
  struct Case {
    int selector;
    Pixel top;
  };
  // Selectors 0 and 5 leave the second sprite (magenta) on top; selector 1 puts the first (green)
  // there.
  const Case cases[] = {{0, rgb(250, 0, 250)}, {1, rgb(0, 250, 0)}, {5, rgb(250, 0, 250)}};
  for (const Case& c : cases) {
    e().vars.s[50] = c.selector;
    line_up({"CHR_A", "CHR_B"});
    compose();
    EXPECT_EQ(frame().at(31, 10), c.top) << "S50 = " << c.selector;
  }
}

TEST_F(Layers, BackgroundClearsLineUpButBgkeepKeepsIt) {
  line_up({"CHR"});
  // A true last argument keeps the line-up; false clears it to zero sprites, so BG2 shows where
  // CHR stood.
  set_background(e(), "BG2", -1, true);
  EXPECT_EQ(e().layers.sprite_count, 1);
  set_background(e(), "BG2", -1, false);
  EXPECT_EQ(e().layers.sprite_count, 0);
  compose();
  EXPECT_EQ(frame().at(32, 10), rgb(0, 0, 200));
}

TEST_F(Layers, FadeAndMoveOffsetsApplyPerIndex) {
  set_background(e(), "S000", -1, false);
  line_up({"CHR"});
  e().vars.s[95] = 128 * 256;  // half fade
  e().vars.s[100] = 10 * 256;  // 10 pixels right
  compose();
  // The move shifts CHR from x 28 to 38. At half fade its red is about 250·128/255 ≈ 125, over
  // black.
  const Pixel p = frame().at(28 + 10, 10);
  EXPECT_NEAR(p.r, 125, 2);
  EXPECT_EQ(frame().at(28, 10), rgb(0, 0, 0));
}

TEST_F(Layers, InstantMotionsJumpToTheirEndState) {
  line_up({"CHR"});
  // The third argument gives four steps for 64 in the next test and none for 10 here, so the
  // motion ends at once: fully shown, at offset 0.
  animate_sprite(e(), Motion::In, 0, 10, 40, 0);  // 0 steps
  EXPECT_EQ(e().vars.s[95], 255 * 256);
  EXPECT_EQ(e().vars.s[100], 0);
  animate_sprite(e(), Motion::Out, 0, 10, 7, 3);
  EXPECT_EQ(e().vars.s[95], 0);
  EXPECT_EQ(e().vars.s[100], 7 * 256);
  // An out motion ends at fade 0 with its two offsets written to S100 and S105, in 8.8 fixed
  // point.
  EXPECT_EQ(e().vars.s[105], 3 * 256);
}

TEST_F(Layers, MotionRunsBlockingFramesWithWholePixelSteps) {
  line_up({"CHR"});
  std::vector<int> xs, fades;
  e().hooks.run_blocking_frame = [&] {
    xs.push_back(e().vars.s[100] / 256);
    fades.push_back(e().vars.s[95] / 256);
    return 0;
  };
  animate_sprite(e(), Motion::In, 0, 64, 10, 0);   // 4 steps from x 10 to 0
  // The hook runs once per step before the step's update, so it sees 10, 8, 6, 4. The exact end of
  // 0 is written after the last step. The fade climbs by 255/4 = 63 per step.
  EXPECT_EQ(xs, (std::vector<int>{10, 8, 6, 4}));  // increments of -10 / 4 = -2, truncated
  EXPECT_EQ(fades, (std::vector<int>{63, 127, 191, 255}));
  EXPECT_EQ(e().vars.s[100], 0);
  xs.clear();
  e().hooks.run_blocking_frame = [&] {
    xs.push_back(e().vars.s[100] / 256);
    return 1;  // one frame skipped each time
  };
  animate_sprite(e(), Motion::Move, 0, 64, 8, 0);
  // A hook return of 1 skips a frame each time, so a move from 0 to 8 in steps of 2 is seen only
  // at 0 and 4.
  EXPECT_EQ(xs, (std::vector<int>{0, 4}));
}

TEST_F(Layers, FreePlacementWithAlphaAndZoom) {
  set_background(e(), "S000", -1, false);
  place_sprite(e(), 3, "CHR", 20, 4);
  place_sprite(e(), 7, "CHR_A", 50, 4);
  set_sprite_alpha(e(), 7, 0);
  // Free placement leaves the line-up count at -1.
  EXPECT_EQ(e().layers.sprite_count, -1);
  compose();
  // CHR is 8 wide and placed by its centre x 20, so its left edge is 16; its top is at y 4.
  EXPECT_EQ(frame().at(16, 4), rgb(250, 250, 0));
  EXPECT_EQ(frame().at(50, 10), rgb(0, 0, 0));  // alpha 0
  set_sprite_zoom(e(), 3, 200);
  compose();
  // 16 x 32 around the centre (20, 12).
  EXPECT_EQ(frame().at(12, 0), rgb(250, 250, 0));
  // Zoom 200 doubles the sprite to 16 × 32 around its centre (20, 12): x 12..27 and y −4..27, so
  // column 28 is already black.
  EXPECT_EQ(frame().at(27, 27), rgb(250, 250, 0));
  EXPECT_EQ(frame().at(28, 27), rgb(0, 0, 0));
  // An index of 40 is outside the slots, and the call changes nothing.
  remove_sprite(e(), 40);  // out of range: nothing
  remove_sprite(e(), 3);
  compose();
  EXPECT_EQ(frame().at(16, 4), rgb(0, 0, 0));
}

TEST_F(Layers, OverlayLiteralCarriesAlphaAndLevels) {
  set_background(e(), "S000", -1, false);
  set_overlay(e(), "SF000", -1);  // alpha digit 0
  compose();
  EXPECT_EQ(frame().at(5, 5), rgb(0, 0, 0));
  set_overlay(e(), "SF008", -1);  // alpha digit 8: half
  compose();
  // Alpha digit 8 gives about half: 240·128/255 ≈ 120 over black.
  EXPECT_NEAR(frame().at(5, 5).r, 120, 1);
  set_overlay(e(), "SF00", -1);
  line_up({"CHR"});
  // S18 picks the overlay level: 1 draws it right after the background, under CHR; 0 draws it over
  // the sprites.
  e().vars.s[18] = 1;  // right after the background: sprites above it
  compose();
  EXPECT_EQ(frame().at(30, 10), rgb(250, 250, 0));
  e().vars.s[18] = 0;  // above the sprites
  compose();
  EXPECT_EQ(frame().at(30, 10), rgb(240, 0, 0));
  set_overlay(e(), "off", -1);
  compose();
  EXPECT_EQ(frame().at(30, 10), rgb(250, 250, 0));
}

TEST_F(Layers, ObjectsDrawAtTheirLevelAndOutKeepsThemAtZeroAlpha) {
  set_background(e(), "S000", -1, false);
  set_object(e(), 2, "CHR", 5, 6);
  // Object i's fields start at S200 + 8·i, so object 2's shown value is S216 and its x is S217.
  EXPECT_EQ(e().vars.s[200 + 16], 2);
  compose();
  EXPECT_EQ(frame().at(5, 6), rgb(250, 250, 0));
  animate_object(e(), Motion::Out, 2, 10, 40, 20);
  EXPECT_EQ(e().vars.s[200 + 16], 2);
  // An out motion leaves the object shown, with alpha (field 3) at 0 and x (field 1) at its end,
  // 40.
  EXPECT_EQ(e().vars.s[200 + 16 + 3], 0);
  EXPECT_EQ(e().vars.s[200 + 16 + 1], 40);
  compose();
  EXPECT_EQ(frame().at(40, 20), rgb(0, 0, 0));
  const int32_t fields[] = {1, 2, 255};
  // The three fields are x, y and alpha.
  set_object_fields(e(), 2, fields);
  compose();
  EXPECT_EQ(frame().at(1, 2), rgb(250, 250, 0));
  // With -1, object 2's shown value is cleared as well.
  delete_object(e(), -1);
  EXPECT_EQ(e().vars.s[200 + 16], 0);
  compose();
  EXPECT_EQ(frame().at(1, 2), rgb(0, 0, 0));
}

TEST_F(Layers, ShakeSwingsAndEnds) {
  set_background(e(), "BG2", -1, false);
  // A count of 30 gives three swings here. The busy mode stays 1 while the shake runs.
  start_shake(e(), 0, 4, 30);  // horizontal, amplitude 4, count 3
  EXPECT_EQ(e().modes.busy, 1);
  compose();  // counter 3 (odd): offset -4
  // The offset of −4 moves the picture left, so the four right-hand columns are black.
  EXPECT_EQ(frame().at(kW - 1, 0), rgb(0, 0, 0));
  EXPECT_EQ(frame().at(kW - 5, 0), rgb(0, 0, 200));
  // At counter 2 the offset is 4·2/3 = 2 to the right, which leaves columns 0 and 1 black.
  for (int i = 0; i < 3; ++i) compose();  // counter 2: offset 4 * 2 / 3 = 2
  EXPECT_EQ(frame().at(1, 0), rgb(0, 0, 0));
  EXPECT_EQ(frame().at(2, 0), rgb(0, 0, 200));
  for (int i = 0; i < 5; ++i) compose();
  // After five more frames the shake is over: its kind is 0 and the busy mode is cleared.
  EXPECT_EQ(e().layers.shake.kind, 0);
  EXPECT_EQ(e().modes.busy, 0);
  compose();
  EXPECT_EQ(frame().at(0, 0), rgb(0, 0, 200));
}

TEST_F(Layers, ZoomRequestedBeforeBackgroundShowsItZoomed) {
  zoom_background(e(), 2000, 0, 16, 12);
  set_background(e(), "BG1", -1, false);
  // A zoom set before the background is applied with it; S150 reads 2 once it is active.
  EXPECT_EQ(e().vars.s[150], 2);
  compose();
  // Picture point (16, 12) at the screen centre, twice the size.
  const Image bg = gradient(kW, kH);
  // Zoom 2000 is twice the size, with picture point (16, 12) at the screen centre, so two screen
  // pixels step one picture pixel.
  EXPECT_EQ(frame().at(kW / 2, kH / 2), bg.at(16, 12));
  EXPECT_EQ(frame().at(kW / 2 + 2, kH / 2 + 2), bg.at(17, 13));
  zoom_background(e(), 0, 0, 0, 0);
  // Zoom 0 sets S150 to 3, and the zoomed view stays until the next background resets it to 0.
  EXPECT_EQ(e().vars.s[150], 3);
  compose();
  EXPECT_EQ(frame().at(kW / 2, kH / 2), bg.at(16, 12));  // kept until the next background
  set_background(e(), "BG1", -1, false);
  EXPECT_EQ(e().vars.s[150], 0);
  compose();
  EXPECT_EQ(frame().at(kW / 2, kH / 2), bg.at(kW / 2, kH / 2));
}

TEST_F(Layers, AnimatedZoomStepsTowardsItsTarget) {
  zoom_background(e(), 1000, 0, 32, 24);
  set_background(e(), "BG1", -1, false);
  zoom_background(e(), 2000, 64, 16, 12);  // 4 steps
  // S152 counts the steps left, S151 the zoom and S153 the x centre, both in 8.8.
  EXPECT_EQ(e().vars.s[152], 4);
  compose();
  compose();
  EXPECT_EQ(e().vars.s[151] / 256, 1500);
  // Halfway, after two of the four steps, the zoom has gone 1000 → 1500 and the centre x 32 → 24.
  EXPECT_EQ(e().vars.s[153] / 256, 24);
  compose();
  compose();
  EXPECT_EQ(e().vars.s[152], 0);
  EXPECT_EQ(e().vars.s[153], 16 * 256);
  EXPECT_EQ(frame().at(kW / 2, kH / 2), gradient(kW, kH).at(16, 12));
}

TEST_F(Layers, SetLineUpWritesTablesAndKeepsMarkedValues) {
  const int32_t values[] = {100, 32767, 300};
  set_line_up(e(), 0, 3, values);
  EXPECT_EQ(e().vars.s[73], 100);
  // Table 0 from start 3 writes S73..S75, except that 32767 keeps the fixture's centre 32 in S74.
  EXPECT_EQ(e().vars.s[74], 32);  // 32767 leaves the entry
  EXPECT_EQ(e().vars.s[75], 300);
  set_line_up(e(), 2, 0, values);
  // Table 2 starts at S170, and S171 keeps its value because of the marked 32767.
  EXPECT_EQ(e().vars.s[170], 100);
  EXPECT_EQ(e().vars.s[172], 300);
}

TEST_F(Layers, RebuildRemakesDrawablesAndReappliesLayers) {
  set_background(e(), "BG2", -1, false);
  line_up({"CHR"});
  set_overlay(e(), "SF000", -1);
  // The true argument reapplies the saved layers. The overlay SF000 has alpha digit 0, so CHR
  // still shows.
  rebuild_graphics(e(), true);
  compose();
  EXPECT_EQ(frame().at(0, 0), rgb(0, 0, 200));
  EXPECT_EQ(frame().at(30, 10), rgb(250, 250, 0));
}

}  // namespace
}  // namespace zefr::graphics_test
