/*
 * Records each frame's draws as length-prefixed word runs and finds the screen box that can differ
 * between two frames.
 */
#include "platform/frame_record.h"

#include <algorithm>

namespace zefr {

void FrameSteps::add(std::span<const int64_t> what, std::span<const int64_t> how,
                     const render::Box& box) {
  // Each step's length leads it, so two different frames never read as the same words.
  words.push_back(int64_t(what.size() + how.size()));
  words.insert(words.end(), what.begin(), what.end());
  words.insert(words.end(), how.begin(), how.end());
  steps.push_back({words.size(), box});
}

namespace {

std::span<const int64_t> words_of(const FrameSteps& f, size_t i) {
  // A step's words run from the end of the step before it, or from 0 for the first, to its own
  // end.
  const size_t begin = i == 0 ? 0 : f.steps[i - 1].end;
  return std::span(f.words).subspan(begin, f.steps[i].end - begin);
}

bool same_step(const FrameSteps& a, size_t i, const FrameSteps& b, size_t j) {
  const std::span<const int64_t> x = words_of(a, i), y = words_of(b, j);
  return std::ranges::equal(x, y);
}

}  // namespace

render::Box changed_box(const FrameSteps& shown, const FrameSteps& next) {
  const size_t m = shown.steps.size(), n = next.steps.size();
  size_t start = 0;
  while (start < m && start < n && same_step(shown, start, next, start)) ++start;
  size_t end = 0;
  while (end < m - start && end < n - start && same_step(shown, m - 1 - end, next, n - 1 - end))
    ++end;
  render::Box box;
  for (size_t i = start; i < m - end; ++i) box = render::unite(box, shown.steps[i].box);
  for (size_t i = start; i < n - end; ++i) box = render::unite(box, next.steps[i].box);
  return box;
}

}  // namespace zefr
