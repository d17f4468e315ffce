// Games built by the toolkit draw backgrounds, line-ups, motions, zooms, shakes and every
// screen transition; the headless run's frames at the game's real size are compared exactly
// with the pictures in tests/data/golden/graphics_game/.
//
// Timing: a click the events file gives at frame K is seen in frame K + 2; when it ends a
// CLICK wait, the commands after it run in frame K + 3, which already shows the first step of
// the transition they start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"

namespace zefr::e2e {
namespace {

constexpr int kW = 800, kH = 600;
constexpr const char* kGroup = "graphics_game";

// Backgrounds: a vertical and a horizontal gradient, so every misplaced row or column shows.
Image vertical_gradient() {
  Image img(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) img.at(x, y) = rgb(y * 255 / (kH - 1), 40, 255 - y * 255 / kH);
  return img;
}

// The second also carries a white grid every 100 pixels, which shows zoom and placement.
Image gradient_with_grid() {
  Image img(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      img.at(x, y) =
          x % 100 < 4 || y % 100 < 4 ? rgb(255, 255, 255) : rgb(30, x * 255 / (kW - 1), 90);
  return img;
}

// A figure 160 x 360: an opaque body, a half-transparent head, transparent around them.
Image figure(Pixel body) {
  Image img(160, 360);
  for (int y = 0; y < 360; ++y)
    for (int x = 0; x < 160; ++x) {
      const int dx = x - 80, dy = y - 60;
      if (y >= 120 && x >= 20 && x < 140)
        img.at(x, y) = body;
      else if (dx * dx + dy * dy <= 55 * 55)
        img.at(x, y) = rgb(255, 255, 255, 160);
    }
  return img;
}

// A rule picture for the mask wipes: grey rising along the diagonal.
Image diagonal_mask() {
  Image img(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const auto v = uint8_t((x + y) * 255 / (kW + kH - 2));
      img.at(x, y) = Pixel{v, v, v, 255};
    }
  return img;
}

GameSources game(const std::string& script) {
  GameSources sources;
  sources.scripts["_start"] = script;
  sources.pictures["BG1"] = vertical_gradient();
  sources.pictures["BG2"] = gradient_with_grid();
  sources.pictures["CHR"] = figure(rgb(250, 200, 40));
  sources.pictures["CHR2"] = figure(rgb(40, 200, 230));
  sources.pictures["MASK1"] = diagonal_mask();
  return sources;
}

std::string clicks_at(const std::vector<int>& frames) {
  std::string events;
  for (int f : frames) events += std::to_string(f) + " click 400 300\n";
  return events;
}

struct Shot {
  int frame;
  std::string golden;
};

// Builds and runs the game, then compares each shot with its golden frame.
void expect_frames(const std::string& name, const std::string& script, const std::string& events,
                   const std::vector<Shot>& shots, int frames) {
  TestGame test(name);
  ASSERT_EQ(test.build(game(script)), "");
  RunOptions options;
  options.frames = frames;
  options.events = events;
  for (const Shot& s : shots) options.shots.push_back(s.frame);
  test.run_cleanly(options);
  for (const Shot& s : shots)
    EXPECT_EQ(compare_with_golden(test.shot(s.frame), kGroup, s.golden), "") << "frame " << s.frame;
}

TEST(GraphicsGame, LineUpsOfOneToFiveSprites) {
  const std::string script =
      "@BG BG1,0\n"
      "@SPR CHR,0\n@CLICK\n"
      "@SPR CHR,CHR2,0\n@CLICK\n"
      "@SPR CHR,CHR2,CHR,0\n@CLICK\n"
      "@SPR CHR,CHR2,CHR,CHR2,0\n@CLICK\n"
      "@SPR CHR,CHR2,CHR,CHR2,CHR,0\n@CLICK\n";
  std::vector<Shot> shots;
  for (int n = 1; n <= 5; ++n) shots.push_back({10 * n - 2, "lineup-" + std::to_string(n)});
  expect_frames("gfx_lineup", script, clicks_at({10, 20, 30, 40}), shots, 50);
}

// A move of 20 steps, a zoom of 20 steps and a shake, each caught half-way.
TEST(GraphicsGame, MoveZoomAndShakeMidWay) {
  const std::string script =
      "@BG BG1,0\n@SPR CHR,CHR2,0\n@CLICK\n"
      "@MOV_SPR 0,320,200,-100\n@CLICK\n"
      "@BGZOOM 1000,0,400,300\n@BG BG2,0\n@BGZOOM 2000,320,200,150\n@CLICK\n"
      "@BGZOOM 0,0,0,0\n@BG BG1,0\n@SPR CHR,0\n@SHAKE 0,20,200\n@CLICK\n";
  const std::vector<Shot> shots = {
      {23, "move-half"}, {40, "move-end"}, {62, "zoom-half"},
      {80, "zoom-end"},  {95, "shake"},    {160, "shake-end"},
  };
  expect_frames("gfx_motion", script, clicks_at({10, 50, 90}), shots, 170);
}

// One screen transition from the scene before (BG1 and CHR) to the scene after (BG2 and CHR2):
// the command lines that start it and the frames it takes at the normal wipe speed.
struct TransitionCase {
  int kind;
  std::string start;
  int length;
};

std::string change_with(int trans) {
  return "@BG BG2,0\n@SPR CHR2," + std::to_string(trans) + "\n";
}

std::vector<TransitionCase> transition_cases() {
  std::vector<TransitionCase> cases;
  // Fades by 32, 16 and 4 a frame; mask wipes soft (5-7) and hard (8-10) by 16, 8 and 4.
  for (auto [kind, length] :
       {std::pair{1, 8}, {2, 16}, {3, 64}, {5, 16}, {6, 32}, {7, 64}, {8, 16}, {9, 32}, {10, 64}})
    cases.push_back({kind, change_with(kind), length});
  // Strips: 25 columns of 32 pixels or 25 rows of 24 pixels, one more pixel each frame.
  for (auto [kind, length] : {std::pair{11, 58}, {12, 50}, {13, 58}, {14, 50}})
    cases.push_back({kind, change_with(kind), length});
  // Generated rule pictures, by 8 a frame.
  for (int kind : {15, 16, 19, 20, 21, 22, 23, 24}) cases.push_back({kind, change_with(kind), 32});
  // Circles growing by 20 pixels a frame to three fifths of the width.
  for (int kind : {17, 18}) cases.push_back({kind, change_with(kind), 25});
  // The timed fade of 1000 ms and the picture fade from 1000, both by 17 a frame.
  cases.push_back({127, change_with(1000), 59});
  cases.push_back({126, "@BG BG2,0\n@SPR CHR2,0\n@MFADE 1000,MASK1\n", 59});
  return cases;
}

// Each click starts one transition from the scene before; a click after its end shows the
// scene before again for the next. Each kind is caught half-way and after its end, which
// every kind shares.
TEST(GraphicsGame, EveryTransitionHalfWayAndAtItsEnd) {
  std::string script = "@MASK MASK1\n";
  std::vector<int> clicks;
  std::vector<Shot> shots;
  int t = 10;
  for (const TransitionCase& c : transition_cases()) {
    script += "@BG BG1,0\n@SPR CHR,0\n@CLICK\n" + c.start + "@CLICK\n";
    clicks.push_back(t);
    const int first_step = t + 3;
    shots.push_back({first_step + c.length / 2 - 1, "trans-" + std::to_string(c.kind) + "-half"});
    shots.push_back({first_step + c.length, "trans-end"});
    clicks.push_back(first_step + c.length + 2);
    t = first_step + c.length + 6;
  }
  expect_frames("gfx_transitions", script, clicks_at(clicks), shots, t);
}

// A click while a transition may be cut ends it at once and tells the script so in S19.
TEST(GraphicsGame, AClickCutsATransitionShort) {
  const std::string script = "@BG BG1,0\n@SPR CHR,0\n@CLICK\n" + change_with(3) + "@CLICK\n";
  TestGame test("gfx_cut");
  ASSERT_EQ(test.build(game(script)), "");
  RunOptions options;
  options.frames = 50;
  options.events = clicks_at({10, 40});
  options.shots = {41, 42};
  options.dump_state = true;
  const RunResult run = test.run(options);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(read_file(test.shot(41)), read_file(test.shot(42))) << "frame 41 is still mid-way";
  EXPECT_EQ(compare_with_golden(test.shot(42), kGroup, "trans-end"), "");
  const auto state = read_state_dump(test.dump_path());
  EXPECT_EQ(state.at("S19"), "1");
  EXPECT_EQ(state.at("busy"), "0");
}

}  // namespace
}  // namespace zefr::e2e
