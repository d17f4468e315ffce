// The test-game fixture itself: a game built from sources runs, its state dump comes back,
// and a golden comparison names the pictures it writes when a frame differs.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "platform/png.h"

namespace zefr::e2e {
namespace {

TEST(TestGameFixture, BuildsAndRunsAGameFromSources) {
  TestGame game("fixture");
  GameSources sources;
  // V2 is V1 times 3, so the dump should hold 7 and 21.
  sources.scripts["_start"] = "!V1=7\n!V2=V1*3\n";
  ASSERT_EQ(game.build(sources), "");
  RunOptions options;
  options.frames = 10;
  const auto state = game.play_for_state(options);
  EXPECT_EQ(state.at("V1"), "7");
  EXPECT_EQ(state.at("V2"), "21");
}

TEST(TestGameFixture, ReportsWhatFailedWhenAScriptDoesNotCompile) {
  TestGame game("fixture_bad");
  GameSources sources;
  sources.scripts["_start"] = "@NO_SUCH_COMMAND 1\n";
  EXPECT_NE(game.build(sources), "");
}

TEST(TestGameFixture, AGoldenMismatchWritesTheActualFrameAndADifference) {
  TestGame game("fixture_golden");
  const fs::path actual = game.home() / "frame.png";
  // With channels in blue, green, red, alpha order, every pixel here is opaque red.
  Image picture(4, 2, Pixel{0, 0, 255, 255});
  ASSERT_TRUE(write_png_file(picture, actual.string()));
  const std::string message = compare_with_golden(actual, "fixture", "red-4x2");
  // The unchanged picture must match the stored golden; under ZEFR_REBASELINE it is written as the
  // golden instead.
  EXPECT_EQ(message, "");
  // Turning one pixel green makes exactly one pixel differ from the golden.
  picture.at(3, 1) = Pixel{0, 255, 0, 255};
  ASSERT_TRUE(write_png_file(picture, actual.string()));
  // Rebaselining would overwrite the golden with the changed picture rather than report the
  // difference, so the rest of the test is skipped.
  if (std::getenv("ZEFR_REBASELINE")) GTEST_SKIP() << "rebaselining";
  const std::string differs = compare_with_golden(actual, "fixture", "red-4x2");
  EXPECT_NE(differs.find("1 pixels differ"), std::string::npos) << differs;
  EXPECT_TRUE(fs::exists(std::string(ZEFR_BIN_DIR) + "/golden-fixture-red-4x2-actual.png"));
  EXPECT_TRUE(fs::exists(std::string(ZEFR_BIN_DIR) + "/golden-fixture-red-4x2-diff.png"));
}

}  // namespace
}  // namespace zefr::e2e
