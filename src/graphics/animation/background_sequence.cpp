// The background sequence of BG_ANIM: numbered JPEG files looping behind the sprites at about
// 30 frames per second, in place of the background picture (background mode 5).
#include "graphics/animation.h"
#include "graphics/animation/animation_files.h"
#include "graphics/graphics.h"
#include "graphics/layer_values.h"

namespace zefr {

using namespace anim;

namespace {

constexpr const char* kFirstFolder = "zr_jpg\\";
constexpr const char* kRunningFolder = "zr_anim\\";
constexpr int kSequenceFrameMs = 33;  // about 30 frames a second

}  // namespace

void start_background_sequence(Engine& e, std::string_view name, int loop, int trans) {
  AnimationState& a = e.animation;
  if (name.empty()) {
    stop_background_sequence(e);
  } else if (const int digits = probe_digits(e, kFirstFolder, name); digits == 0) {
    e.diagnostics.report(DiagnosticKind::kRuntime, "", 0, "ANIM:" + std::string(name) + " がない");
  } else if (load_frame(e, frame_path(kFirstFolder, name, digits, 1), a.background_drawable) ==
             Loaded::kOk) {
    a.background_digits = digits;
    a.background_name = std::string(name);
    a.background_start_ms = e.timing.frame_start;
    a.background_last = 0;
    a.background_loop = loop;
    gfx::sv(e, gfx::kSvBackgroundMode) = gfx::kBgSequence;
  }
  if (trans >= 0) start_transition(e, trans);
}

void stop_background_sequence(Engine& e) {
  AnimationState& a = e.animation;
  if (a.background_drawable >= 0) e.kit.free_drawable(a.background_drawable);
  a.background_drawable = -1;
  a.background_name.clear();
  gfx::sv(e, gfx::kSvBackgroundMode) = gfx::kBgPlain;
}

// The frame number comes from the clock, so a slow frame skips pictures rather than slowing
// the sequence down. Past its last file the sequence starts over from the running folder.
void draw_background_sequence(Engine& e, int x, int y) {
  AnimationState& a = e.animation;
  const uint32_t now = e.kit.now_ms();
  const int32_t n = int32_t((now - a.background_start_ms) / kSequenceFrameMs);
  if (n != a.background_last) {
    a.background_last = n;
    const std::string& name = a.background_name;
    const int digits = a.background_digits;
    if (load_frame(e, frame_path(kRunningFolder, name, digits, n + 1), a.background_drawable) ==
        Loaded::kMissing) {
      a.background_start_ms = now;
      a.background_last = 0;
      load_frame(e, frame_path(kRunningFolder, name, digits, 1), a.background_drawable);
    }
  }
  draw_full_screen(e, a.background_drawable, x, y);
}

}  // namespace zefr
