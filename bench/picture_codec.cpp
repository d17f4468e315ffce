// Archive picture decoding beside libpng, LZ4 and memcpy on the same 1280x720 game-like
// picture; encoded sizes beside PNG's and LZ4's as counters.
#include <benchmark/benchmark.h>
#include <lz4.h>
#include <png.h>

#include <cstring>
#include <random>
#include <vector>

#include "archive/picture_codec.h"
#include "platform/png.h"

namespace {

using zefr::Image;
using zefr::Pixel;

// A background-like picture: a sky gradient, flat panels, a soft translucent disc and a band
// of fine noise (foliage, grain).
Image game_picture() {
  // Seeded with 42, so the picture is the same on every run; later tests overwrite earlier ones,
  // and the disc changes only alpha.
  constexpr int w = 1280, h = 720;
  Image img(w, h);
  std::mt19937 rng(42);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Pixel p{uint8_t(200 - y / 6), uint8_t(150 - y / 8), uint8_t(90 + y / 9), 255};
      // Rows 421 to 559 get per-pixel random green tones, the part that compresses worst.
      if (y > 420 && y < 560) p = {uint8_t(60 + rng() % 24), uint8_t(110 + rng() % 24), 40, 255};
      if (x > 100 && x < 500 && y > 80 && y < 300) p = {30, 30, 160, 255};
      if (x > 800 && x < 1200 && y > 580) p = {240, 240, 240, 255};
      const int dx = x - 900, dy = y - 250;
      // Alpha falls with squared distance from (900, 250): 255 at the centre and 255 - 14399 / 60
      // = 16 at the rim.
      if (dx * dx + dy * dy < 120 * 120) p.a = uint8_t(255 - (dx * dx + dy * dy) / 60);
      img.at(x, y) = p;
    }
  return img;
}

// Static, so the picture is built once and shared by every benchmark.
const Image& picture() {
  static const Image img = game_picture();
  return img;
}

std::span<const uint8_t> raw_bytes() {
  // Four bytes per pixel: 1280 * 720 * 4 = 3,686,400 bytes.
  return {reinterpret_cast<const uint8_t*>(picture().pixels.data()), picture().pixels.size() * 4};
}

// Keeps one encoding for each stages value, made on first request; stages must be 0 to 3 to index
// the array.
const std::vector<uint8_t>& entry_for(int stages) {
  static std::vector<uint8_t> entries[4];
  if (entries[stages].empty())
    entries[stages] = zefr::encode_picture(picture(), {bool(stages & 1), bool(stages & 2)});
  return entries[stages];
}

// Throughput is always counted on the raw picture size, so decoders of different encodings compare
// on output; e.g. an encoding of 921,600 bytes reports a ratio of 25%.
void report(benchmark::State& state, size_t encoded) {
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(raw_bytes().size()));
  state.counters["encoded_bytes"] = double(encoded);
  state.counters["ratio_pct"] = 100.0 * double(encoded) / double(raw_bytes().size());
}

// Arg: bit 0 run-length stage, bit 1 delta stage.
void BM_DecodePicture(benchmark::State& state) {
  const auto& entry = entry_for(int(state.range(0)));
  for (auto _ : state) {
    auto result = zefr::decode_picture(entry);
    benchmark::DoNotOptimize(result.image.pixels.data());
  }
  report(state, entry.size());
}
BENCHMARK(BM_DecodePicture)->ArgName("stages")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_EncodePicture(benchmark::State& state) {
  size_t size = 0;
  // Uses the one-argument encode_picture; the size reported is from the last iteration.
  for (auto _ : state) size = zefr::encode_picture(picture()).size();
  report(state, size);
}
BENCHMARK(BM_EncodePicture)->Unit(benchmark::kMillisecond);

void BM_LibpngDecode(benchmark::State& state) {
  std::vector<uint8_t> png;
  zefr::write_png(picture(), png);
  std::vector<uint8_t> out(raw_bytes().size());
  for (auto _ : state) {
    // The png_image is set up again on each iteration, so header reading is part of the timed
    // decode; row stride 0 lets libpng use the packed width.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&image, png.data(), png.size());
    image.format = PNG_FORMAT_BGRA;
    png_image_finish_read(&image, nullptr, out.data(), 0, nullptr);
    benchmark::DoNotOptimize(out.data());
  }
  report(state, png.size());
}
BENCHMARK(BM_LibpngDecode)->Unit(benchmark::kMillisecond);

void BM_Lz4DecompressSafe(benchmark::State& state) {
  const auto raw = raw_bytes();
  // LZ4_compressBound gives the worst-case buffer size, which is then cut to the bytes actually
  // written.
  std::vector<char> packed(size_t(LZ4_compressBound(int(raw.size()))));
  packed.resize(size_t(LZ4_compress_default(reinterpret_cast<const char*>(raw.data()),
                                            packed.data(), int(raw.size()), int(packed.size()))));
  std::vector<char> out(raw.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        LZ4_decompress_safe(packed.data(), out.data(), int(packed.size()), int(out.size())));
  }
  report(state, packed.size());
}
BENCHMARK(BM_Lz4DecompressSafe)->Unit(benchmark::kMillisecond);

void BM_Memcpy(benchmark::State& state) {
  const auto raw = raw_bytes();
  std::vector<uint8_t> out(raw.size());
  for (auto _ : state) {
    std::memcpy(out.data(), raw.data(), raw.size());
    benchmark::DoNotOptimize(out.data());
  }
  report(state, raw.size());
}
// The yardstick: report is given the raw size, so its ratio is 100%.
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

}  // namespace
