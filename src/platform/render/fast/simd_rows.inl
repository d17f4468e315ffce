// Row kernels over one instruction set's vectors. Included inside an anonymous namespace by
// kernels_sse2.cpp and kernels_avx2.cpp, after each defines `O`, its vector operations.
//
// Pixels are widened to 16-bit lanes (b, g, r, a per pixel) so that every product of two
// bytes fits, and the arithmetic follows kernels.h step by step: the same products, the same
// div255 rounding. Pixels left over at the end of a row go to the reference kernel.

using V = O::V;
constexpr int kStep = O::kPixels;

constexpr std::array<uint8_t, 256> kAllBytes = [] {
  std::array<uint8_t, 256> bytes{};
  for (int i = 0; i < 256; ++i) bytes[size_t(i)] = uint8_t(i);
  return bytes;
}();

// round(n / 255) for 0 <= n <= 255 * 255, in 16-bit lanes. kernels.h's div255 is
// (t + (t >> 8)) >> 8 with t = n + 128, which equals the high half of t * 257 for every t
// below 65536 (t + t / 256 never carries past the next multiple of 256).
inline V div255(V n) {
  return O::mulhi16(O::add16(n, O::set16(128)), O::set16(257));
}

enum class Op { Lerp, Add, Subtract, Multiply };

struct Consts {
  V c255;          // 255 in every lane
  V bright;        // brightness b, g, r and 255 for alpha
  V alpha;         // blend alpha in every lane
  V alpha_255;     // 255 in the alpha lanes, 0 elsewhere
  V colour_lanes;  // all ones in the colour lanes, 0 in the alpha lanes
};

Consts make_consts(const BlendParams& p) {
  return {O::set16(255), O::set16x4(p.bright_b, p.bright_g, p.bright_r, 255), O::set16(p.alpha),
          O::set16x4(0, 0, 0, 255), O::set16x4(0xFFFF, 0xFFFF, 0xFFFF, 0)};
}

template <Op kOp, bool kBright, bool kTransparent, bool kAlpha, bool kMasked>
inline V blend16(V d, V s, V k, const Consts& c) {
  if constexpr (kBright) s = div255(O::mul16(s, c.bright));
  V a = kTransparent ? O::alpha_lanes(s) : c.c255;
  if constexpr (kAlpha) a = div255(O::mul16(a, c.alpha));
  if constexpr (kMasked) a = div255(O::mul16(a, k));
  if constexpr (kOp == Op::Lerp) {
    s = O::or_(s, c.alpha_255);  // the target's alpha moves toward 255
    return div255(O::add16(O::mul16(s, a), O::mul16(d, O::sub16(c.c255, a))));
  } else if constexpr (kOp == Op::Add) {
    return O::add16(d, O::and_(div255(O::mul16(s, a)), c.colour_lanes));  // pack saturates
  } else if constexpr (kOp == Op::Subtract) {
    return O::subs16(d, O::and_(div255(O::mul16(s, a)), c.colour_lanes));
  } else {
    a = O::and_(a, c.colour_lanes);  // alpha kept: lerp with 0 returns it exactly
    const V m = div255(O::mul16(d, s));
    return div255(O::add16(O::mul16(m, a), O::mul16(d, O::sub16(c.c255, a))));
  }
}

// Blends whole vectors of pixels; returns how many pixels it did.
template <Op kOp, bool kBright, bool kTransparent, bool kAlpha, bool kMasked>
int blend_vectors(Pixel* dst, const Pixel* src, const uint8_t* coverage, int count,
                  const Consts& c) {
  // Plain source-over: whole vectors of opaque or empty source pixels need no arithmetic.
  constexpr bool kShortcut = kOp == Op::Lerp && kTransparent && !kBright && !kAlpha && !kMasked;
  const V alpha_bits = O::set32(0xFF000000u);
  int i = 0;
  for (; i + kStep <= count; i += kStep) {
    const V s = O::load(src + i);
    if constexpr (kShortcut) {
      if (O::all_alpha_set(s, alpha_bits)) {
        O::store(dst + i, s);
        continue;
      }
      if (O::no_alpha_set(s, alpha_bits)) continue;
    }
    const V d = O::load(dst + i);
    V k_lo = O::zero(), k_hi = O::zero();
    if constexpr (kMasked) {
      const V k = O::coverage(coverage + i);
      k_lo = O::lo16(k);
      k_hi = O::hi16(k);
    }
    const V lo = blend16<kOp, kBright, kTransparent, kAlpha, kMasked>(O::lo16(d), O::lo16(s), k_lo, c);
    const V hi = blend16<kOp, kBright, kTransparent, kAlpha, kMasked>(O::hi16(d), O::hi16(s), k_hi, c);
    O::store(dst + i, O::pack(lo, hi));
  }
  return i;
}

