// The small routines the layer files share.
#include <algorithm>
#include <cstdio>

#include "graphics/layer_values.h"

namespace zefr::gfx {

void report_missing(Engine& e, std::string_view name) {
  e.diagnostics.report(DiagnosticKind::kRuntime, "", 0, "GRA:" + std::string(name) + " がない");
}

void report_unbuilt_step(Engine& e, std::string_view what) {
  auto& reported = e.status.unbuilt_reported;
  if (std::find(reported.begin(), reported.end(), what) != reported.end()) return;
  reported.emplace_back(what);
  std::fprintf(stderr, "zefr: %.*s: not built yet\n", static_cast<int>(what.size()), what.data());
}

void free_drawable(Engine& e, int& drawable) {
  if (drawable >= 0) e.kit.free_drawable(drawable);
  drawable = -1;
}

void remake_drawable(Engine& e, int& drawable, const Image& image) {
  free_drawable(e, drawable);
  if (!image.empty()) drawable = e.kit.make_drawable(image);
}

void remake_drawable(Engine& e, int& drawable, const SharedImage& image) {
  free_drawable(e, drawable);
  if (!image->empty()) drawable = e.kit.make_drawable(image);
}

uint32_t next_random(Engine& e) {
  // A small linear congruential generator of the layers' own, so that shakes and masks do not
  // disturb the scripts' random numbers.
  uint32_t& s = e.layers.random_state;
  s = s * 1103515245u + 12345u;
  return (s >> 16) & 0x7FFF;
}

}  // namespace zefr::gfx
