// A frame that differs from the one on the screen in a few draws is rasterised and shown only
// in the box those draws cover, and comes out exactly as the frame composed whole.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "counting_backend.h"
#include "platform/headless/headless_backend.h"
#include "platform/kit.h"

namespace zefr {
namespace {

constexpr int kW = 48, kH = 32;

// What a frame shows; each field is something a game changes from one frame to the next.
struct Scene {
  int glyphs = 3;  // typed so far
  int window_x = 6, window_y = 18;
  int sprite_alpha = 255;               // below 255 the sprite fades
  bool hover = false;                   // the button shows its lit picture
  int shift = 0;                        // everything moves
  double angle = 0.5;                   // the turned sprite
  int quad_corner = 40;                 // the quad's top-right corner
  std::string text = "ab";              // in the kit's own font
  bool read_midway = false;             // something reads the back buffer while the frame is drawn
  BlendMode left_in = BlendMode::None;  // the blend state the frame ends in
};

Image pattern(int w, int h, int seed, uint8_t alpha) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.at(x, y) = {uint8_t(x * 13 + seed), uint8_t(y * 29 + seed * 7), uint8_t((x ^ y) * 17),
                      uint8_t(alpha == 255              ? 255
                              : (x + y + seed) % 3 == 0 ? 0
                                                        : alpha)};
  return img;
}

// One kit and the drawables of the scene.
struct Screen {
  CountingBackend* counts = nullptr;
  std::unique_ptr<Kit> kit;
  Handle background, window, sprite, button, lit, glyph, rule;

  Screen() {
    std::string error;
    auto backend = std::make_unique<CountingBackend>(make_headless_backend({}, error));
    counts = backend.get();
    kit = std::make_unique<Kit>(std::move(backend));
    EXPECT_EQ(kit->set_screen_mode(kW, kH, 32, 60), 0);
    EXPECT_EQ(kit->start(), 0);
    background = kit->make_drawable(pattern(kW, kH, 1, 255));
    window = kit->make_drawable(pattern(30, 12, 2, 150));
    sprite = kit->make_drawable(pattern(10, 20, 3, 200));
    button = kit->make_drawable(pattern(6, 4, 4, 255));
    lit = kit->make_drawable(pattern(6, 4, 5, 255));
    glyph = kit->make_drawable(pattern(3, 4, 6, 220));
    rule = kit->make_drawable(pattern(kW, kH, 7, 255));
  }