using VectorFn = int (*)(Pixel*, const Pixel*, const uint8_t*, int, const Consts&);

template <int kIndex>
int vectors_at(Pixel* dst, const Pixel* src, const uint8_t* coverage, int count, const Consts& c) {
  return blend_vectors<Op(kIndex >> 4), (kIndex & 8) != 0, (kIndex & 4) != 0, (kIndex & 2) != 0,
                       (kIndex & 1) != 0>(dst, src, coverage, count, c);
}

template <int... kIndex>
constexpr std::array<VectorFn, sizeof...(kIndex)> make_vector_table(
    std::integer_sequence<int, kIndex...>) {
  return {&vectors_at<kIndex>...};
}
constexpr auto kVectorTable = make_vector_table(std::make_integer_sequence<int, 64>{});

// A source taken as opaque, no brightness, no blend alpha: the result is the source with
// alpha 255, a copy as fast as memory allows.
int copy_opaque(Pixel* dst, const Pixel* src, int count) {
  const V alpha_bits = O::set32(0xFF000000u);
  int i = 0;
  for (; i + 2 * kStep <= count; i += 2 * kStep) {
    const V a = O::load(src + i), b = O::load(src + i + kStep);
    O::store(dst + i, O::or_(a, alpha_bits));
    O::store(dst + i + kStep, O::or_(b, alpha_bits));
  }
  for (; i + kStep <= count; i += kStep) O::store(dst + i, O::or_(O::load(src + i), alpha_bits));
  return i;
}

bool in_byte_range(int v) { return v >= 0 && v <= 255; }

Op op_of(BlendMode mode) {
  switch (mode) {
    case BlendMode::Add:
      return Op::Add;
    case BlendMode::Subtract:
      return Op::Subtract;
    case BlendMode::Multiply:
      return Op::Multiply;
    default:
      return Op::Lerp;
  }
}

// Blends as much of the row as whole vectors allow and returns how far it got.
int blend_any(Pixel* dst, const Pixel* src, const uint8_t* coverage, int count,
              const BlendParams& p) {
  if (count <= 0 || !in_byte_range(p.alpha) || !in_byte_range(p.bright_r) ||
      !in_byte_range(p.bright_g) || !in_byte_range(p.bright_b))
    return 0;
  const bool bright = p.bright_r != 255 || p.bright_g != 255 || p.bright_b != 255;
  const bool alpha = p.mode != BlendMode::None && p.alpha != 255;  // mul8(x, 255) == x
  const Op op = op_of(p.mode);
  if (!coverage && !bright && !alpha && !p.transparent && op == Op::Lerp)
    return copy_opaque(dst, src, count);
  const int index = int(op) << 4 | int(bright) << 3 | int(p.transparent) << 2 | int(alpha) << 1 |
                    int(coverage != nullptr);
  return kVectorTable[size_t(index)](dst, src, coverage, count, make_consts(p));
}

void blend_row(Pixel* dst, const Pixel* src, int count, const BlendParams& p) {
  const int done = blend_any(dst, src, nullptr, count, p);
  if (done < count) reference_kernels().blend_row(dst + done, src + done, count - done, p);
}

void blend_row_masked(Pixel* dst, const Pixel* src, const uint8_t* coverage, int count,
                      const BlendParams& p) {
  const int done = blend_any(dst, src, coverage, count, p);
  if (done < count)
    reference_kernels().blend_row_masked(dst + done, src + done, coverage + done, count - done, p);
}

// A fill is a blend of a source row of the colour, taken as opaque.
void fill_row(Pixel* dst, int count, Pixel colour, const BlendParams& p) {
  constexpr int kChunk = 64;
  std::array<Pixel, kChunk> row;
  row.fill(colour);
  BlendParams opaque = p;
  opaque.transparent = false;
  for (int i = 0; i < count; i += kChunk) blend_row(dst + i, row.data(), std::min(kChunk, count - i), opaque);
}

// Stretched rows stay scalar: a vector gather measured slower than one load per pixel here,
// since most neighbouring samples of an enlarged row hit the same cache line.
void stretch_gather(Pixel* out, const Pixel* src_row, int count, int64_t u, int64_t du) {
  for (int i = 0; i < count; ++i, u += du) out[i] = src_row[u >> 16];
}

// The coverage of every rule value for this threshold and edge, then one look-up per pixel.
void rule_coverage(uint8_t* out, const uint8_t* rule, int count, int threshold, int edge) {
  std::array<uint8_t, 256> table;
  reference_kernels().rule_coverage(table.data(), kAllBytes.data(), 256, threshold, edge);
  for (int i = 0; i < count; ++i) out[i] = table[rule[i]];
}
