// Composing whole frames at 1280 x 720: a typical frame (background, three sprites with
// alpha, an overlay) and a cross-fade frame, beside a memcpy of one frame as the yardstick.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "memcpy_frame.h"
#include "platform/headless/headless_backend.h"
#include "state/engine.h"

namespace zefr {
namespace {

constexpr int kW = 1280, kH = 720;

// Each channel wraps at 256 through uint8_t, so across 1280 columns the red ramp repeats five
// times; every pixel is opaque.
Image gradient(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.at(x, y) = {uint8_t(x), uint8_t(y), uint8_t(x + y), 255};
  return img;
}

// A sprite-like picture: opaque body, soft edges, transparent surroundings.
Image figure(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // edge is the distance to the nearest border; alpha is 255 past 40 pixels in and edge * 6
      // nearer, e.g. 0 on the border and 240 at 40 pixels, so each figure has a 40-pixel soft rim.
      const int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
      img.at(x, y) = {uint8_t(x), 128, uint8_t(y), uint8_t(edge > 40 ? 255 : edge * 6)};
    }
  return img;
}

// Sets up a headless kit and engine with a gradient background, three 400 x 640 figures at x = 40,
// 460 and 880, and a full-screen overlay with alpha 64, then composes one frame before any timing
// so the first timed iteration is not the first compose.
struct Scene {
  std::unique_ptr<Kit> kit;
  std::unique_ptr<Engine> engine;

  Scene() {
    std::string error;
    kit = std::make_unique<Kit>(make_headless_backend({}, error));
    kit->set_screen_mode(kW, kH, 32, 60);
    kit->start();
    engine = std::make_unique<Engine>(*kit);
    Engine& e = *engine;
    e.params.screen_width = kW;
    e.params.screen_height = kH;
    e.params.param[204] = 1;
    e.modes.scene = kSceneScript;
    Layers& l = e.layers;
    l.background.source = SharedImage(gradient(kW, kH));
    l.background.drawable = kit->make_drawable(l.background.source);
    for (int i = 0; i < 3; ++i) {
      CachedDrawable& body = l.sprite_bodies.entries[size_t(i)];
      body.name = "BODY" + std::to_string(i);
      body.source = SharedImage(figure(400, 640));
      body.drawable = kit->make_drawable(body.source);
      SpriteSlot& slot = l.sprites[size_t(i)];
      slot.layers[0] = i;
      slot.layer_count = 1;
      slot.x = 40 + 420 * i;
      slot.y = 80;
      // The middle sprite gets 160 * 256 here and the other two 255 * 256.
      e.vars.s[size_t(95 + i)] = (i == 1 ? 160 : 255) * 256;
    }
    l.sprite_count = 3;
    Image overlay(kW, kH, Pixel{20, 40, 60, 64});
    l.overlay.drawable = kit->make_drawable(overlay);
    compose_graphics_frame(e);
  }
};

BENCHMARK(BM_MemcpyFrame);

void BM_TypicalFrame(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    compose_graphics_frame(*scene.engine);
    benchmark::DoNotOptimize(scene.kit->back_buffer().pixels.data());
  }
}
BENCHMARK(BM_TypicalFrame);

void BM_CrossFadeFrame(benchmark::State& state) {
  Scene scene;
  Engine& e = *scene.engine;
  for (auto _ : state) {
    state.PauseTiming();
    // Started outside the timed part and only when no transition is running, so every timed frame
    // is composed while a fade is in progress.
    if (!transition_running(e)) start_transition(e, 3);  // 64 frames of fading
    state.ResumeTiming();
    compose_graphics_frame(e);
    benchmark::DoNotOptimize(scene.kit->back_buffer().pixels.data());
  }
}
BENCHMARK(BM_CrossFadeFrame);

}  // namespace
}  // namespace zefr
