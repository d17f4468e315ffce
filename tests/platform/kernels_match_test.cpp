// Every fast kernel set gives the reference kernels' bytes on random rows: sizes, offsets
// into the buffers (alignment), every blend mode, alphas, brightness, coverage and sampling.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/render/fast/fast_kernels.h"
#include "platform/render/kernels.h"

namespace zefr::render {
namespace {

// A kernel table and the name printed when its output differs from the reference.
struct KernelSet {
  const char* name;
  const Kernels* kernels;
};

// The SSE2 table and whatever fast_kernels() chooses are always tested; the AVX2 and AVX-512
// tables are added only when their accessors return one. The chosen table may repeat one of the
// others.
std::vector<KernelSet> fast_sets() {
  std::vector<KernelSet> sets = {{"sse2", &sse2_kernels()}, {"chosen", &fast_kernels()}};
  if (const Kernels* avx2 = avx2_kernels()) sets.push_back({"avx2", avx2});
  if (const Kernels* avx512 = avx512_kernels()) sets.push_back({"avx512", avx512});
  return sets;
}

class KernelsMatch : public ::testing::Test {
 protected:
  // Picks uniformly among the listed values, so listing a value twice doubles its odds.
  int pick(std::initializer_list<int> choices) {
    return *(choices.begin() + std::uniform_int_distribution<size_t>(0, choices.size() - 1)(rng));
  }
  int byte() { return std::uniform_int_distribution<int>(0, 255)(rng); }
  // Inclusive of n: upto(1) is a coin flip and upto(3) gives 0 to 3.
  int upto(int n) { return std::uniform_int_distribution<int>(0, n)(rng); }
  // A byte from a distribution with many 0 and 255, which take shortcuts in some kernels.
  int edgy_byte() {
    // One time in six this is any byte; otherwise it is 0, 255, 1 or 254, each equally likely.
    return pick({0, 255, 255, 1, 254, 128}) == 128 ? byte() : pick({0, 255, 1, 254});
  }

  // alpha_style 0 keeps random alpha, 1 makes every pixel opaque, 2 fully transparent, and 3 draws
  // alpha from edgy_byte.
  std::vector<Pixel> pixels(int n, int alpha_style) {
    std::vector<Pixel> out(static_cast<size_t>(n));
    for (Pixel& p : out) {
      p = Pixel{uint8_t(byte()), uint8_t(byte()), uint8_t(byte()), uint8_t(byte())};
      if (alpha_style == 1) p.a = 255;
      if (alpha_style == 2) p.a = 0;
      if (alpha_style == 3) p.a = uint8_t(edgy_byte());
    }
    return out;
  }

  // The mode is one of the first five BlendMode values. Alpha is any byte a third of the time,
  // otherwise 255 or 0. Brightness is set in about a third of calls, and transparency is on half
  // the time.
  BlendParams params() {
    BlendParams p;
    p.mode = BlendMode(upto(4));
    p.alpha = pick({255, 0, 128}) == 128 ? byte() : pick({255, 0});
    if (upto(2) == 0) p.bright_r = byte(), p.bright_g = byte(), p.bright_b = byte();
    p.transparent = upto(1) == 0;
    return p;
  }

