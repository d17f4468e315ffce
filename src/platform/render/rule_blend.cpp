// The rule-picture draw: a picture shown only where a grey rule picture's value has passed a
// threshold, with a soft edge.
#include <algorithm>
#include <vector>

#include "platform/render/clip.h"
#include "platform/render/renderer.h"

namespace zefr {

void Renderer::draw_rule_blend(Image& target, const Image& src, int x, int y, const Image& rule,
                               int threshold, int edge, bool transparent) const {
  const render::Box a = area(target);
  // The source is placed at (x, y) and cut to the drawable area; skip counts the source columns or
  // rows cut off at the left or top, so both the source and the rule are read at skip + i.
  render::Span tx = render::clip_span(x, src.width, a.x0, a.x1);
  render::Span ty = render::clip_span(y, src.height, a.y0, a.y1);
  if (tx.count == 0 || ty.count == 0) return;
  // These are clamped only after the early return; an edge of 0 makes rule_coverage cut sharply at
  // the threshold.
  threshold = std::clamp(threshold, 0, 255);
  edge = std::clamp(edge, 0, 255);
  render::BlendParams p = params(transparent);
  std::vector<uint8_t> values(size_t(tx.count));
  std::vector<uint8_t> coverage(size_t(tx.count));
  for (int j = 0; j < ty.count; ++j) {
    int sy = ty.skip + j;
    for (int i = 0; i < tx.count; ++i) {
      int sx = tx.skip + i;
      // The rule picture may be smaller than the source, and its missing pixels read as value 0.
      bool in_rule = sx < rule.width && sy < rule.height;
      values[size_t(i)] = in_rule ? rule.at(sx, sy).b : 0;
    }
    // Coverage is worked out row by row from that row's rule values and then used as the mask for
    // the same row.
    kernels.rule_coverage(coverage.data(), values.data(), tx.count, threshold, edge);
    kernels.blend_row_masked(&target.at(tx.first, ty.first + j), &src.at(tx.skip, sy),
                             coverage.data(), tx.count, p);
  }
}

}  // namespace zefr
