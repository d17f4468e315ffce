#include "platform/sdl/window_icon.h"

#include <cmath>

namespace zefr {

// A rose heart on a transparent ground, with a soft rim.
Image builtin_window_icon() {
  constexpr int kSize = 32;
  Image icon(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // The classic heart curve (x^2 + y^2 - 1)^3 - x^2 y^3 <= 0, sampled at pixel centres.
      const double u = (x + 0.5 - kSize / 2.0) / (kSize * 0.4);
      const double v = (kSize / 2.0 - (y + 0.5)) / (kSize * 0.4) + 0.15;
      const double f = std::pow(u * u + v * v - 1, 3) - u * u * v * v * v;
      if (f > 0) continue;
      const bool rim = f > -0.08;
      icon.at(x, y) = rim ? Pixel{90, 40, 170, 255} : Pixel{150, 90, 235, 255};
    }
  }
  return icon;
}

}  // namespace zefr
