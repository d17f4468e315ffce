// JPEG decoding: a 1280x720 sequence frame, and a small file whose frame header declares a
// 10280 x 10280 picture that its data does not hold (refused at the first warning, costing
// what it holds rather than what it declares).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/jpeg.h"

namespace {

using zefr::Image;
using zefr::Pixel;

Image frame() {
  Image img(1280, 720);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      img.at(x, y) = Pixel{uint8_t(x / 5), uint8_t(y / 3), uint8_t((x + y) / 8), 255};
  return img;
}

// An 8 x 8 picture with its frame header changed to declare `side` x `side`.
std::vector<uint8_t> declaring(int side) {
  std::vector<uint8_t> jpeg = zefr::write_jpeg(Image(8, 8, Pixel{128, 128, 128, 255}), 50);
  for (size_t i = 2; i + 8 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      jpeg[i + 5] = jpeg[i + 7] = uint8_t(side >> 8);
      jpeg[i + 6] = jpeg[i + 8] = uint8_t(side);
      break;
    }
  return jpeg;
}

void BM_JpegFrame720p(benchmark::State& state) {
  const std::vector<uint8_t> jpeg = zefr::write_jpeg(frame(), 90);
  for (auto _ : state) benchmark::DoNotOptimize(zefr::read_jpeg(jpeg));
}
BENCHMARK(BM_JpegFrame720p)->Unit(benchmark::kMillisecond);

void BM_JpegDeclaredHugeCutShort(benchmark::State& state) {
  const std::vector<uint8_t> jpeg = declaring(10280);
  for (auto _ : state) benchmark::DoNotOptimize(zefr::read_jpeg(jpeg));
}
BENCHMARK(BM_JpegDeclaredHugeCutShort)->Unit(benchmark::kMillisecond);

}  // namespace
