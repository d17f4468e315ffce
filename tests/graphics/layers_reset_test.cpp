// The layers as a whole: a rebuild touches only the layers' own drawables, a scene reset empties
// every layer but keeps the background name, and the picture store empties on request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layers_fixture.h"

namespace zefr::graphics_test {
namespace {

using LayersAsAWhole = LayersTest;

// The message window and the screens make drawables of their own; a rebuild leaves them be.
TEST_F(LayersAsAWhole, ARebuildKeepsDrawablesTheLayersDoNotOwn) {
  const int foreign = kit_->make_drawable(solid(4, 4, rgb(1, 2, 3)));
  set_background(e(), "BG2", -1, false);
  rebuild_graphics(e(), false);
  const Image* kept = kit_->drawable(foreign);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->at(0, 0), rgb(1, 2, 3));
  compose();
  EXPECT_EQ(frame().at(0, 0), rgb(0, 0, 200));
}

TEST_F(LayersAsAWhole, ASceneResetEmptiesEveryLayerButKeepsTheBackgroundName) {
  set_background(e(), "BG2", -1, false);
  place_sprite(e(), 3, "CHR", 30, 0);
  set_overlay(e(), "SF008", -1);
  set_object(e(), 1, "BALL", 0, 0);
  clear_graphics_layers(e());
  compose();
  const Image shown = frame();
  for (const Pixel& p : shown.pixels) ASSERT_EQ(p, rgb(0, 0, 0, 255)) << "something still drawn";
  EXPECT_EQ(e().layers.background.name, "BG2");
  EXPECT_EQ(e().layers.overlay.name, "");
  EXPECT_EQ(e().layers.sprites[3].name, "");
  EXPECT_EQ(e().vars.s[200 + 8], 0);  // object 1 no longer shown
  // A rebuild with the saved names brings the background back.
  rebuild_graphics(e(), true);
  compose();
  EXPECT_EQ(frame().at(0, 0), rgb(0, 0, 200));
}

TEST_F(LayersAsAWhole, PreparingAndFlushingEmptyThePictureStore) {
  set_background(e(), "BG1", -1, false);
  EXPECT_GT(e().layers.store.in_use, 0);
  empty_picture_store(e());
  EXPECT_EQ(e().layers.store.in_use, 0);
  EXPECT_EQ(e().layers.store.total_kb, 0);
  show_line_up(e(), std::vector<std::string>{"CHR"}, -1);
  prepare_graphics(e());
  EXPECT_EQ(e().layers.store.in_use, 0);
  EXPECT_GE(e().layers.probe, 0);
  for (const CachedDrawable& c : e().layers.sprite_bodies.entries) EXPECT_EQ(c.drawable, -1);
}

TEST_F(LayersAsAWhole, ABackgroundZoomRunsUntilItsLastStep) {
  zoom_background(e(), 1000, 0, 32, 24);
  set_background(e(), "BG1", -1, false);
  zoom_background(e(), 2000, 64, 16, 12);  // four steps
  int frames = 0;
  while (background_zoom_running(e()) && frames < 10) {
    compose();
    ++frames;
  }
  EXPECT_EQ(frames, 4);
}

}  // namespace
}  // namespace zefr::graphics_test