  void draw(const Scene& s) {
    Kit& k = *kit;
    k.clear_screen();
    k.draw(background, s.shift, 0, false);
    k.draw_rule_blend(sprite, 2 + s.shift, 4, rule, 100, 40, true);
    k.set_blend(BlendMode::Alpha, s.sprite_alpha);
    k.draw(sprite, 30 + s.shift, 2, true);
    k.set_blend(BlendMode::None, 255);
    k.draw_rotated(sprite, 16 + s.shift, 12, 1.3, s.angle, true);
    k.draw_quad(button, 4, 2, s.quad_corner, 6, 36, 26, 8, 20, true);
    k.draw_stretched(sprite, 44, 30, 20, 10, true);  // mirrored both ways
    k.draw(s.hover ? lit : button, kW - 6, kH - 4, true);
    if (s.read_midway) (void)k.back_buffer();
    k.set_blend(BlendMode::Alpha, 180);
    k.draw(window, s.window_x + s.shift, s.window_y, true);
    for (int i = 0; i < s.glyphs; ++i)
      k.draw(glyph, s.window_x + s.shift + 2 + 3 * i, s.window_y + 2, true);
    k.fill_box(s.window_x + s.shift, s.window_y, s.window_x + s.shift + 30, s.window_y + 12,
               Pixel{0, 255, 255, 255}, false);
    k.draw_cut(sprite, 20 + s.shift, 24, 2, 3, 5, 5, true);
    k.draw_text(12 + s.shift, 8, s.text, Pixel{255, 255, 255, 255});
    k.set_blend(s.left_in, 255);
    k.present();
  }
};

using Shown = CountingBackend::Shown;

struct Case {
  const char* what;
  std::vector<Scene> frames;  // drawn one after another
  Shown shown;                // how the last one is shown
  render::Box box{};          // for a region: exactly this box
};

Scene with(const std::function<void(Scene&)>& change) {
  Scene s;
  change(s);
  return s;
}

TEST(KitDamage, AFrameShownInARegionEqualsTheFrameComposedWhole) {
  const Case cases[] = {
      {"the same frame", {Scene{}, Scene{}}, Shown::Unchanged},
      {"one more glyph typed",
       {Scene{}, with([](Scene& s) { s.glyphs = 4; })},
       Shown::Region,
       {17, 20, 20, 24}},
      {"a glyph gone",
       {with([](Scene& s) { s.glyphs = 4; }), Scene{}},
       Shown::Region,
       {17, 20, 20, 24}},
      {"the first glyph of a page",
       {with([](Scene& s) { s.glyphs = 0; }), Scene{}},
       Shown::Region,
       {8, 20, 17, 24}},
      {"a fade starting",
       {Scene{}, with([](Scene& s) { s.sprite_alpha = 200; })},
       Shown::Region,
       {30, 2, 40, 22}},
      {"a hover change",
       {Scene{}, with([](Scene& s) { s.hover = true; })},
       Shown::Region,
       {kW - 6, kH - 4, kW, kH}},
      {"a window that moves", {Scene{}, with([](Scene& s) { s.window_x = 9; })}, Shown::Region},
      {"a window moved to the bottom right edge",
       {Scene{}, with([](Scene& s) { s.window_x = kW - 30, s.window_y = kH - 12; })},
       Shown::Region},
      {"a window half off the left edge",
       {Scene{}, with([](Scene& s) { s.window_x = -20; })},
       Shown::Region},
      {"a turned sprite turning", {Scene{}, with([](Scene& s) { s.angle = 0.9; })}, Shown::Region},
      {"a quad's corner moving",
       {Scene{}, with([](Scene& s) { s.quad_corner = 30; })},
       Shown::Region},
      {"a text changing", {Scene{}, with([](Scene& s) { s.text = "a\x82\xa0"; })}, Shown::Region},
      {"glyphs typed off the screen",
       {with([](Scene& s) { s.window_x = kW + 5; }),
        with([](Scene& s) { s.window_x = kW + 5, s.glyphs = 9; })},
       Shown::Unchanged},
      {"everything moved", {Scene{}, with([](Scene& s) { s.shift = 1; })}, Shown::Whole},
      {"the back buffer read while drawing",
       {Scene{}, with([](Scene& s) { s.read_midway = true, s.glyphs = 4; })},
       Shown::Whole},
      // The blend state a frame leaves is where the next one starts.
      {"typing in a frame that starts in another blend state",
       {with([](Scene& s) { s.left_in = BlendMode::Add; }),
        with([](Scene& s) { s.left_in = BlendMode::Add; }),
        with([](Scene& s) { s.left_in = BlendMode::Add, s.glyphs = 4; })},
       Shown::Region,
       {17, 20, 20, 24}},
      {"a frame that only leaves another blend state, then the next",
       {Scene{}, with([](Scene& s) { s.left_in = BlendMode::Add; }),
        with([](Scene& s) { s.left_in = BlendMode::Add; })},
       Shown::Whole},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen damaged, whole;
    for (const Scene& scene : c.frames) {
      damaged.draw(scene);
      // A new back buffer of the same size: the frame is composed whole from black.
      ASSERT_EQ(whole.kit->set_screen_mode(kW, kH, 32, 60), 0);
      whole.draw(scene);
      ASSERT_EQ(damaged.kit->back_buffer().pixels, whole.kit->back_buffer().pixels);
      ASSERT_EQ(whole.counts->regions, 0);
    }
    EXPECT_EQ(damaged.counts->last_shown, c.shown);
    if (!c.box.empty()) EXPECT_EQ(damaged.counts->box, c.box);
  }
}

}  // namespace
}  // namespace zefr
