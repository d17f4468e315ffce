// Clipping of a span or rectangle to a target, in 64-bit so far-off positions cannot overflow.
#pragma once

#include <algorithm>
#include <cstdint>

namespace zefr::render {

// The part of [start, start + length) inside [lo, hi): first index and count; count 0 when
// nothing is inside.
struct Span {
  int first = 0;  // position inside the target
  int skip = 0;   // how far into the span it lies
  int count = 0;
};

inline Span clip_span(int64_t start, int64_t length, int lo, int hi) {
  int64_t from = std::max<int64_t>(start, lo);
  int64_t to = std::min<int64_t>(start + length, hi);
  if (length <= 0 || to <= from) return {};
  return {int(from), int(from - start), int(to - from)};
}

inline Span clip_span(int64_t start, int64_t length, int limit) {
  return clip_span(start, length, 0, limit);
}

// Pixels x0..x1-1, y0..y1-1; empty when x0 >= x1 or y0 >= y1.
struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool empty() const { return x0 >= x1 || y0 >= y1; }
  friend bool operator==(const Box&, const Box&) = default;
};

// The box x0..x1-1, y0..y1-1 given in 64-bit, cut to `within`.
inline Box cut(int64_t x0, int64_t y0, int64_t x1, int64_t y1, const Box& within) {
  Box b{int(std::clamp<int64_t>(x0, within.x0, within.x1)),
        int(std::clamp<int64_t>(y0, within.y0, within.y1)),
        int(std::clamp<int64_t>(x1, within.x0, within.x1)),
        int(std::clamp<int64_t>(y1, within.y0, within.y1))};
  return b.empty() ? Box{} : b;
}

inline Box intersect(const Box& a, const Box& b) {
  return cut(a.x0, a.y0, a.x1, a.y1, b);
}

// The smallest box holding both.
inline Box unite(const Box& a, const Box& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace zefr::render
