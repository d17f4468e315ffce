// Rotated, scaled and quadrilateral draws: each destination pixel centre is mapped back into
// the source by an affine map held in 16.16 fixed point.
//
// A destination pixel (x, y) has its centre at (x + 1/2, y + 1/2). Working in half pixels
// keeps that exact: with dx2 = 2x + 1 - 2X (X the map's origin) a 16.16 coordinate is
// origin + (ux * dx2 + uy * dy2) >> 1. The source pixel taken is the floor of the result.
#include <cmath>
#include <vector>

#include "platform/render/clip.h"
#include "platform/render/renderer.h"

namespace zefr {
namespace {

constexpr double kOne = 65536.0;

// Destination-to-source map: u = u0 + (ux * dx2 + uy * dy2) >> 1, likewise v, where
// dx2 = 2x + 1 - 2 * ox and dy2 = 2y + 1 - 2 * oy.
struct AffineMap {
  int64_t ox, oy;
  int64_t u0, v0;
  int64_t ux, uy, vx, vy;

  int64_t u(int64_t x, int64_t y) const {
    return u0 + ((ux * (2 * x + 1 - 2 * ox) + uy * (2 * y + 1 - 2 * oy)) >> 1);
  }
  int64_t v(int64_t x, int64_t y) const {
    return v0 + ((vx * (2 * x + 1 - 2 * ox) + vy * (2 * y + 1 - 2 * oy)) >> 1);
  }
};

// Bounding rows and columns of a set of destination points, cut to `within`.
render::Box bounds(const double* xs, const double* ys, int n, const render::Box& within) {
  double lx = xs[0], hx = xs[0], ly = ys[0], hy = ys[0];
  for (int i = 1; i < n; ++i) {
    lx = std::min(lx, xs[i]), hx = std::max(hx, xs[i]);
    ly = std::min(ly, ys[i]), hy = std::max(hy, ys[i]);
  }
  // One pixel of margin on each side: the per-pixel tests decide exactly. Far-off values are
  // held well inside 64 bits before they are cut.
  auto whole = [](double v) { return int64_t(std::clamp(v, -double(1 << 30), double(1 << 30))); };
  return render::cut(whole(std::floor(lx) - 1), whole(std::floor(ly) - 1), whole(std::ceil(hx) + 1),
                     whole(std::ceil(hy) + 1), within);
}

// Scales beyond these are invisible or fill everything; both keep the products in range.
bool drawable_rotation(const Image& src, double px, double py, double scale, double angle) {
  return !src.empty() && std::isfinite(scale) && std::isfinite(angle) && std::isfinite(px) &&
         std::isfinite(py) && scale >= 1.0 / 4096 && scale <= 4096 && std::fabs(px) <= 1e6 &&
         std::fabs(py) <= 1e6;
}

}  // namespace

render::Box Renderer::rotated_box(const Image& src, int x, int y, double px, double py,
                                  double scale, double angle, const render::Box& within) const {
  if (!drawable_rotation(src, px, py, scale, angle)) return {};
  double c = std::cos(angle), s = std::sin(angle);
  // Forward, clockwise on screen (y down): d = (x, y) + scale * [c -s; s c] * (p - pivot).
  double xs[4], ys[4];
  const double corner_x[4] = {0, double(src.width), double(src.width), 0};
  const double corner_y[4] = {0, 0, double(src.height), double(src.height)};
  for (int i = 0; i < 4; ++i) {
    double rx = corner_x[i] - px, ry = corner_y[i] - py;
    xs[i] = x + scale * (c * rx - s * ry);
    ys[i] = y + scale * (s * rx + c * ry);
  }
  return bounds(xs, ys, 4, within);
}

render::Box Renderer::quad_box(const std::array<Point, 4>& corners,
                               const render::Box& within) const {
  double xs[4], ys[4];
  for (int i = 0; i < 4; ++i) xs[i] = corners[size_t(i)].x, ys[i] = corners[size_t(i)].y;
  return bounds(xs, ys, 4, within);
}

void Renderer::draw_rotated(Image& target, const Image& src, int x, int y, double px, double py,
                            double scale, double angle, bool transparent) const {
  render::Box box = rotated_box(src, x, y, px, py, scale, angle, area(target));
  if (box.empty()) return;
  double c = std::cos(angle), s = std::sin(angle);

  // Inverse: source = pivot + [c s; -s c] * (d - (x, y)) / scale, rounded to 16.16 once.
  int64_t a = std::llround(kOne * c / scale), b = std::llround(kOne * s / scale);
  AffineMap map{x, y, std::llround(px * kOne), std::llround(py * kOne), a, b, -b, a};

  render::BlendParams p = params(transparent);
  int count = box.x1 - box.x0;
  std::vector<Pixel> row(static_cast<size_t>(count));
  std::vector<uint8_t> coverage(static_cast<size_t>(count));
  for (int ty = box.y0; ty < box.y1; ++ty) {
    kernels.affine_gather(row.data(), coverage.data(), src, count, map.u(box.x0, ty),
                          map.v(box.x0, ty), map.ux, map.vx, false);
    kernels.blend_row_masked(&target.at(box.x0, ty), row.data(), coverage.data(), count, p);
  }
}

void Renderer::draw_quad(Image& target, const Image& src, const std::array<Point, 4>& corners,
                         bool transparent) const {
  if (src.empty()) return;
  const Point tl{0, 0}, tr{src.width, 0}, br{src.width, src.height}, bl{0, src.height};
  draw_triangle(target, src, {corners[0], corners[1], corners[2]}, {tl, tr, br}, transparent);
  draw_triangle(target, src, {corners[0], corners[2], corners[3]}, {tl, br, bl}, transparent);
}

namespace {

// Edge test of a pixel centre against the edge a -> b, in half pixels, for a triangle whose
// inside lies where every edge value is positive. A centre exactly on an edge belongs to the
// triangle when the edge is a top edge (horizontal, going right) or a left edge (going up),
// so two triangles sharing an edge draw each pixel on it once.
struct Edge {
  int64_t ax2, ay2, dx, dy;
  bool owns_ties;

