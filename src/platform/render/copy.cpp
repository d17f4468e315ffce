/*
 * Copies by clipping the rectangle first to the source, then, moved by however much was cut, to
 * the target.
 */
#include "platform/render/copy.h"

#include <algorithm>

#include "platform/render/clip.h"

namespace zefr::render {

void copy_rect(Image& dst, int dx, int dy, const Image& src, int sx, int sy, int w, int h) {
  Span cols = clip_span(sx, w, src.width);
  Span rows = clip_span(sy, h, src.height);
  if (cols.count == 0 || rows.count == 0) return;
  // skip carries the source clipping over: with sx = -3 and dx = 10, writing starts at dst column
  // 13 from src column 0.
  Span tx = clip_span(int64_t(dx) + cols.skip, cols.count, dst.width);
  Span ty = clip_span(int64_t(dy) + rows.skip, rows.count, dst.height);
  for (int j = 0; j < ty.count && tx.count > 0; ++j) {
    const Pixel* from = &src.at(cols.first + tx.skip, rows.first + ty.skip + j);
    std::copy(from, from + tx.count, &dst.at(tx.first, ty.first + j));
  }
}

}  // namespace zefr::render
