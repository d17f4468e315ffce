// The demo game as the build packs it, played headless with its scripted playthrough: the
// run ends normally, the only reports are of parts not built yet, and the frames the player
// sees match the golden frames kept in tests/data/demo.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/png.h"

namespace {

namespace fs = std::filesystem;

// A frame of the playthrough and the picture it must show, a file in tests/data/demo.
// Adding a golden frame is one row here and one PNG there (made from a run's --shot).
struct GoldenFrame {
  int frame;
  const char* file;
};
const std::vector<GoldenFrame> kGoldenFrames = {};

// Frames written on every run: they must come out at the demo's screen size whatever they
// show, so a playthrough that ends early or a wrong screen size shows up before any golden.
constexpr int kCheckedFrames[] = {60, 600, 1200};
constexpr int kRunFrames = 1440;
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::optional<zefr::Image> read_picture(const fs::path& path, std::string& error) {
  const std::string bytes = zefr::e2e::read_file(path);
  return zefr::read_png(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                        &error);
}

fs::path shot_path(const fs::path& dir, int frame) {
  return dir / ("frame-" + std::to_string(frame) + ".png");
}

// One headless playthrough of a copy of the built demo, shared by the tests below: its
// settings, save, lock and glyph cache stay in a folder of its own, one per test process,
// since ctest runs each test in a process of its own and several at once.
class DemoPlaythrough : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ =
        fs::path(::testing::TempDir()) / ("zefr_demo_playthrough_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    const fs::path built = fs::path(ZEFR_BIN_DIR) / "demo";
    ASSERT_TRUE(fs::exists(built / "zr_scr.zfr")) << "the demo is not built in " << built;
    fs::create_directories(root_ / "home");
    fs::create_directories(root_ / "shots");
    fs::copy(built, root_ / "game", fs::copy_options::recursive);

    std::vector<int> frames(std::begin(kCheckedFrames), std::end(kCheckedFrames));
    for (const GoldenFrame& g : kGoldenFrames) frames.push_back(g.frame);
    const fs::path events = fs::path(ZEFR_TEST_DATA) / ".." / ".." / "demo" / "playthrough.events";
    const fs::path home = root_ / "home";
    std::string command = "HOME=" + quoted(home.string()) +
                          " XDG_CONFIG_HOME=" + quoted((home / "config").string()) +
                          " XDG_DATA_HOME=" + quoted((home / "data").string()) +
                          " XDG_RUNTIME_DIR=" + quoted(home.string()) + " timeout 300 " +
                          quoted(std::string(ZEFR_BIN_DIR) + "/zefr") + " --headless --frames " +
                          std::to_string(kRunFrames) + " --input " + quoted(events.string()) +
                          " --save-dir " + quoted((home / "save").string());
    for (int frame : frames)
      command += " --shot " +
                 quoted(std::to_string(frame) + ":" + shot_path(root_ / "shots", frame).string());
    command += " " + quoted((root_ / "game").string()) + " >" + quoted((root_ / "out").string()) +
               " 2>" + quoted((root_ / "err").string());
    const int rc = std::system(command.c_str());
    status_ = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    stderr_ = zefr::e2e::read_file(root_ / "err");
  }
  static void TearDownTestSuite() { fs::remove_all(root_); }

  static inline fs::path root_;
  static inline int status_ = -1;
  static inline std::string stderr_;
};

TEST_F(DemoPlaythrough, EndsNormally) {
  EXPECT_EQ(status_, 0) << stderr_;
}

TEST_F(DemoPlaythrough, ReportsNothingButPartsNotBuiltYet) {
  for (const std::string& line : zefr::e2e::lines_of(stderr_))
    EXPECT_TRUE(zefr::e2e::is_not_built_yet_report(line)) << "unexpected message: " << line;
}

TEST_F(DemoPlaythrough, WritesEveryRequestedFrameAtTheScreenSize) {
  for (int frame : kCheckedFrames) {
    std::string error;
    auto picture = read_picture(shot_path(root_ / "shots", frame), error);
    ASSERT_TRUE(picture) << "frame " << frame << ": " << error;
    EXPECT_EQ(picture->width, kScreenWidth) << "frame " << frame;
    EXPECT_EQ(picture->height, kScreenHeight) << "frame " << frame;
  }
}

TEST_F(DemoPlaythrough, FramesMatchTheirGoldens) {
  if (kGoldenFrames.empty()) GTEST_SKIP() << "no golden frames recorded yet";
  for (const GoldenFrame& golden : kGoldenFrames) {
    std::string error;
    auto expected = read_picture(fs::path(ZEFR_TEST_DATA) / "demo" / golden.file, error);
    ASSERT_TRUE(expected) << golden.file << ": " << error;
    auto actual = read_picture(shot_path(root_ / "shots", golden.frame), error);
    ASSERT_TRUE(actual) << "frame " << golden.frame << ": " << error;
    ASSERT_EQ(actual->width, expected->width) << golden.file;
    ASSERT_EQ(actual->height, expected->height) << golden.file;
    size_t differing = 0;
    for (size_t i = 0; i < actual->pixels.size(); ++i)
      differing += actual->pixels[i] == expected->pixels[i] ? 0 : 1;
    EXPECT_EQ(differing, 0u) << "frame " << golden.frame << " differs from " << golden.file;
  }
}

// The reports the test accepts are exactly the runtime's "not built yet" lines.
TEST(DemoReports, OnlyNotBuiltYetLinesCount) {
  EXPECT_TRUE(zefr::e2e::is_not_built_yet_report("zefr: command BG: not built yet"));
  EXPECT_FALSE(zefr::e2e::is_not_built_yet_report("zefr: GRA: BG_ROOM がない"));
  EXPECT_FALSE(zefr::e2e::is_not_built_yet_report("zefr: : not built yet"));
  EXPECT_FALSE(zefr::e2e::is_not_built_yet_report("ERROR: AddressSanitizer: not built yet"));
}

}  // namespace
