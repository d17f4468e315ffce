// A small game for the layer tests: pictures made here, packed into a picture archive, and an
// engine on a started headless kit whose screen is a little larger than the game's, so the
// display origin can be moved.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "archive/archive_fixture.h"
#include "archive/archives.h"
#include "archive/picture_codec.h"
#include "graphics/graphics.h"
#include "state/engine.h"
#include "state/sprite_sets.h"
#include "support/headless_engine.h"

namespace zefr::graphics_test {

inline constexpr int kW = 64, kH = 48;

inline Pixel rgb(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
  return {b, g, r, a};
}

inline Image solid(int w, int h, Pixel p) {
  return Image(w, h, p);
}

// A picture whose every pixel differs: red across, green down.
inline Image gradient(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.at(x, y) = rgb(uint8_t(x * 255 / w), uint8_t(y * 255 / h), 96);
  return img;
}

// A grey ramp from black on the left to white on the right.
inline Image ramp(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const auto v = uint8_t(x * 255 / (w - 1));
      img.at(x, y) = rgb(v, v, v);
    }
  return img;
}

// A disc of colour on a transparent square, with a soft half-transparent ring.
inline Image disc(int size, Pixel colour) {
  Image img(size, size);
  const int c = size / 2;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int d2 = (x - c) * (x - c) + (y - c) * (y - c);
      Pixel p = colour;
      p.a = d2 <= (c - 2) * (c - 2) ? 255 : d2 <= c * c ? 128 : 0;
      img.at(x, y) = p;
    }
  return img;
}

class LayersTest : public test_support::HeadlessEngineTest<archive_test::GameFolder> {
 protected:
  void SetUp() override {
    GameFolder::SetUp();
    std::vector<archive_test::Entry> pictures = {
        {"BG1", encode_picture(gradient(kW, kH))},
        {"BG2", encode_picture(solid(kW, kH, rgb(0, 0, 200)))},
        {"BIG", encode_picture(gradient(kW * 2, kH * 2))},
        {"CHR", encode_picture(solid(8, 16, rgb(250, 250, 0)))},
        {"CHR_A", encode_picture(solid(8, 16, rgb(0, 250, 0)))},
        {"CHR_B", encode_picture(solid(8, 16, rgb(250, 0, 250)))},
        {"BALL", encode_picture(disc(16, rgb(255, 128, 0)))},
        {"RULE", encode_picture(ramp(kW, kH))},
        // Pieces of composites: a body, two faces, a part, a background part.
        {"CB_BODY", encode_picture(solid(14, 24, rgb(120, 120, 140)))},
        {"CF_A", encode_picture(solid(6, 4, rgb(250, 40, 40)))},
        {"CF_B", encode_picture(solid(6, 4, rgb(40, 40, 250)))},
        {"CP_X", encode_picture(disc(5, rgb(255, 255, 255)))},
        {"BGP_SUN", encode_picture(disc(12, rgb(255, 230, 0)))},
    };
    for (int i = 0; i < 5; ++i)
      pictures.push_back(
          {"S" + std::to_string(i) + "_POSE",
           encode_picture(solid(6, 12, rgb(uint8_t(50 * i), 200, uint8_t(250 - 50 * i))))});
    for (archive_test::Entry& extra : extra_pictures()) pictures.push_back(std::move(extra));
    put("zr_scr.zfr", 'E', '0', EntryLayout::kScript, {});
    put("zr_gra.zfr", 'N', '1', EntryLayout::kPlain, pictures);
    ASSERT_NO_FATAL_FAILURE(start_engine(kW + 8, kH + 4));
    Engine& e = *engine_;
    ASSERT_EQ(open_archives(e.archives, game()), 0);
    e.params.screen_width = kW;
    e.params.screen_height = kH;
    e.params.param[204] = 1;  // sprites placed with their top at the line-up y
    e.modes.scene = kSceneScript;
    // Line-up centres for 1..5 sprites spread over the small screen; y offsets 8.
    const int32_t centres[15] = {32, 20, 44, 12, 32, 52, 8, 24, 40, 56, 6, 19, 32, 45, 58};
    for (int i = 0; i < 15; ++i) {
      e.vars.s[size_t(70 + i)] = centres[i];
      e.vars.s[size_t(55 + i)] = 8;
    }
    for (int i = 0; i < 5; ++i) e.vars.s[size_t(170 + i)] = 255;
  }
  // Pictures a test adds to the fixture's own.
  virtual std::vector<archive_test::Entry> extra_pictures() { return {}; }

  // Composites of the sprite and background sets: #C1AX / #C1BX, the body with face A or B
  // and the part X; #C1AN the same without a part (its picture is empty); #C2.. the second
  // body, the same picture 30 pixels lower (written as a lone number); #CBAD a part that does
  // not exist; #SKY a background with two suns.
  void use_composite_sets() {
    const std::vector<std::string> sprites = {"PREFIX:C,C",
                                              "{",
                                              "BODY:1,B_BODY",
                                              "BODY:2,B_BODY,30",
                                              "FACE:A,F_A,4,3",
                                              "FACE:B,F_B,4,3",
                                              "PARTS:X,P_X,8,14",
                                              "PARTS:N,",
                                              "}",
                                              "#CBAD",
                                              "CB_BODY",
                                              "CF_A,4,3",
                                              "NOPE",
                                              "CP_X"};
    const std::vector<std::string> backgrounds = {"#SKY", "BG2", "BGP_SUN,40,4", "BGP_SUN,-6,30"};
    std::vector<std::string> report;
    Layers& layers = e().layers;
    layers.sprite_sets =
        make_composite_list(expand_set_lines(sprites, layers.variants, report), SetKind::kSprites);
    layers.background_sets = make_composite_list(
        expand_set_lines(backgrounds, layers.variants, report), SetKind::kBackgrounds);
    ASSERT_TRUE(report.empty());
  }

  // The game screen of the last composed frame (the back buffer less the display origin).
  Image frame() {
    const Image& back = kit_->back_buffer();
    Image out(kW, kH);
    const int ox = e().input.display_origin_x, oy = e().input.display_origin_y;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) out.at(x, y) = back.at(x + ox, y + oy);
    return out;
  }
  Pixel at(int x, int y) { return kit_->back_buffer().at(x, y); }
  void compose() { compose_graphics_frame(e()); }
  // Composes frames until the transition ends; the number of frames it took.
  int frames_until_done(int limit = 1000) {
    int n = 0;
    while (transition_running(e()) && n < limit) {
      compose();
      ++n;
    }
    return n;
  }
};

}  // namespace zefr::graphics_test
