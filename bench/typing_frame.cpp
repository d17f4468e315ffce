// The cost of a frame while text types, at 1280 x 720: a background, a translucent message
// window and a page of glyphs, one glyph more or less than the frame before. Beside it a frame
// in which everything moves (the whole screen drawn again) and a memcpy of one frame, the
// yardstick a typing frame should stay within.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "memcpy_frame.h"
#include "platform/headless/headless_backend.h"
#include "platform/kit.h"

namespace zefr {
namespace {

constexpr int kW = 1280, kH = 720;
constexpr int kGlyph = 24, kColumns = 40, kGlyphs = 60;

struct Page {
  std::unique_ptr<Kit> kit;
  Handle background = kNoHandle, window = kNoHandle;
  std::vector<Handle> glyphs;

  Page() {
    std::string error;
    kit = std::make_unique<Kit>(make_headless_backend({}, error));
    kit->set_screen_mode(kW, kH, 32, 60);
    kit->start();
    Image picture(kW, kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) picture.at(x, y) = {uint8_t(x), uint8_t(y), uint8_t(x ^ y), 255};
    background = kit->make_drawable(picture);
    window = kit->make_drawable(Image(1200, 220, Pixel{60, 30, 20, 160}));
    for (int i = 0; i < kGlyphs; ++i) {
      Image glyph(kGlyph, kGlyph);
      for (int y = 2; y < kGlyph - 2; ++y)
        for (int x = 2; x < kGlyph - 2; ++x)
          if ((x + y + i) % 5 < 2) glyph.at(x, y) = {255, 255, 255, uint8_t(128 + x * 5)};
      glyphs.push_back(kit->make_drawable(glyph));
    }
  }

  // A frame with the first `shown` glyphs of the page, everything moved `shift` pixels.
  void frame(int shown, int shift = 0) {
    kit->clear_screen();
    kit->draw(background, shift, 0, false);
    kit->draw(window, 40 + shift, 480, true);
    for (int i = 0; i < shown; ++i)
      kit->draw(glyphs[size_t(i)], 60 + shift + (i % kColumns) * kGlyph,
                500 + (i / kColumns) * (kGlyph + 8), true);
    kit->present();
  }
};

BENCHMARK(BM_MemcpyFrame);

// Each frame shows one glyph more or one fewer than the frame before.
void BM_TypingFrame(benchmark::State& state) {
  Page page;
  int n = 0;
  for (auto _ : state) {
    page.frame(kGlyphs - 1 - (n++ & 1));
    benchmark::DoNotOptimize(page.kit.get());
  }
}
BENCHMARK(BM_TypingFrame);

// Each frame moves everything one pixel: the whole screen changes.
void BM_MovingFrame(benchmark::State& state) {
  Page page;
  int n = 0;
  for (auto _ : state) {
    page.frame(kGlyphs, n++ & 1);
    benchmark::DoNotOptimize(page.kit.get());
  }
}
BENCHMARK(BM_MovingFrame);

}  // namespace
}  // namespace zefr
