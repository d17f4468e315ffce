// Frame files of the picture sequences, found and loaded through the kit's path loader.
#include <cstdio>
#include <vector>

#include "graphics/animation/animation_files.h"
#include "graphics/layer_values.h"

namespace zefr::anim {

std::string frame_path(std::string_view prefix, std::string_view name, int digits, int k) {
  char number[24];
  // The "%0*d" format pads k with zeros to `digits` places, and wider numbers print in full:
  // digits 3 gives "007" for k 7 and "1234" for k 1234. The buffer holds any int.
  std::snprintf(number, sizeof number, "%0*d", digits, k);
  return std::string(prefix) + std::string(name) + number + ".JPG";
}

int probe_digits(Engine& e, std::string_view prefix, std::string_view name) {
  std::vector<uint8_t> bytes;
  int probe = 1;
  // For width d this tries the number 10^(d-1), the smallest d-digit number: NAME1, NAME10, up to
  // NAME10000. The first width whose file can be read is returned.
  for (int digits = 1; digits <= 5; ++digits, probe *= 10) {
    const std::string path =
        std::string(prefix) + std::string(name) + std::to_string(probe) + ".JPG";
    if (e.kit.read_path(path, bytes)) return digits;
  }
  return 0;
}

Loaded load_frame(Engine& e, const std::string& path, int& drawable) {
  std::string error;
  const int loaded = e.kit.load_drawable(path, &error);
  if (loaded < 0) {
    // An empty error from the loader means the file was not there. Callers treat kMissing as the
    // end of a sequence.
    if (error.empty()) return Loaded::kMissing;
    e.diagnostics.report(DiagnosticKind::kRuntime, "", 0, "ANIM:" + path + " " + error);
    return Loaded::kDamaged;
  }
  // The old drawable is freed only after the new one has loaded, so a failed load keeps the
  // previous frame on screen.
  if (drawable >= 0) e.kit.free_drawable(drawable);
  drawable = loaded;
  return Loaded::kOk;
}

void draw_full_screen(Engine& e, int drawable, int x, int y) {
  if (drawable < 0) return;
  e.kit.set_blend(BlendMode::None, 255);
  e.kit.draw_stretched(drawable, x, y, x + gfx::screen_w(e), y + gfx::screen_h(e), false);
}

}  // namespace zefr::anim
