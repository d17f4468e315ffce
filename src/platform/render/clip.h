// Clipping of a span or rectangle to a target, in 64-bit so far-off positions cannot overflow.
#pragma once

#include <algorithm>
#include <cstdint>

namespace zefr::render {

// The part of [start, start + length) inside [0, limit): first index and count; count 0 when
// nothing is inside.
struct Span {
  int first = 0;  // position inside the target
  int skip = 0;   // how far into the span it lies
  int count = 0;
};

inline Span clip_span(int64_t start, int64_t length, int limit) {
  int64_t lo = std::max<int64_t>(start, 0);
  int64_t hi = std::min<int64_t>(start + length, limit);
  if (length <= 0 || hi <= lo) return {};
  return {int(lo), int(lo - start), int(hi - lo)};
}

}  // namespace zefr::render
