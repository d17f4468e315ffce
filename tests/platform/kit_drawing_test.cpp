// The kit's pictures, drawables and draws: handles, palettes, rule pictures, capture and the
// draw target.
#include <gtest/gtest.h>

#include <functional>

#include "platform/kit_test_util.h"
#include "platform/png.h"

namespace zefr {
namespace {

// Both colours are opaque. Pixel fields are in blue, green, red, alpha order.
constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kWhite{255, 255, 255, 255};

// Each test gets its own 4 x 2 kit from started_kit.
class KitDrawing : public ::testing::Test {
 protected:
  std::unique_ptr<Kit> kit = started_kit(4, 2);
};

TEST_F(KitDrawing, StartsWithAnOpaqueBlackBackBuffer) {
  EXPECT_EQ(kit->back_buffer().width, 4);
  // Every pixel is opaque black.
  EXPECT_EQ(kit->back_buffer().pixels, Image(4, 2, kBlack).pixels);
}

// Draws, rule blends in either handle slot, capture and the size query must each return -1 for a
// freed handle, for kNoHandle and for a number never handed out.
TEST_F(KitDrawing, EveryDrawWithADeadDrawableReturnsMinusOne) {
  Handle freed = kit->make_drawable(Image(1, 1, kWhite));
  Handle rule = kit->make_drawable(Image(1, 1, kWhite));
  ASSERT_NE(freed, kNoHandle);
  kit->free_drawable(freed);
  Handle never_made = 12345;
  const std::function<int(Handle)> draws[] = {
      [&](Handle d) { return kit->draw(d, 0, 0, true); },
      [&](Handle d) { return kit->draw_stretched(d, 0, 0, 2, 2, true); },
      [&](Handle d) { return kit->draw_rotated(d, 1, 1, 1.0, 0.5, true); },
      [&](Handle d) { return kit->draw_rotated_pivot(d, 1, 1, 0, 0, 1.0, 0.5, true); },
      [&](Handle d) { return kit->draw_quad(d, 0, 0, 2, 0, 2, 2, 0, 2, true); },
      [&](Handle d) { return kit->draw_cut(d, 0, 0, 0, 0, 1, 1, true); },
      [&](Handle d) { return kit->draw_rule_blend(d, 0, 0, rule, 0, 0, true); },
      [&](Handle d) { return kit->draw_rule_blend(rule, 0, 0, d, 0, 0, true); },
      [&](Handle d) { return kit->capture_screen(0, 0, 1, 1, d); },
      [&](Handle d) {
        // Only the return value is checked, so w and h are never read.
        int w, h;
        return kit->drawable_size(d, w, h);
      },
  };
  for (Handle dead : {freed, kNoHandle, never_made}) {
    for (size_t i = 0; i < std::size(draws); ++i) EXPECT_EQ(draws[i](dead), -1) << i;
  }
  // The screen stays black, so no failed call drew part of its picture.
  EXPECT_EQ(kit->back_buffer().pixels, Image(4, 2, kBlack).pixels);
  EXPECT_EQ(kit->drawable(freed), nullptr);
}

// When a slot is reused it gets a new handle, so the old one keeps failing. free_all_drawables
// kills every live handle.
TEST_F(KitDrawing, AFreedHandleStaysDeadWhenItsSlotIsReused) {
  Handle first = kit->make_drawable(Image(1, 1, kWhite));
  kit->free_drawable(first);
  Handle second = kit->make_drawable(Image(2, 2, kWhite));
  ASSERT_NE(second, kNoHandle);
  EXPECT_NE(first, second);
  EXPECT_EQ(kit->draw(first, 0, 0, true), -1);
  EXPECT_EQ(kit->draw(second, 0, 0, true), 0);
  kit->free_all_drawables();
  EXPECT_EQ(kit->draw(second, 0, 0, true), -1);
}

// Palette pictures keep their colour index in the blue byte. set_palette takes the index followed
// by red, green and blue.
TEST_F(KitDrawing, PicturesOfEachKindBecomeDrawables) {
  Handle with_alpha = kit->make_picture(1, 1, PictureKind::WithAlpha);
  Handle no_alpha = kit->make_picture(1, 1, PictureKind::NoAlpha);
  Handle palette = kit->make_picture(2, 1, PictureKind::Palette8);
  kit->picture(with_alpha)->at(0, 0) = Pixel{1, 2, 3, 4};
  kit->picture(no_alpha)->at(0, 0) = Pixel{1, 2, 3, 4};
  kit->picture(palette)->at(0, 0).b = 7;  // palette indexes
  kit->picture(palette)->at(1, 0).b = 200;
  kit->set_palette(palette, 7, 10, 20, 30);
  kit->set_palette(palette, 200, 40, 50, 60);
  // 256 is past the last index, so this call changes nothing.
  kit->set_palette(palette, 256, 1, 1, 1);  // ignored

  EXPECT_EQ(kit->drawable(kit->make_drawable(with_alpha))->at(0, 0), (Pixel{1, 2, 3, 4}));
  // A NoAlpha picture comes out opaque whatever alpha it stored.
  EXPECT_EQ(kit->drawable(kit->make_drawable(no_alpha))->at(0, 0), (Pixel{1, 2, 3, 255}));
  const Image* resolved = kit->drawable(kit->make_drawable(palette));
  ASSERT_TRUE(resolved);
  // Index 7 was given red 10, green 20 and blue 30, which in blue-first order is Pixel{30, 20, 10,
  // 255}.
  EXPECT_EQ(resolved->at(0, 0), (Pixel{30, 20, 10, 255}));
  EXPECT_EQ(resolved->at(1, 0), (Pixel{60, 50, 40, 255}));

  // A rule drawable carries the blue value, here from the palette: 30 and 60.
  const Image* rule = kit->drawable(kit->make_rule_drawable(palette));
  ASSERT_TRUE(rule);
  EXPECT_EQ(rule->at(0, 0), (Pixel{30, 30, 30, 255}));
  EXPECT_EQ(rule->at(1, 0), (Pixel{60, 60, 60, 255}));
}

// Sides of zero or less, or over kMaxImageSide, are refused. So is an image holding 3 pixels where
// 2 x 2 needs 4, and so is the unknown handle 777.
TEST_F(KitDrawing, BadPictureSizesAndHandlesAreRefused) {
  EXPECT_EQ(kit->make_picture(0, 5), kNoHandle);
  EXPECT_EQ(kit->make_picture(5, -1), kNoHandle);
  EXPECT_EQ(kit->make_picture(kMaxImageSide + 1, 1), kNoHandle);
  Image broken(2, 2);
  broken.pixels.resize(3);
  EXPECT_EQ(kit->adopt_picture(broken), kNoHandle);
  EXPECT_EQ(kit->make_drawable(broken), kNoHandle);
  int w = 0, h = 0;
  EXPECT_EQ(kit->picture_size(kNoHandle, w, h), -1);
  EXPECT_EQ(kit->picture(777), nullptr);
  EXPECT_EQ(kit->make_drawable(Handle{777}), kNoHandle);
}

// The copy reads x 0 to 2 and writes x 1 to 3 of the same row. The result 0, 0, 1, 2 shows each
// source pixel was read before being overwritten.
TEST_F(KitDrawing, CopyPictureRectCopiesBytesAndHandlesOverlap) {
  Handle p = kit->make_picture(4, 1);
  for (int x = 0; x < 4; ++x) kit->picture(p)->at(x, 0) = Pixel{uint8_t(x), 0, 0, uint8_t(x)};
  kit->copy_picture_rect(p, 0, 0, 3, 1, p, 1, 0);  // shift right by one within the picture
  const Image& image = *kit->picture(p);
  EXPECT_EQ(image.at(0, 0).b, 0);
  EXPECT_EQ(image.at(1, 0), (Pixel{0, 0, 0, 0}));  // alpha copied as it is
  EXPECT_EQ(image.at(2, 0).b, 1);
  EXPECT_EQ(image.at(3, 0).b, 2);
}

TEST_F(KitDrawing, RuleBlendAtSeveralThresholds) {
  // Rule values 0, 96, 128, 255; a white picture over black.
  Handle rule_picture = kit->make_picture(4, 1);
  const uint8_t values[] = {0, 96, 128, 255};
  for (int x = 0; x < 4; ++x) kit->picture(rule_picture)->at(x, 0).b = values[x];
  Handle rule = kit->make_rule_drawable(rule_picture);
  Handle white = kit->make_drawable(Image(4, 1, kWhite));
  struct Case {
    int threshold, edge;
    std::array<int, 4> expected;
  };
  // With edge 0, a pixel shows only when its rule value is at least the threshold: threshold 128
  // shows the values 128 and 255. With edge 64, values near the threshold blend. Value 0 gives
  // -64, clamped to 0, and value 128 gives 64 * 255 / 64 = 255.
  const Case cases[] = {
      {0, 0, {255, 255, 255, 255}},
      {128, 0, {0, 0, 255, 255}},
      {255, 0, {0, 0, 0, 255}},
      // (96 - 128 + 64) * 255 / 64 = 127
      {128, 64, {0, 127, 255, 255}},
      {300, -4, {0, 0, 0, 255}},  // clamped to 255 and 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.threshold);
    // Clearing between cases keeps one case's result out of the next.
    kit->clear_screen();
    ASSERT_EQ(kit->draw_rule_blend(white, 0, 0, rule, c.threshold, c.edge, true), 0);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(kit->back_buffer().at(x, 0).r, c.expected[x]) << x;
    EXPECT_EQ(kit->back_buffer().at(0, 1), kBlack);  // the row below the picture
  }
}

TEST_F(KitDrawing, CaptureCopiesTheScreen) {
  // Columns 1 and 2 turn red.
  kit->fill_box(1, 0, 3, 2, Pixel{0, 0, 255, 255});
  // The capture target takes the screen's size, 4 x 2.
  Handle target = kit->make_capture_target();
  int w = 0, h = 0;
  ASSERT_EQ(kit->drawable_size(target, w, h), 0);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 2);
  ASSERT_EQ(kit->capture_screen(0, 0, 4, 2, target), 0);
  EXPECT_EQ(kit->drawable(target)->pixels, kit->back_buffer().pixels);

