// Makes the demo's opening movie INTRO: the lighthouse at night, its beam sweeping across the
// sky out of the dark, with a soft chord, 700 ms long. The build runs it, so the movie is made
// from this text and never shipped:
//   demo_movie OUT.ogv
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/movie/movie_encoder.h"

namespace {

using zefr::Image;
using zefr::Pixel;

constexpr int kW = 640, kH = 360, kFps = 20, kPictures = 14;
constexpr int kRate = 44100, kSamples = kRate * kPictures / kFps;

Pixel rgb(double r, double g, double b) {
  auto c = [](double v) { return uint8_t(std::clamp(v, 0.0, 255.0)); };
  return {c(b), c(g), c(r), 255};
}

// Picture k of the sweep: brightness rises from black, the beam turns from left to right.
Image picture(int k) {
  const double t = double(k) / (kPictures - 1);
  const double light = std::min(1.0, 0.2 + 1.2 * t);
  const double angle = std::numbers::pi * (1.15 - 0.3 * t);  // pointing up-left to up-right
  const int tower_x = 480, lamp_y = 150, horizon = 250;
  Image img(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      Pixel p = y < horizon
                    ? rgb(10 + 30.0 * y / horizon, 14 + 20.0 * y / horizon, 44 + 50.0 * y / horizon)
                    : rgb(8, 20 + 20.0 * (y - horizon) / (kH - horizon), 52);
      const bool tower =
          std::abs(x - tower_x) < 14 + (y - lamp_y) / 8 && y > lamp_y && y < horizon + 10;
      if (tower) p = ((y - lamp_y) / 18) % 2 ? rgb(196, 64, 56) : rgb(236, 232, 224);
      const double dx = x - tower_x, dy = lamp_y - y;
      const double off = std::abs(
          std::remainder(std::atan2(dy, dx) - (std::numbers::pi - angle), 2 * std::numbers::pi));
      if (y < lamp_y + 4 && off < 0.12 && !tower) {
        const double a = 0.55 * (1 - off / 0.12);
        p = rgb(p.r + (255 - p.r) * a, p.g + (240 - p.g) * a, p.b + (170 - p.b) * a);
      }
      if (std::hypot(dx, dy) < 9) p = rgb(255, 236, 150);
      img.at(x, y) = rgb(p.r * light, p.g * light, p.b * light);
    }
  return img;
}

// A soft A-minor chord that swells in and dies away with the picture.
std::vector<int16_t> chord() {
  std::vector<int16_t> out;
  for (int i = 0; i < kSamples; ++i) {
    const double t = double(i) / kRate;
    const double envelope =
        std::min(1.0, t / 0.15) * std::min(1.0, (double(kSamples - i) / kRate) / 0.2);
    double v = 0;
    for (double hz : {220.0, 261.63, 329.63}) v += std::sin(2 * std::numbers::pi * hz * t);
    const auto s = int16_t(2500 * envelope * v);
    out.insert(out.end(), {s, s});
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: demo_movie OUT.ogv\n");
    return 2;
  }
  zefr::MovieSource source;
  source.fps = kFps;
  for (int k = 0; k < kPictures; ++k) source.frames.push_back(picture(k));
  source.audio = chord();
  std::vector<uint8_t> bytes;
  std::string error;
  if (!zefr::encode_ogg_movie(source, bytes, error) ||
      !zefr::write_file_atomic(argv[1], bytes, error)) {
    std::fprintf(stderr, "demo_movie: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
