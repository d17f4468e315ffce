// Composed frames compared exactly with expected pictures in tests/data/golden/graphics/.
// ZEFR_REBASELINE=1 rewrites the expected pictures; a mismatch writes the actual frame and a
// difference picture beside the build and names them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "archive/archive_fixture.h"
#include "layers_fixture.h"
#include "platform/png.h"
#include "support/golden.h"

namespace zefr::graphics_test {
namespace {

class GoldenFrames : public LayersTest {
 protected:
  void expect_frame(const std::string& name) {
    EXPECT_EQ(test_support::compare_with_golden(frame(), "graphics", name), "");
  }
  void scene() {
    set_background(e(), "BG1", -1, false);
    show_line_up(e(), std::vector<std::string>{"BALL"}, -1);
    compose();
  }
  // Starts `trans` from the scene to a blue screen with a sprite, checks the frame half-way
  // through (`half` frames) and at its end.
  void transition(const std::string& name, int trans, int half) {
    scene();
    set_background(e(), "BG2", -1, false);
    show_line_up(e(), std::vector<std::string>{"CHR"}, trans);
    for (int i = 0; i < half; ++i) compose();
    const Image half_way = frame();
    expect_frame(name + "-half");
    frames_until_done();
    compose();
    expect_frame(name + "-end");
    EXPECT_NE(half_way.pixels, frame().pixels) << name << ": the half-way frame is the end frame";
  }
};

TEST_F(GoldenFrames, LineUpsOfOneToFiveSprites) {
  set_background(e(), "BG1", -1, false);
  for (int n = 1; n <= 5; ++n) {
    std::vector<std::string> names;
    for (int k = 0; k < n; ++k) names.push_back(k % 2 ? "S" + std::to_string(k) + "_POSE" : "BALL");
    show_line_up(e(), names, -1);
    compose();
    expect_frame("lineup-" + std::to_string(n));
  }
}

// A body with two faces and a part, over a background with two parts.
TEST_F(GoldenFrames, CompositeSpritesAndBackground) {
  use_composite_sets();
  set_background(e(), "#SKY", -1, false);
  show_line_up(e(), std::vector<std::string>{"#C1AX", "#C2BX"}, -1);
  compose();
  expect_frame("composite-sprites");
}

// Depth levels 2, 0, 1: the first place grows and comes to the front, the second stays
// behind, where the order selector alone would put the second on top.
TEST_F(GoldenFrames, BringReordersTheLineUpByDepth) {
  set_background(e(), "BG1", -1, false);
  for (int k = 0; k < 3; ++k) e().vars.s[size_t(73 + k)] = 24 + 8 * k;  // overlapping places
  show_line_up(e(), std::vector<std::string>{"BALL", "CHR", "CHR_A"}, -1);
  set_line_up_depth(e(), 1, std::vector<int>{2, 0, 1});
  compose();
  expect_frame("bring-depth");
  set_line_up_depth(e(), 1, {});
  compose();
  expect_frame("bring-reset");
}

TEST_F(GoldenFrames, MoveZoomAndShakeMidWay) {
  scene();
  int calls = 0;
  std::function<int()> mid = [&] {
    if (++calls == 2) {
      compose();
      expect_frame("move-mid");
    }
    return 0;
  };
  e().hooks.run_blocking_frame = mid;
  animate_sprite(e(), Motion::Move, 0, 64, 16, 0);
  e().hooks.run_blocking_frame = {};
  zoom_background(e(), 1500, 0, 20, 20);
  set_background(e(), "BG1", -1, true);
  compose();
  expect_frame("zoom-150");
  start_shake(e(), 2, 6, 60);
  compose();
  expect_frame("shake-both");
}

TEST_F(GoldenFrames, EveryTransitionKindHalfWayAndAtItsEnd) {
  set_mask_picture(e(), "RULE");
  struct Case {
    const char* name;
    int trans, half;
  };
  const Case cases[] = {
      {"fade-1", 1, 4},     {"fade-3", 3, 32},     {"rule-6", 6, 16},     {"rule-hard-9", 9, 16},
      {"strip-11", 11, 17}, {"strip-12", 12, 13},  {"strip-13", 13, 17},  {"strip-14", 14, 13},
      {"rows-15", 15, 16},  {"columns-16", 16, 8}, {"blocks-20", 20, 16}, {"diagonal-22", 22, 16},
      {"bands-23", 23, 16}, {"circle-17", 17, 1},  {"circle-18", 18, 1},  {"timed-132", 132, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    transition(c.name, c.trans, c.half);
  }
}

TEST_F(GoldenFrames, TransitionCutShortByAClick) {
  scene();
  set_background(e(), "BG2", -1, false);
  show_line_up(e(), std::vector<std::string>{"CHR"}, 3);
  for (int i = 0; i < 10; ++i) compose();
  cut_transition_short(e());
  compose();
  expect_frame("cut-short");
  EXPECT_EQ(e().vars.s[19], 1);
}

}  // namespace
}  // namespace zefr::graphics_test
