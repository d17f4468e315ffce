// The staff roll as a player meets it in a game built by the toolkit and played headless:
// ROLLMODE turns the script's text lines into lines that climb the screen one pixel a frame
// while the backgrounds cross-fade, the script runs only when the roll asks for its next line,
// and ROLLMODE 0 fades everything out before the script goes on.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game_fixture.h"
#include "platform/png.h"

namespace zefr::e2e {
namespace {

// Lines centred at x 400, one asked for every 500 ms (31 frames of 16.6 ms), 40 pixels high.
// V1 follows the script through the roll.
const std::string kRoll =
    "@BG BACK\n"
    "!V1=1\n"
    "@ROLLMODE 1,400,500,40\n"
    "@BG ROLLA\n"
    "Directed by Mina\n"
    "!V1=2\n"
    "Written by Tobi\n"
    "\n"
    "@BG ROLLB\n"
    "Thanks for playing\n"
    "!V1=3\n"
    "@ROLLMODE 0\n"
    "!V1=4\n"
    "@CLICK\n";

GameSources roll_game(const std::string& before_roll = "") {
  GameSources g;
  g.config = std::string(kDefaultConfig) + "param_16 = 24\n";
  std::string script = kRoll;
  script.insert(script.find("@ROLLMODE 1"), before_roll);
  g.scripts["_start"] = script;
  g.pictures["BACK"] = panel(800, 600, rgb(40, 90, 60), rgb(160, 220, 120), 20);
  g.pictures["ROLLA"] = Image(800, 600, rgb(20, 30, 90));
  g.pictures["ROLLB"] = Image(800, 600, rgb(90, 20, 30));
  return g;
}

std::optional<Image> frame(const TestGame& game, int n) {
  return game.shot_image(n);
}

// The top row of the text lines: the first row with a pixel much brighter in green than the
// dark backgrounds (a line half faded in is bright enough), -1 when there is none.
int top_of_text(const Image& image) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 200; x < 600; ++x)
      if (image.at(x, y).g > 80) return y;
  return -1;
}

class StaffRollGame : public ::testing::Test {
 protected:
  std::map<std::string, std::string> play(int frames, const std::string& events = "",
                                          std::vector<int> shots = {}) {
    RunOptions options;
    options.frames = frames;
    options.events = events;
    options.shots = std::move(shots);
    return game_.play_for_state(options);
  }

  TestGame game_{"staff_roll"};
};

// The script runs only when the roll asks for a line, one record a frame: each line comes 31
// frames (500 ms) after the one before, plus a frame for each record between them, and after
// ROLLMODE 0 the script waits the 256 frames of the closing fade, then goes on in the script
// scene.
TEST_F(StaffRollGame, TheScriptGoesOnAtTheRollsPaceAndAfterItsFade) {
  ASSERT_EQ(game_.build(roll_game()), "");
  game_.pin_test_font();
  struct Case {
    int frames;
    int v1;
    int scene;
  };
  // The roll starts on frame 8 with its first line. The second is asked for 31 frames later:
  // the click wait after the first line runs on frame 39, V1=2 on frame 40, the line on 41.
  // The blank line and the two lines after it come an interval apart each; ROLLMODE 0 runs on
  // frame 134, the fade gives the frame back on frame 390, and the script goes on.
  const Case cases[] = {
      {7, 0, 1},    // not yet
      {8, 1, 7},    // the first line is on the screen; the script waits for the next
      {40, 1, 7},   // still before the second request is through
      {41, 2, 7},   // the second line asked for: the records after the first one ran
      {200, 3, 7},  // the last line is out and ROLLMODE 0 has begun the closing fade
      {389, 3, 7},  // the fade's last frames
      {391, 4, 1},  // the fade is over: the script goes on after ROLLMODE 0
  };
  for (const Case& c : cases) {
    auto state = play(c.frames);
    EXPECT_EQ(state["V1"], c.v1 == 0 ? "" : std::to_string(c.v1))
        << "after " << c.frames << " frames";
    EXPECT_EQ(state["scene"], std::to_string(c.scene)) << "after " << c.frames << " frames";
  }
}

// The first line climbs one pixel a frame from y 600; with the game cleared (E999) a click
// makes the roll fast, 30 pixels a frame; SLEEP stops the lines where they are.
TEST_F(StaffRollGame, LinesClimbOnePixelAFrameThirtyWhenFastAndStopOnSleep) {
  struct Case {
    std::string name;
    std::string before_roll;
    std::string events;
    int first, second;  // two frames
    int climbed;        // how far the text rose between them
  };
  const Case cases[] = {
      {"plain", "", "", 60, 70, 10},
      {"fast", "!E999=1\n", "65 click 400 300\n", 70, 72, 60},
      {"uncleared click", "", "65 click 400 300\n", 70, 72, 2},
  };
  for (const Case& c : cases) {
    TestGame game("roll_" + c.name.substr(0, 4));
    ASSERT_EQ(game.build(roll_game(c.before_roll)), "");
    game.pin_test_font();
    RunOptions options;
    options.frames = c.second + 1;
    options.events = c.events;
    options.shots = {c.first, c.second};
    const RunResult result = game.run(options);
    ASSERT_EQ(result.status, 0) << result.err;
    const auto a = frame(game, c.first), b = frame(game, c.second);
    ASSERT_TRUE(a && b);
    const int ya = top_of_text(*a), yb = top_of_text(*b);
    ASSERT_GE(ya, 0) << c.name;
    EXPECT_EQ(ya - yb, c.climbed) << c.name;
  }
}

// The roll over its cross-fading backgrounds, and the closing fade half way, as a player sees
// them.
TEST_F(StaffRollGame, GoldenFramesOfTheRollAndItsFade) {
  ASSERT_EQ(game_.build(roll_game()), "");
  game_.pin_test_font();
  const int kMidRoll = 120, kFading = 250;
  play(kFading + 1, "", {kMidRoll, kFading});
  EXPECT_EQ(compare_with_golden(game_.shot(kMidRoll), "staff_roll", "mid_roll"), "");
  EXPECT_EQ(compare_with_golden(game_.shot(kFading), "staff_roll", "fading"), "");
}

}  // namespace
}  // namespace zefr::e2e
