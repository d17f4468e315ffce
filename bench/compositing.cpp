// Compositing operations on a 640x480 translucent part over a 1280x720 picture, fast and
// plain versions, beside memcpy of the same pixels.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include "graphics/compositing.h"
#include "graphics/compositing_reference.h"

namespace {

using zefr::Image;
using zefr::Pixel;

constexpr int kPartW = 640, kPartH = 480;

// Seeded with 3, so every run blends the same pixels; alpha is 0 for about a quarter of them, 255
// for another quarter and random for the rest, so transparent, opaque and partly covered pixels
// all occur.
Image part() {
  Image img(kPartW, kPartH);
  std::mt19937 rng(3);
  for (Pixel& p : img.pixels) {
    const unsigned pick = rng() % 4;
    p = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()),
         uint8_t(pick == 0   ? 0
                 : pick == 1 ? 255
                             : rng())};
  }
  return img;
}

// The destination is made once and reused, so blends pile up on it from one iteration to the next;
// bytes processed counts only the part, 640 * 480 * 4 = 1,228,800 bytes per iteration.
template <typename Op>
void run(benchmark::State& state, Op op) {
  Image dst(1280, 720, Pixel{10, 20, 30, 255});
  const Image src = part();
  for (auto _ : state) {
    op(dst, src);
    benchmark::DoNotOptimize(dst.pixels.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kPartW * kPartH * 4);
}

void BM_BlendClipped(benchmark::State& s) {
  // At (100, 50) the part ends at x 740 and y 530, inside 1280 x 720, so no clipping takes place.
  run(s, [](Image& d, const Image& p) { zefr::blend_picture_clipped(d, 100, 50, p); });
}
void BM_BlendClippedPlain(benchmark::State& s) {
  run(s, [](Image& d, const Image& p) {
    zefr::compositing_reference::blend_picture_clipped(d, 100, 50, p);
  });
}
void BM_KeepCoverage(benchmark::State& s) {
  run(s, [](Image& d, const Image& p) { zefr::blend_picture_keep_coverage(d, 100, 50, p); });
}
void BM_KeepCoveragePlain(benchmark::State& s) {
  run(s, [](Image& d, const Image& p) {
    zefr::compositing_reference::blend_picture_keep_coverage(d, 100, 50, p);
  });
}
void BM_Copy(benchmark::State& s) {
  run(s, [](Image& d, const Image& p) { zefr::copy_picture(d, 100, 50, p); });
}
void BM_Fill(benchmark::State& s) {
  run(s, [](Image& d, const Image&) {
    zefr::fill_rect(d, 100, 50, 100 + kPartW, 50 + kPartH, 0x80402010);
  });
}
void BM_GreyCopy(benchmark::State& s) {
  run(s, [](Image& d, const Image& p) { zefr::grey_copy_picture(d, 100, 50, p, 0); });
}
void BM_Memcpy(benchmark::State& s) {
  run(s, [](Image& d, const Image& p) {
    // Copies the part's bytes in one piece to the start of the destination, ignoring the wider row
    // stride: the same byte count as the others, with no per-row work.
    std::memcpy(d.pixels.data(), p.pixels.data(), p.pixels.size() * sizeof(Pixel));
  });
}

BENCHMARK(BM_BlendClipped);
BENCHMARK(BM_BlendClippedPlain);
BENCHMARK(BM_KeepCoverage);
BENCHMARK(BM_KeepCoveragePlain);
BENCHMARK(BM_Copy);
BENCHMARK(BM_Fill);
BENCHMARK(BM_GreyCopy);
BENCHMARK(BM_Memcpy);

}  // namespace
