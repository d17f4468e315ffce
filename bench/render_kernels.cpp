// Draw speed of the software renderer with the reference and the fast row kernels, beside
// two yardsticks measured in the same run: memcpy of a frame, and pixman doing the same work
// (SRC for the opaque copy; OVER of a translucent a8r8g8b8 source, with no opaque or empty
// pixels to take shortcuts on; scaled and rotated OVER with nearest and bilinear filters).
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/render/fast/fast_kernels.h"
#include "platform/render/renderer.h"

namespace {

using zefr::BlendMode;
using zefr::Image;
using zefr::Pixel;

// The same angle is used by rotate_transform for pixman and by draw_rotated for the renderer, so
// the rotated yardstick and the rotated renderer draws turn by the same amount.
constexpr double kAngle = 0.3;  // radians, for the rotated draws

struct Size {
  int w, h;
};

// Colours at most their alpha (valid premultiplied data for pixman), alpha 1..254.
Image translucent(int w, int h) {
  Image img(w, h);
  // A fixed seed makes every call with the same size give the same pixels, so each benchmark sees
  // the same data from run to run.
  std::mt19937 rng(7);
  for (Pixel& p : img.pixels) {
    // rng() % 254 gives 0..253, so adding 1 keeps alpha off both 0 and 255.
    p.a = uint8_t(1 + rng() % 254);
    // rng() % (a + 1) gives 0..a, so with a = 3 each channel is one of 0, 1, 2 or 3.
    p.r = uint8_t(rng() % (p.a + 1u));
    p.g = uint8_t(rng() % (p.a + 1u));
    p.b = uint8_t(rng() % (p.a + 1u));
  }
  return img;
}

// The pixman image uses the Image's own pixel storage with a stride of width * 4 bytes, so the
// Image must outlive it.
pixman_image_t* wrap(Image& img) {
  return pixman_image_create_bits(PIXMAN_a8r8g8b8, img.width, img.height,
                                  reinterpret_cast<uint32_t*>(img.pixels.data()), img.width * 4);
}

void count_frame(benchmark::State& state, Size s) {
  // Items are pixels, so the reported rate is pixels per second and can be compared across
  // kernels, yardsticks and frame sizes.
  state.SetItemsProcessed(int64_t(state.iterations()) * s.w * s.h);
}

// --- yardsticks -------------------------------------------------------------------------

void memcpy_frame(benchmark::State& state, Size s) {
  Image src = translucent(s.w, s.h), dst(s.w, s.h);
  for (auto _ : state) {
    // The byte count is pixels.size() * sizeof(Pixel), the whole frame.
    std::memcpy(dst.pixels.data(), src.pixels.data(), dst.pixels.size() * sizeof(Pixel));
    // ClobberMemory makes the copy's writes count, so the loop cannot be dropped as having no
    // effect.
    benchmark::ClobberMemory();
  }
  count_frame(state, s);
}

// pixman_transform maps destination to source: scaling up by f is a matrix of 1 / f.
void pixman_draw(benchmark::State& state, Size s, pixman_op_t op, Image src,
                 const pixman_transform_t* transform, pixman_filter_t filter) {
  // The destination is translucent too, so OVER has to blend every pixel rather than copy onto an
  // empty or opaque one.
  Image dst = translucent(s.w, s.h);
  // Both wraps are made before the timed loop. src is this function's own parameter, so its pixels
  // live until the unref below.
  pixman_image_t* ps = wrap(src);
  pixman_image_t* pd = wrap(dst);
  // With a null transform, the source keeps its identity mapping.
  if (transform) pixman_image_set_transform(ps, transform);
  pixman_image_set_filter(ps, filter, nullptr, 0);
  for (auto _ : state) {
    // Each pass composites the whole s.w x s.h destination from the origin. A smaller scaled
    // source is reached through the transform.
    pixman_image_composite32(op, ps, nullptr, pd, 0, 0, 0, 0, 0, 0, s.w, s.h);
    benchmark::ClobberMemory();
  }
  // Both unrefs come after the loop, while src and dst still hold the pixels that pixman points
  // at.
  pixman_image_unref(ps);
  pixman_image_unref(pd);
  count_frame(state, s);
}

pixman_transform_t scale_transform(double f) {
  pixman_transform_t t;
  // Worked example with f = 1.5: the matrix entry is about 0.667, so destination x = 1200 samples
  // source x = 800. A 1280-wide frame then reads an 853-wide source.
  pixman_transform_init_scale(&t, pixman_double_to_fixed(1 / f), pixman_double_to_fixed(1 / f));
  return t;
}

// Turns the source by kAngle about the frame's centre (the source is frame-sized).
pixman_transform_t rotate_transform(Size s) {
  pixman_transform_t t;
  // The rotation is built from a move of the centre to the origin, a turn and a move back. The
  // angle is negated because the matrix maps destination to source.
  pixman_transform_init_translate(&t, pixman_double_to_fixed(-s.w / 2.0),
                                  pixman_double_to_fixed(-s.h / 2.0));
  pixman_transform_rotate(&t, nullptr, pixman_double_to_fixed(std::cos(-kAngle)),
                          pixman_double_to_fixed(std::sin(-kAngle)));
  pixman_transform_translate(&t, nullptr, pixman_double_to_fixed(s.w / 2.0),
                             pixman_double_to_fixed(s.h / 2.0));
  return t;
}

// --- our renderer -------------------------------------------------------------------------

using Draw = std::function<void(zefr::Renderer&, Image& target, const Image& src, Size)>;

void renderer_draw(benchmark::State& state, Size s, const zefr::render::Kernels* kernels, Image src,
                   BlendMode mode, const Draw& draw) {
  zefr::Renderer r;
  // The kernel table is copied into the renderer, so each benchmark runs only the chosen set.
  r.kernels = *kernels;
  // The blend is set once, outside the timed loop. Draws that need another blend set it again
  // inside their callback.
  r.set_blend(mode, 255);
  Image dst = translucent(s.w, s.h);
  for (auto _ : state) {
    // The same dst is drawn onto in every pass, so blends accumulate in it across iterations.
    draw(r, dst, src, s);
    benchmark::ClobberMemory();
  }
  count_frame(state, s);
}

void register_all() {
  using namespace zefr::render;
  struct Set {
    const char* name;
    const Kernels* kernels;
  };
  // The reference and sse2 sets are always registered. avx2 and avx512 are added only when their
  // getter returns non-null.
  std::vector<Set> sets = {{"reference", &reference_kernels()}, {"sse2", &sse2_kernels()}};
  if (avx2_kernels()) sets.push_back({"avx2", avx2_kernels()});
  if (avx512_kernels()) sets.push_back({"avx512", avx512_kernels()});

  for (Size s : {Size{1280, 720}, Size{800, 600}}) {
    // The suffix looks like "/1280x720" and is appended to every benchmark name for this size.
    const std::string at = "/" + std::to_string(s.w) + "x" + std::to_string(s.h);
    // Both transforms are built once per size. The [=] lambdas copy them, and &up / &turn then
    // point at the lambda's own copy, which lives as long as the benchmark.
    const pixman_transform_t up = scale_transform(1.5), turn = rotate_transform(s);
    // The source is the frame divided by 1.5 and truncated, e.g. 853 x 480 for 1280 x 720 or 533 x
    // 400 for 800 x 600, so scaling by 1.5 about covers the frame.
    const Image half = translucent(int(s.w / 1.5), int(s.h / 1.5));
    auto add = [](const std::string& name, auto fn) {
      benchmark::RegisterBenchmark(name.c_str(), fn)->Unit(benchmark::kMicrosecond);
    };
    add("yardstick_memcpy" + at, [s](benchmark::State& st) { memcpy_frame(st, s); });
    add("yardstick_pixman_src" + at, [s](benchmark::State& st) {
      // There is no transform here, so the filter has no effect on SRC.
      pixman_draw(st, s, PIXMAN_OP_SRC, translucent(s.w, s.h), nullptr, PIXMAN_FILTER_NEAREST);
    });
    add("yardstick_pixman_over" + at, [s](benchmark::State& st) {
      pixman_draw(st, s, PIXMAN_OP_OVER, translucent(s.w, s.h), nullptr, PIXMAN_FILTER_NEAREST);
    });
    for (const auto& named : {std::pair{PIXMAN_FILTER_NEAREST, "nearest"},
                              std::pair{PIXMAN_FILTER_BILINEAR, "bilinear"}}) {
      const pixman_filter_t filter = named.first;
      const std::string fname = named.second;
      add("yardstick_pixman_scaled_over_" + fname + at,
          [=](benchmark::State& st) { pixman_draw(st, s, PIXMAN_OP_OVER, half, &up, filter); });
      add("yardstick_pixman_rotated_over_" + fname + at, [=](benchmark::State& st) {
        pixman_draw(st, s, PIXMAN_OP_OVER, translucent(s.w, s.h), &turn, filter);
      });
    }

    for (const Set& set : sets) {
      // Names end like "/sse2/1280x720", so the same draw can be compared per kernel set and size.
      const std::string tail = std::string("/") + set.name + at;
      const Kernels* k = set.kernels;
      // opaque_copy and alpha_blend differ only in the last argument to draw, like the SRC and
      // OVER yardsticks.
      add("opaque_copy" + tail, [=](benchmark::State& st) {
        renderer_draw(st, s, k, translucent(s.w, s.h), BlendMode::None,
                      [](zefr::Renderer& r, Image& t, const Image& src, Size) {
                        r.draw(t, src, 0, 0, false);
                      });
      });
      add("alpha_blend" + tail, [=](benchmark::State& st) {
        renderer_draw(st, s, k, translucent(s.w, s.h), BlendMode::None,
                      [](zefr::Renderer& r, Image& t, const Image& src, Size) {
                        r.draw(t, src, 0, 0, true);
                      });
      });
      add("blend_bright_alpha" + tail, [=](benchmark::State& st) {
        renderer_draw(st, s, k, translucent(s.w, s.h), BlendMode::Alpha,
                      [](zefr::Renderer& r, Image& t, const Image& src, Size) {
                        // Blend and brightness are set inside the callback, so their cost is timed
                        // along with the draw.
                        r.set_blend(BlendMode::Alpha, 160);
                        r.set_brightness(200, 180, 255);
                        r.draw(t, src, 0, 0, true);
                      });
      });
      add("stretched" + tail, [=](benchmark::State& st) {
        // The smaller source is stretched to the full frame, the work matching
        // yardstick_pixman_scaled_over.
        renderer_draw(st, s, k, half, BlendMode::None,
                      [](zefr::Renderer& r, Image& t, const Image& src, Size z) {
                        r.draw_stretched(t, src, 0, 0, z.w, z.h, true);
                      });
      });
      add("rotated" + tail, [=](benchmark::State& st) {
        renderer_draw(st, s, k, translucent(s.w, s.h), BlendMode::None,
                      [](zefr::Renderer& r, Image& t, const Image& src, Size z) {
                        // The draw is centred on the frame with scale 1.0 and kAngle, matching
                        // yardstick_pixman_rotated_over.
                        r.draw_rotated(t, src, z.w / 2, z.h / 2, z.w / 2.0, z.h / 2.0, 1.0, kAngle,
                                       true);
                      });
      });
      add("rule_blend" + tail, [=](benchmark::State& st) {
        // The rule image is built outside the timed loop and copied into the callback's capture.
        const Image rule = translucent(s.w, s.h);
        renderer_draw(st, s, k, translucent(s.w, s.h), BlendMode::None,
                      [rule](zefr::Renderer& r, Image& t, const Image& src, Size) {
                        r.draw_rule_blend(t, src, 0, 0, rule, 100, 32, true);
                      });
      });
      add("fill" + tail, [=](benchmark::State& st) {
        // The 1x1 source is never read: the callback ignores src and fills the whole frame at
        // alpha 128.
        renderer_draw(st, s, k, Image(1, 1), BlendMode::Alpha,
                      [](zefr::Renderer& r, Image& t, const Image&, Size z) {
                        r.set_blend(BlendMode::Alpha, 128);
                        r.fill_box(t, 0, 0, z.w, z.h, Pixel{10, 20, 30, 255}, true);
                      });
      });
    }
  }
}

// The comma expression runs register_all during this file's static initialisation, so all
// benchmarks are registered before the benchmark main lists them.
const bool kRegistered = (register_all(), true);

}  // namespace