  // A fixed seed makes a failing round repeat on every run.
  std::mt19937 rng{20261213};
};

TEST_F(KernelsMatch, BlendRows) {
  for (const KernelSet& set : fast_sets()) {
    for (int round = 0; round < 3000; ++round) {
      // The listed counts sit on both sides of 4, 8, 16 and 32, and up to three more are added, so
      // runs with leftover tail pixels and zero-length rows both occur.
      const int count = pick({0, 1, 3, 4, 7, 8, 9, 15, 16, 17, 31, 64}) + upto(3);
      // Starting up to 7 pixels into each buffer moves the rows off whatever alignment the vectors
      // have.
      const int offset = upto(7);
      const auto src = pixels(count + offset, upto(3));
      auto ref = pixels(count + offset, upto(3));
      // Both tables blend into identical copies of one destination row, so any difference comes
      // from the kernel.
      auto fast = ref;
      std::vector<uint8_t> coverage(static_cast<size_t>(count + offset));
      for (uint8_t& k : coverage) k = uint8_t(edgy_byte());
      const BlendParams p = params();
      const bool masked = upto(1) == 0;
      if (masked) {
        reference_kernels().blend_row_masked(ref.data() + offset, src.data() + offset,
                                             coverage.data() + offset, count, p);
        set.kernels->blend_row_masked(fast.data() + offset, src.data() + offset,
                                      coverage.data() + offset, count, p);
      } else {
        reference_kernels().blend_row(ref.data() + offset, src.data() + offset, count, p);
        set.kernels->blend_row(fast.data() + offset, src.data() + offset, count, p);
      }
      // ASSERT ends the test at the first difference, and the message carries the round and
      // parameters needed to reproduce it.
      ASSERT_EQ(ref, fast) << set.name << " round " << round << " mode " << int(p.mode) << " alpha "
                           << p.alpha << " transparent " << p.transparent << " masked " << masked
                           << " count " << count;
    }
  }
}

// With transparent off, every table must copy colour and write alpha 255 whatever the source alpha
// was. 37 pixels leave a tail after any block of 4, 8 or 16.
TEST_F(KernelsMatch, OpaqueCopyForcesAlpha) {
  BlendParams copy;
  copy.transparent = false;
  for (const KernelSet& set : fast_sets()) {
    const auto src = pixels(37, 0);
    std::vector<Pixel> out(37);
    set.kernels->blend_row(out.data(), src.data(), 37, copy);
    for (size_t i = 0; i < out.size(); ++i) {
      ASSERT_EQ(out[i], (Pixel{src[i].b, src[i].g, src[i].r, 255})) << set.name << " " << i;
    }
  }
}

TEST_F(KernelsMatch, FillRows) {
  for (const KernelSet& set : fast_sets()) {
    for (int round = 0; round < 1000; ++round) {
      // upto(150) includes 0, so empty fills are tested too.
      const int count = upto(150);
      auto ref = pixels(count, upto(3));
      auto fast = ref;
      const Pixel colour{uint8_t(byte()), uint8_t(byte()), uint8_t(byte()), uint8_t(byte())};
      const BlendParams p = params();
      reference_kernels().fill_row(ref.data(), count, colour, p);
      set.kernels->fill_row(fast.data(), count, colour, p);
      ASSERT_EQ(ref, fast) << set.name << " round " << round;
    }
  }
}

TEST_F(KernelsMatch, StretchedRows) {
  for (const KernelSet& set : fast_sets()) {
    for (int round = 0; round < 2000; ++round) {
      const int width = 1 + upto(300);
      const auto row = pixels(width, 0);
      const int count = upto(200);
      // A step and start that keep every sample inside the row, forwards or mirrored.
      const int64_t span = (int64_t(width) << 16) - 1;
      // The step is limited so that count - 1 steps cannot pass span. With width 10 and count 5,
      // |du| is at most 655359 / 4 = 163839. With 0 or 1 samples the step is 0.
      const int64_t du =
          count > 1 ? (upto(1) ? 1 : -1) * int64_t(upto(int(span / (count - 1)))) : 0;
      // Forwards, u leaves room for every later step. Mirrored, u starts near span so that u + du
      // * (count - 1) stays at least 0. std::max keeps the product at 0 when count is 0.
      const int64_t u = du >= 0 ? int64_t(upto(int(span - du * std::max(count - 1, 0))))
                                : span - int64_t(upto(int(span + du * std::max(count - 1, 0))));
      std::vector<Pixel> ref(static_cast<size_t>(count)), fast(static_cast<size_t>(count));
      reference_kernels().stretch_gather(ref.data(), row.data(), count, u, du);
      set.kernels->stretch_gather(fast.data(), row.data(), count, u, du);
      ASSERT_EQ(ref, fast) << set.name << " round " << round << " u " << u << " du " << du;
    }
  }
}

TEST_F(KernelsMatch, AffineRowsInsideOutsideAndClamped) {
  for (const KernelSet& set : fast_sets()) {
    for (int round = 0; round < 2000; ++round) {
      // Sources from 1 x 1 to 61 x 61 pixels.
      Image src(1 + upto(60), 1 + upto(60));
      src.pixels = pixels(src.width * src.height, 0);
      const int count = upto(100);
      // Starting points range from -20 to 80 pixels on each axis and steps from -2 to 2 pixels.
      // Rows therefore begin outside, cross edges and end inside, and the reverse.
      const int64_t u = int64_t(upto(100 << 16)) - (20 << 16);
      const int64_t v = int64_t(upto(100 << 16)) - (20 << 16);
      const int64_t du = int64_t(upto(4 << 16)) - (2 << 16);
      const int64_t dv = int64_t(upto(4 << 16)) - (2 << 16);
      const bool clamp = upto(1) == 0;
      std::vector<Pixel> ref(static_cast<size_t>(count)), fast(static_cast<size_t>(count));
      std::vector<uint8_t> ref_k(static_cast<size_t>(count)), fast_k(static_cast<size_t>(count));
      // The coverage bytes each kernel writes beside the pixels must match as well as the pixels.
      reference_kernels().affine_gather(ref.data(), ref_k.data(), src, count, u, v, du, dv, clamp);
      set.kernels->affine_gather(fast.data(), fast_k.data(), src, count, u, v, du, dv, clamp);
      ASSERT_EQ(ref, fast) << set.name << " round " << round;
      ASSERT_EQ(ref_k, fast_k) << set.name << " round " << round;
    }
  }
}

TEST_F(KernelsMatch, AffineRowsFarOutsideTheSource) {
  Image src(4, 4, Pixel{1, 2, 3, 4});
  for (const KernelSet& set : fast_sets()) {
    // Starts 2^40 pixels out on either side, and one 5 units under INT32_MAX, which passes the
    // 32-bit limit after one step of 1 << 16.
    for (int64_t far : {int64_t(1) << 40, -(int64_t(1) << 40), int64_t(INT32_MAX) - 5}) {
      std::vector<Pixel> ref(16), fast(16);
      std::vector<uint8_t> ref_k(16), fast_k(16);
      reference_kernels().affine_gather(ref.data(), ref_k.data(), src, 16, far, 0, 1 << 16, 0,
                                        false);
      set.kernels->affine_gather(fast.data(), fast_k.data(), src, 16, far, 0, 1 << 16, 0, false);
      EXPECT_EQ(ref, fast) << set.name << " " << far;
      EXPECT_EQ(ref_k, fast_k) << set.name << " " << far;
    }
  }
}

// Rule rows hold random bytes and are up to 300 long.
TEST_F(KernelsMatch, RuleCoverage) {
  for (const KernelSet& set : fast_sets()) {
    for (int round = 0; round < 1000; ++round) {
      const int count = upto(300);
      std::vector<uint8_t> rule(static_cast<size_t>(count));
      for (uint8_t& r : rule) r = uint8_t(byte());
      // Threshold is any byte a quarter of the time; otherwise it is 0, 255 or 256, which is one
      // past a byte's range.
      const int threshold = pick({0, 255, 256, 1}) == 1 ? byte() : pick({0, 255, 256});
      // Edge is any byte a quarter of the time; otherwise it is 0, 1 or 255.
      const int edge = pick({0, 1, 255, 7}) == 7 ? byte() : pick({0, 1, 255});
      std::vector<uint8_t> ref(static_cast<size_t>(count)), fast(static_cast<size_t>(count));
      reference_kernels().rule_coverage(ref.data(), rule.data(), count, threshold, edge);
      set.kernels->rule_coverage(fast.data(), rule.data(), count, threshold, edge);
      ASSERT_EQ(ref, fast) << set.name << " threshold " << threshold << " edge " << edge;
    }
  }
}

}  // namespace
}  // namespace zefr::render
