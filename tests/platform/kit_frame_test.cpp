// Frames drawn exactly as the one on the screen are neither rasterised nor shown again; any
// difference in the draws, their drawables' pixels or the blend state they are drawn in shows
// the new frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "counting_backend.h"
#include "platform/headless/headless_backend.h"
#include "platform/kit.h"

namespace zefr {
namespace {

constexpr Pixel kWhite{255, 255, 255, 255};
constexpr Pixel kRed{0, 0, 255, 255};

class KitFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    auto backend = std::make_unique<CountingBackend>(make_headless_backend({}, error));
    counts = backend.get();
    kit = std::make_unique<Kit>(std::move(backend));
    ASSERT_EQ(kit->set_screen_mode(8, 4, 32, 60), 0);
    ASSERT_EQ(kit->start(), 0);
    sprite = kit->make_drawable(Image(2, 2, kWhite));
    canvas = kit->make_drawable(Image(2, 2, kRed));
  }
  // The scene of every frame: a clear, a blend state, `extra`, two drawables; the blend state
  // is put back at the end, so that each frame starts in the same one.
  void frame(const std::function<void()>& extra = {}) {
    kit->clear_screen();
    kit->set_blend(BlendMode::Alpha, 200);
    if (extra) extra();
    kit->draw(sprite, 1, 1, true);
    kit->draw(canvas, 4, 0, true);
    kit->set_blend(BlendMode::None, 255);
    kit->set_brightness(255, 255, 255);
    kit->present();
  }
  std::unique_ptr<Kit> kit;
  CountingBackend* counts = nullptr;
  Handle sprite = kNoHandle, canvas = kNoHandle;
};

TEST_F(KitFrames, TheSameDrawsAreShownOnce) {
  for (int n = 0; n < 5; ++n) frame();
  EXPECT_EQ(counts->shown, 1);
  EXPECT_EQ(counts->unchanged, 4);
  EXPECT_EQ(kit->back_buffer().pixels, counts->last.pixels);
}

TEST_F(KitFrames, AnyDifferenceShowsTheNewFrame) {
  struct Case {
    const char* what;
    std::function<void()> before;  // between the shown frame and the next
    std::function<void()> extra;   // drawn in the frame after the rest
  };
  const Case cases[] = {
      {"a draw moved", {}, [&] { kit->draw(sprite, 2, 1, true); }},
      {"a cut of another part", {}, [&] { kit->draw_cut(canvas, 0, 0, 1, 0, 1, 1, true); }},
      {"a box of another colour", {}, [&] { kit->fill_box(0, 0, 2, 2, kRed); }},
      {"another blend alpha", {}, [&] { kit->set_blend(BlendMode::Alpha, 100); }},
      {"another brightness", {}, [&] { kit->set_brightness(10, 20, 30); }},
      {"a text", {}, [&] { kit->draw_text(0, 0, "A", kWhite); }},
      {"a drawable drawn into",
       [&] {
         kit->set_draw_target(canvas);
         kit->fill_box(0, 0, 1, 1, kWhite);
         kit->set_draw_target(kNoHandle);
       },
       {}},
      {"the screen captured into a drawable", [&] { kit->capture_screen(0, 0, 2, 2, canvas); }, {}},
      {"a drawable freed and made again",
       [&] {
         kit->free_drawable(sprite);
         sprite = kit->make_drawable(Image(2, 2, kRed));
       },
       {}},
  };
  for (const Case& c : cases) {
    frame();
    const int shown = counts->shown;
    if (c.before) c.before();
    frame(c.extra);
    EXPECT_EQ(counts->shown, shown + 1) << c.what;
    // And the frame after it, drawn the same way, is the one on the screen.
    frame(c.extra);
    EXPECT_EQ(counts->shown, shown + 1) << c.what;
  }
}

TEST_F(KitFrames, ReadersSeeTheDrawsRecordedBeforeThem) {
  kit->clear_screen();
  kit->draw(sprite, 0, 0, true);
  EXPECT_EQ(kit->back_buffer().at(1, 1), kWhite);
  kit->draw(canvas, 0, 0, true);
  Handle target = kit->make_capture_target();
  ASSERT_EQ(kit->capture_screen(0, 0, 8, 4, target), 0);
  EXPECT_EQ(kit->drawable(target)->at(0, 0), kRed);
  // A drawable freed after it was drawn: its draw has already been made.
  kit->draw(sprite, 6, 2, true);
  kit->free_drawable(sprite);
  EXPECT_EQ(kit->back_buffer().at(7, 3), kWhite);
}

TEST_F(KitFrames, ANewScreenModeOrStartingBlendIsShownEvenWhenDrawnTheSame) {
  frame();
  ASSERT_EQ(kit->set_screen_mode(8, 4, 32, 60), 0);
  frame();
  EXPECT_EQ(counts->shown, 2);
  // A frame left in another blend state: the next one starts in it, and a draw made in it is
  // drawn anew.
  const auto first_draw_unblended = [&] {
    kit->clear_screen();
    kit->draw(canvas, 0, 0, true);
    frame();
  };
  first_draw_unblended();
  EXPECT_EQ(counts->shown, 3);
  kit->set_blend(BlendMode::Add, 10);
  first_draw_unblended();
  EXPECT_EQ(counts->shown, 4);
}

}  // namespace
}  // namespace zefr