  Edge(Point a, Point b)
      : ax2(2 * int64_t(a.x)),
        ay2(2 * int64_t(a.y)),
        dx(int64_t(b.x) - a.x),
        dy(int64_t(b.y) - a.y),
        owns_ties(dy < 0 || (dy == 0 && dx > 0)) {}

  bool inside(int64_t x, int64_t y) const {
    int64_t value = dx * (2 * y + 1 - ay2) - dy * (2 * x + 1 - ax2);
    return value > 0 || (value == 0 && owns_ties);
  }
};

}  // namespace

void Renderer::draw_triangle(Image& target, const Image& src, const std::array<Point, 3>& p,
                             const std::array<Point, 3>& q, bool transparent) const {
  // Far-off corners are refused: they keep every product below well inside 64 bits.
  for (const Point& c : p)
    if (std::abs(int64_t(c.x)) > (1 << 24) || std::abs(int64_t(c.y)) > (1 << 24)) return;
  int64_t e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y;
  int64_t e2x = p[2].x - p[0].x, e2y = p[2].y - p[0].y;
  int64_t det = e1x * e2y - e1y * e2x;
  if (det == 0) return;
  // Wind the triangle so its inside is on the positive side of every edge.
  std::array<Point, 3> w = p;
  if (det < 0) std::swap(w[1], w[2]);
  const Edge edges[3] = {Edge(w[0], w[1]), Edge(w[1], w[2]), Edge(w[2], w[0])};

  // Source per destination pixel, from the two edge vectors: solved once in double.
  double d = double(det);
  double f1u = q[1].x - q[0].x, f1v = q[1].y - q[0].y;
  double f2u = q[2].x - q[0].x, f2v = q[2].y - q[0].y;
  double ux = (f1u * e2y - f2u * e1y) / d, uy = (f2u * e1x - f1u * e2x) / d;
  double vx = (f1v * e2y - f2v * e1y) / d, vy = (f2v * e1x - f1v * e2x) / d;
  // A sliver so thin that one pixel spans more than 32768 source pixels is not drawn: its
  // steps would not fit the fixed-point products below.
  for (double step : {ux, uy, vx, vy})
    if (!(std::fabs(step) < 32768.0)) return;
  AffineMap map{p[0].x,
                p[0].y,
                int64_t(q[0].x) << 16,
                int64_t(q[0].y) << 16,
                std::llround(ux * kOne),
                std::llround(uy * kOne),
                std::llround(vx * kOne),
                std::llround(vy * kOne)};

  const double xs[3] = {double(p[0].x), double(p[1].x), double(p[2].x)};
  const double ys[3] = {double(p[0].y), double(p[1].y), double(p[2].y)};
  render::Box box = bounds(xs, ys, 3, area(target));
  render::BlendParams params_now = params(transparent);
  std::vector<Pixel> row(size_t(std::max(0, box.x1 - box.x0)));
  std::vector<uint8_t> coverage(row.size());
  auto inside = [&](int x, int y) {
    return edges[0].inside(x, y) && edges[1].inside(x, y) && edges[2].inside(x, y);
  };
  for (int ty = box.y0; ty < box.y1; ++ty) {
    // A triangle's row is one run of pixels.
    int first = box.x0;
    while (first < box.x1 && !inside(first, ty)) ++first;
    int last = first;
    while (last < box.x1 && inside(last, ty)) ++last;
    int count = last - first;
    if (count <= 0) continue;
    kernels.affine_gather(row.data(), coverage.data(), src, count, map.u(first, ty),
                          map.v(first, ty), map.ux, map.vx, true);
    kernels.blend_row_masked(&target.at(first, ty), row.data(), coverage.data(), count, params_now);
  }
}

}  // namespace zefr
