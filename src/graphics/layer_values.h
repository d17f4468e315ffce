// Private helpers of the graphics layers: the S-bank numbers they keep their state in, the
// skip test that shortens durations, and the small routines every layer file shares.
#pragma once

#include <string>
#include <string_view>

#include "state/engine.h"

namespace zefr::gfx {

// System values (S bank) owned by the graphics layers.
enum LayerValue : int {
  kSvTransitionHold = 3,  // 0: a click may cut a transition; 1: it may not
  kSvWipeSpeed = 11,      // speed selector of strip, circle and generated-rule wipes
  kSvTone = 15,           // colour filter: method in bits 24-26, factors r, g, b
  kSvOverlayLevel = 18,   // 1 after the background, 0 above sprites, 2 above the window
  kSvTransitionCut = 19,  // 1 when a click cut the last transition short
  kSvNegative = 26,       // bit 0: negative filter
  kSvDrawOrder = 50,
  kSvDepthCount = 52,  // line-up places BRING gave a depth
  kSvLineUpY = 55,     // 55..69
  kSvLineUpX = 70,     // 70..84
  kSvFade = 95,        // 95..99, x 256
  kSvMoveX = 100,      // 100..104, x 256
  kSvMoveY = 105,      // 105..109, x 256
  kSvBackgroundMode = 150,
  kSvZoom = 151,
  kSvZoomSteps = 152,
  kSvZoomCentreX = 153,
  kSvZoomCentreY = 154,
  kSvZoomWidth = 155,
  kSvZoomHeight = 156,
  kSvZoomTargetX = 157,
  kSvZoomTargetY = 158,
  kSvZoomStepX = 159,
  kSvZoomStepY = 160,
  kSvZoomStepZoom = 161,
  kSvDefaultFade = 170,  // 170..174, 0..255
  kSvObjects = 200,      // 8 values per object
  kSvVariantSelectors = 700,
};

enum BackgroundMode : int {
  kBgPlain = 0,
  kBgZoomRequested = 1,
  kBgZoomed = 2,
  kBgZoomEnding = 3,
  kBgMovie = 4,
  kBgSequence = 5,
};

// Player settings read here (G bank).
inline constexpr int kGFastEffects = 62;
inline constexpr int kGLowMemory = 64;

// Start of sprite count n's entries in the line-up tables.
inline constexpr int kLineUpStart[6] = {0, 0, 1, 3, 6, 10};

inline int32_t& sv(Engine& e, int n) {
  return e.vars.s[size_t(n)];
}
inline int32_t& object_field(Engine& e, int n, int field) {
  return sv(e, kSvObjects + 8 * n + field);
}

// Skip mode or the fast-effects setting: durations shrink and transitions may be passed over.
inline bool skipping(const Engine& e) {
  return e.modes.skip_mode != 0 || e.vars.g[kGFastEffects] != 0;
}
inline int duration_steps(const Engine& e, int ms) {
  return ms / (skipping(e) ? 64 : 16);
}

// "GRA:" + name + " がない" to the diagnostics routine.
void report_missing(Engine& e, std::string_view name);
// Says once per engine that `what` is not built yet, as the other unbuilt entry points do.
void report_unbuilt_step(Engine& e, std::string_view what);

// Draw position offset by the display origin.
inline int origin_x(const Engine& e) {
  return e.input.display_origin_x;
}
inline int origin_y(const Engine& e) {
  return e.input.display_origin_y;
}

inline int screen_w(const Engine& e) {
  return e.params.screen_width;
}
inline int screen_h(const Engine& e) {
  return e.params.screen_height;
}

// Remakes a drawable from a picture: frees the old one; -1 for an empty picture.
void remake_drawable(Engine& e, int& drawable, const Image& image);
// Likewise, the drawable sharing the picture's pixels.
void remake_drawable(Engine& e, int& drawable, const SharedImage& image);
void free_drawable(Engine& e, int& drawable);

// 0..32767 from the layers' own generator.
uint32_t next_random(Engine& e);

}  // namespace zefr::gfx
