// The character viewer on a headless engine: the message file read again when it changes,
// the explanation when it is gone, a folder in its place told by name, and the scroll drag
// that waits for the pointer to move more than five pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "extras/char_viewer/char_viewer.h"
#include "extras/char_viewer/viewer_parts.h"
#include "extras/char_viewer/viewer_steps.h"
#include "platform/headless/headless_backend.h"
#include "platform/input.h"
#include "platform/text_codec.h"

namespace zefr::viewer {
namespace {

namespace fs = std::filesystem;

class CharViewerScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    auto backend = make_headless_backend({}, error);
    ASSERT_TRUE(backend) << error;
    kit_ = std::make_unique<Kit>(std::move(backend));
    ASSERT_EQ(kit_->set_screen_mode(800, 600, 32, 60), 0);
    ASSERT_EQ(kit_->start(), 0);
    engine_ = std::make_unique<Engine>(*kit_);
    e().params.screen_width = 800;
    e().params.screen_height = 600;
    dir_ = fs::path(::testing::TempDir()) / "char-viewer-screen";
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    e().paths.game_dir = dir_.string();
    e().char_viewer.open = true;
    e().char_viewer.text_window = true;
  }
  void TearDown() override {
    engine_.reset();
    kit_.reset();
    fs::remove_all(dir_);
  }

  Engine& e() { return *engine_; }
  fs::path file() const { return dir_ / "メッセージ.txt"; }

  // Writes the file and moves its time stamp on by `step` milliseconds from the last one.
  void write(const std::string& text, int step) {
    std::ofstream(file(), std::ios::binary) << text;
    stamp_ += std::chrono::milliseconds(step);
    fs::last_write_time(file(), stamp_);
  }

  std::string name_shown() { return e().message.name_plate.name; }

  std::unique_ptr<Kit> kit_;
  std::unique_ptr<Engine> engine_;
  fs::path dir_;
  fs::file_time_type stamp_ = fs::file_time_type::clock::now();
};

TEST_F(CharViewerScreen, TheMessageFollowsTheFileAndItsDeletion) {
  const std::string explanation = text::utf8_to_sjis_lossy("メッセージ機能の説明");
  message_feature(e(), true);
  EXPECT_EQ(name_shown(), explanation) << "no file yet";
  EXPECT_TRUE(e().char_viewer.message_lines.empty());

  write("Mina\nfirst\n", 0);
  char_viewer_frame(e());
  EXPECT_EQ(name_shown(), "Mina");
  EXPECT_EQ(e().char_viewer.message_lines, (std::vector<std::string>{"Mina", "first"}));

  // Edited twice within one second: each edit shows.
  write("Tobi\nsecond\n", 300);
  char_viewer_frame(e());
  EXPECT_EQ(name_shown(), "Tobi");
  write("Tobi\nthird\n", 300);
  char_viewer_frame(e());
  EXPECT_EQ(e().char_viewer.message_lines.back(), "third");

  // Written with the same stamp again: not read (nothing told it changed).
  std::ofstream(file(), std::ios::binary) << "Nobody\n";
  fs::last_write_time(file(), stamp_);
  char_viewer_frame(e());
  EXPECT_EQ(name_shown(), "Tobi");

  fs::remove(file());
  char_viewer_frame(e());
  EXPECT_EQ(name_shown(), explanation) << "the file was deleted";
  EXPECT_EQ(e().char_viewer.message_stamp, 0);
}

TEST_F(CharViewerScreen, AFolderInThePlaceOfTheFileIsToldByName) {
  fs::create_directory(file());
  ::testing::internal::CaptureStderr();
  message_feature(e(), true);
  const std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("メッセージ.txt: not a regular file"), std::string::npos) << told;
  EXPECT_EQ(name_shown(), text::utf8_to_sjis_lossy("　")) << "an empty message";
}

TEST_F(CharViewerScreen, AScrollDragStartsPastFivePixels) {
  CharViewer& v = e().char_viewer;
  v.layout.scroll_mode = true;
  v.picture_height = 1200;
  e().input.mouse_y = 300;
  ASSERT_TRUE(char_viewer_click(e(), kCodeScrollDrag, kMouseLeft));
  const struct {
    int y, drag, scroll;
  } moves[] = {{305, kDragPressed, 0},
               {295, kDragPressed, 0},
               {306, kDragMoving, -294},
               {600, kDragMoving, 0},
               {0, kDragMoving, -600}};
  for (const auto& m : moves) {
    e().input.mouse_y = m.y;
    EXPECT_TRUE(char_viewer_pointer(e())) << "the hover stays while pressed";
    EXPECT_EQ(v.drag, m.drag) << m.y;
    EXPECT_EQ(v.scroll, m.scroll) << m.y;
  }
  char_viewer_release(e());
  EXPECT_EQ(v.drag, 0);
  EXPECT_FALSE(char_viewer_pointer(e()));
  ASSERT_TRUE(char_viewer_click(e(), kCodeScrollBottom, kMouseLeft));
  EXPECT_EQ(v.scroll, -600) << "the bottom band shows the picture's bottom";
  ASSERT_TRUE(char_viewer_click(e(), kCodeScrollTop, kMouseLeft));
  EXPECT_EQ(v.scroll, 0);
}

}  // namespace
}  // namespace zefr::viewer
