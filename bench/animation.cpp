// Moving pictures at 1280 x 720: a Theora movie decoded on its worker thread and drawn
// stretched over the screen, per picture and as a share of the 16 ms frame; and the frame
// work of five busy manpu effects (update and both draw layers).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "graphics/manpu.h"
#include "graphics/manpu/manpu_code.h"
#include "platform/headless/headless_backend.h"
#include "platform/movie/movie_decoder.h"
#include "platform/movie/movie_encoder.h"
#include "state/engine.h"

namespace zefr {
namespace {

constexpr int kW = 1280, kH = 720, kFps = 25, kPictures = 50;
constexpr double kFrameSeconds = 0.016;

// Pictures with moving detail, so the decoder has real work: a shifting pattern and a disc.
Image moving(int k) {
  Image img(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const int dx = x - 200 - 16 * k, dy = y - 360;
      const bool disc = dx * dx + dy * dy < 120 * 120;
      img.at(x, y) = {uint8_t((x + 3 * k) ^ y), uint8_t(y + 5 * k), uint8_t(disc ? 250 : x / 5),
                      255};
    }
  return img;
}

const std::vector<uint8_t>& movie_bytes() {
  static const std::vector<uint8_t> bytes = [] {
    MovieSource s;
    s.fps = kFps;
    for (int k = 0; k < kPictures; ++k) s.frames.push_back(moving(k));
    std::vector<uint8_t> out;
    std::string error;
    encode_ogg_movie(s, out, error);
    return out;
  }();
  return bytes;
}

// The share of the 16 ms frame one iteration took, as a percentage in the label: Google
// Benchmark would print a rate counter as a time ("4.9s") and a small share with an SI prefix.
void label_share_of_frame(benchmark::State& state, double busy_seconds) {
  if (state.iterations() == 0) return;
  char text[64];
  std::snprintf(text, sizeof text, "%.1f%% of a 16 ms frame",
                100.0 * busy_seconds / double(state.iterations()) / kFrameSeconds);
  state.SetLabel(text);
}

struct Screen {
  std::unique_ptr<Kit> kit;
  Screen() {
    std::string error;
    kit = std::make_unique<Kit>(make_headless_backend({}, error));
    kit->set_screen_mode(kW, kH, 32, 60);
    kit->start();
  }
};

// Each iteration asks for the next picture (waiting for the worker when it is behind) and
// draws it stretched over the screen, as the composer does.
void BM_TheoraDecodeAndDraw720p(benchmark::State& state) {
  Screen screen;
  Kit& kit = *screen.kit;
  const int shown = kit.make_drawable(Image(kW, kH));
  std::unique_ptr<MovieDecoder> movie;
  int64_t ms = 0;
  std::chrono::steady_clock::duration busy{};
  for (auto _ : state) {
    if (!movie) {
      state.PauseTiming();
      std::string error;
      movie = MovieDecoder::open(movie_bytes(), error);
      ms = 0;
      state.ResumeTiming();
    }
    const auto start = std::chrono::steady_clock::now();
    Image picture;
    bool changed = false;
    if (!movie->picture_at(ms, picture, changed)) {
      state.PauseTiming();
      movie.reset();
      state.ResumeTiming();
      continue;
    }
    ms += 1000 / kFps;
    kit.draw_stretched(shown, 0, 0, kW, kH, false);
    benchmark::DoNotOptimize(picture.pixels.data());
    busy += std::chrono::steady_clock::now() - start;
  }
  label_share_of_frame(state, std::chrono::duration<double>(busy).count());
}
BENCHMARK(BM_TheoraDecodeAndDraw720p)->Unit(benchmark::kMillisecond)->UseRealTime();

// Five slots that each move, fade, zoom, turn in the plane and about Y every update.
void BM_ManpuFiveBusySlots(benchmark::State& state) {
  Screen screen;
  Engine e(*screen.kit);
  e.params.screen_width = kW;
  e.params.screen_height = kH;
  Image frame(96, 96);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x)
      frame.at(x, y) = {uint8_t(x * 2), 90, uint8_t(y * 2), uint8_t((x + y) % 2 ? 255 : 160)};
  const char* code[] = {"[0,X+3,Y+2,P1,]", "[0,R+5,M+10,P2,]", "[0,F-3,RY+4,P1,]",
                        "[0,RX+3,R+2,P2,]", "[0,X-2,M-7,RY+6,P1,]"};
  for (int i = 0; i < kManpuSlots; ++i) {
    ManpuSlot& s = e.manpu.slots[size_t(i)];
    for (int k = 0; k < 2; ++k) {
      s.frames[size_t(k)].image = frame;
      s.frames[size_t(k)].width = s.frames[size_t(k)].height = 96;
      s.frames[size_t(k)].drawable = screen.kit->make_drawable(frame);
    }
    s.frame_count = 2;
    s.anchor_x = 200 + 200 * i;
    s.anchor_y = 360;
    s.default_wait = 0;
    s.layer = i % 2;
    manpu::compile_line(s, code[i], [] {});
    manpu::end_code(s);
    s.state = kManpuRunning;
  }
  const std::clock_t start = std::clock();  // processor time, as the benchmark reports
  for (auto _ : state) {
    update_manpu(e);
    draw_manpu_layer(e, 0);
    draw_manpu_layer(e, 1);
  }
  label_share_of_frame(state, double(std::clock() - start) / CLOCKS_PER_SEC);
}
BENCHMARK(BM_ManpuFiveBusySlots)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zefr