  Handle part = kit->make_drawable(Image(2, 1, kWhite));
  // Captures the single screen pixel (2, 1), which is red, and leaves the rest of part white.
  ASSERT_EQ(kit->capture_screen(2, 1, 3, 2, part), 0);  // one pixel into the top-left
  EXPECT_EQ(kit->drawable(part)->at(0, 0), (Pixel{0, 0, 255, 255}));
  EXPECT_EQ(kit->drawable(part)->at(1, 0), kWhite);

  EXPECT_EQ(kit->capture_screen(0, 0, 5, 2, target), -1);   // beyond the screen
  EXPECT_EQ(kit->capture_screen(2, 0, 2, 2, target), -1);   // empty
  EXPECT_EQ(kit->capture_screen(-1, 0, 2, 2, target), -1);  // off the screen
}

TEST_F(KitDrawing, DrawTargetAndDrawingOntoItself) {
  Handle canvas = kit->make_drawable(Image(2, 1, Pixel{0, 0, 0, 255}));
  Handle dot = kit->make_drawable(Image(1, 1, kWhite));
  // From here on draws go into canvas, not the back buffer.
  ASSERT_EQ(kit->set_draw_target(canvas), 0);
  kit->draw(dot, 1, 0, true);
  EXPECT_EQ(kit->back_buffer().at(1, 0), kBlack);
  EXPECT_EQ(kit->drawable(canvas)->at(1, 0), kWhite);
  // Drawn onto itself one pixel left: reads the old pixels only.
  kit->draw(canvas, -1, 0, true);
  EXPECT_EQ(kit->drawable(canvas)->at(0, 0), kWhite);
  EXPECT_EQ(kit->drawable(canvas)->at(1, 0), kWhite);
  // Freeing the target sends draws back to the back buffer.
  kit->free_drawable(canvas);
  kit->draw(dot, 0, 0, true);
  EXPECT_EQ(kit->back_buffer().at(0, 0), kWhite);
  // The freed handle can no longer become the target.
  EXPECT_EQ(kit->set_draw_target(canvas), -1);
}

TEST_F(KitDrawing, SharedPicturesAreDrawnFromTheirOwnPixelsAndCopiedOnlyWhenDrawnInto) {
  // The drawable uses the shared pixels directly until something is drawn into it.
  const SharedImage picture(Image(2, 1, kWhite));
  Handle shared = kit->make_drawable(picture);
  ASSERT_NE(shared, kNoHandle);
  EXPECT_EQ(kit->drawable(shared), &*picture);  // no copy of the pixels
  ASSERT_EQ(kit->draw(shared, 1, 0, false), 0);
  EXPECT_EQ(kit->back_buffer().at(1, 0), kWhite);

  Handle dot = kit->make_drawable(Image(1, 1, Pixel{0, 0, 255, 255}));
  ASSERT_EQ(kit->set_draw_target(shared), 0);
  kit->draw(dot, 0, 0, false);
  // The dot is already in the drawable's own copy, so its red pixel 0 lands at x 1.
  kit->draw(shared, 1, 0, false);  // onto itself, from its own copy
  kit->set_draw_target(kNoHandle);
  EXPECT_NE(kit->drawable(shared), &*picture);
  EXPECT_EQ(kit->drawable(shared)->at(0, 0), (Pixel{0, 0, 255, 255}));
  EXPECT_EQ(kit->drawable(shared)->at(1, 0), (Pixel{0, 0, 255, 255}));
  EXPECT_EQ(picture->pixels, Image(2, 1, kWhite).pixels);  // the shared picture is untouched

  // An empty SharedImage is refused.
  EXPECT_EQ(kit->make_drawable(SharedImage()), kNoHandle);
}

TEST_F(KitDrawing, DefaultFontTextWidthAndDrawing) {
  EXPECT_EQ(kit->text_width(""), 0);
  // Each single-byte character takes one cell 8 pixels wide.
  EXPECT_EQ(kit->text_width("AB"), 16);
  EXPECT_EQ(kit->text_width("\x82\xA0"
                            "A"),
            24);                            // "あ" takes two cells
  EXPECT_EQ(kit->text_width("A\x82"), 16);  // a lone lead byte at the end: one cell
  EXPECT_EQ(kit->text_width("\n"), 0);
  auto big = started_kit(20, 16);
  big->draw_text(0, 0, "I", kWhite);
  // "I": middle column full height (dots 1..7 of rows 0..6), drawn at x = 1 + 2, y = 1..14.
  int lit = 0;
  // Counts every white pixel to show that nothing beyond the glyph was drawn.
  for (const Pixel& p : big->back_buffer().pixels) lit += p == kWhite;
  EXPECT_EQ(big->back_buffer().at(3, 1), kWhite);
  EXPECT_EQ(big->back_buffer().at(3, 14), kWhite);
  EXPECT_EQ(big->back_buffer().at(3, 15), kBlack);
  EXPECT_EQ(lit, (7 + 2 + 2) * 2);  // stem of 7 dots and the two serifs of 2 dots, each 2 high
  big->clear_screen();
  big->draw_text(0, 0, "\x82\xA0", kWhite);  // no glyph: a hollow box over two cells
  // The two opposite corners of the box are lit while its middle stays dark.
  EXPECT_EQ(big->back_buffer().at(1, 1), kWhite);
  EXPECT_EQ(big->back_buffer().at(14, 14), kWhite);
  EXPECT_EQ(big->back_buffer().at(7, 7), kBlack);
}

TEST_F(KitDrawing, LoadsPngAndBmpThroughThePathResolver) {
  std::vector<uint8_t> png;
  ASSERT_TRUE(write_png(Image(2, 1, Pixel{1, 2, 3, 4}), png));
  // A 1 x 1 24-bit BMP: file header, info header, one padded row.
  std::vector<uint8_t> bmp = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  40,
                              0,   0,   0,  1, 0, 0, 0, 1, 0, 0, 0,  1, 0, 24, 0};
  bmp.resize(54, 0);
  bmp.insert(bmp.end(), {9, 8, 7, 0});
  // The resolver fills out and returns true for a name it knows. The path reaches it exactly as
  // given, backslash included.
  kit->set_path_resolver([&](std::string_view path, std::vector<uint8_t>& out) {
    if (path == "zr_pic\\A.PNG")
      out = png;
    else if (path == "PANIC.BMP")
      out = bmp;
    else if (path == "BROKEN.PNG")
      out = {0x89, 'P', 'N', 'G'};
    else
      return false;
    return true;
  });
  const Image* a = kit->drawable(kit->load_drawable("zr_pic\\A.PNG"));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->pixels, Image(2, 1, Pixel{1, 2, 3, 4}).pixels);
  const Image* panic = kit->drawable(kit->load_drawable("PANIC.BMP"));
  ASSERT_TRUE(panic);
  EXPECT_EQ(panic->at(0, 0), (Pixel{9, 8, 7, 255}));
  // A file the resolver supplies but that cannot be decoded fails the same way as a file it cannot
  // find.
  EXPECT_EQ(kit->load_drawable("BROKEN.PNG"), kNoHandle);
  EXPECT_EQ(kit->load_drawable("MISSING.PNG"), kNoHandle);
}

}  // namespace
}  // namespace zefr
