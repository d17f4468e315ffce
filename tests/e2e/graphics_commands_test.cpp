// The graphics commands that place single pictures: the overlay, free placement with its alpha
// and zoom, numbered objects, the line-up tables and UPDATE, run by a game built by the
// toolkit and compared with golden frames in tests/data/golden/graphics_game/.
#include <gtest/gtest.h>

#include <string>

#include "game_fixture.h"

namespace zefr::e2e {
namespace {

constexpr int kW = 800, kH = 600;

// A background of four quarters, and a picture with an opaque and a half-transparent half.
Image quarters() {
  Image img(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      img.at(x, y) = x < kW / 2 ? (y < kH / 2 ? rgb(200, 60, 60) : rgb(60, 160, 60))
                                : (y < kH / 2 ? rgb(60, 60, 200) : rgb(200, 200, 60));
  return img;
}

Image block(Pixel colour) {
  Image img(120, 240);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 120; ++x) {
      Pixel p = colour;
      if (y < 120) p.a = 128;
      img.at(x, y) = p;
    }
  return img;
}

TEST(GraphicsCommands, OverlayFreePlacementObjectsAndLineUpTables) {
  TestGame test("gfx_commands");
  GameSources sources;
  sources.pictures["QUARTERS"] = quarters();
  sources.pictures["A"] = block(rgb(250, 250, 250));
  sources.pictures["B"] = block(rgb(20, 20, 20));
  sources.scripts["_start"] =
      // An overlay of blue at alpha 128 above two placed characters, one at half size and one
      // at alpha 128, and an object set at the origin, then moved by OBJ.
      "@BG QUARTERS,0\n"
      "@OVR S00F8,0\n"
      "@CHAR 0,A,200,0\n"
      "@CHAR 1,B,600,0\n"
      "@TRANS_SPR 1,128\n"
      "@ZOOM_SPR 0,50\n"
      "@OBJ_SET 0,B,0,0,2\n"
      "@OBJ 0,340,100\n"
      "@CLICK\n"
      // Everything removed; a line-up of two at centres set by SET_SPR, the second moved by
      // POS_SPR, shown by a fade of UPDATE.
      "@DEL_CHAR 255\n"
      "@OBJ_DEL 255\n"
      "@OVR OFF,0\n"
      "@SET_SPR X,100,500\n"
      "@SPR A,B,0\n"
      "@POS_SPR 1,700,0,0\n"
      "@UPDATE 2\n"
      "@CLICK\n";
  ASSERT_EQ(test.build(sources), "");
  RunOptions options;
  options.frames = 60;
  options.events = "10 click 400 300\n";
  options.shots = {8, 20, 40};
  options.dump_state = true;
  test.run_cleanly(options);
  EXPECT_EQ(compare_with_golden(test.shot(8), "graphics_game", "commands-placed"), "");
  EXPECT_EQ(compare_with_golden(test.shot(20), "graphics_game", "commands-update-half"), "");
  EXPECT_EQ(compare_with_golden(test.shot(40), "graphics_game", "commands-line-up"), "");
  const auto state = read_state_dump(test.dump_path());
  EXPECT_EQ(state.at("S71"), "100");  // the two-sprite centres
  EXPECT_EQ(state.at("S72"), "500");
  EXPECT_EQ(state.count("S200"), 0u);  // object 0 hidden; its fields stay
  EXPECT_EQ(state.at("S201"), "340");
  EXPECT_EQ(state.at("S202"), "100");
}

// A picture twice the screen's height with a numbered band every 100 rows: each band a grey
// of its own, so the rows on screen tell where the scroll stands.
Image tall_bands() {
  Image img(kW, 2 * kH);
  for (int y = 0; y < 2 * kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const int band = y / 100;
      img.at(x, y) = x % 200 < 4 ? rgb(255, 0, 0) : rgb(20 * band, 20 * band, 255 - 20 * band);
    }
  return img;
}

// SCROLL draws its own frames: the picture moves down by 8 pixels a frame from its bottom part
// to its top part, which stays as the background; a click stops it early at that same view.
TEST(GraphicsCommands, ScrollMovesThePictureAndKeepsTheViewItEndsOn) {
  for (const bool clicked : {false, true}) {
    SCOPED_TRACE(clicked ? "stopped by a click" : "to the end");
    TestGame test(clicked ? "gfx_scroll_click" : "gfx_scroll");
    GameSources sources;
    sources.pictures["TALL"] = tall_bands();
    sources.scripts["_start"] = "@SCROLL TALL,0,3\n@CLICK\n";
    ASSERT_EQ(test.build(sources), "");
    RunOptions options;
    options.frames = 90;
    if (clicked) options.events = "20 click 400 300\n";
    options.shots = {20, 38, 80};
    test.run_cleanly(options);
    EXPECT_EQ(compare_with_golden(test.shot(80), "graphics_game", "scroll-end"), "");
    if (clicked)
      EXPECT_EQ(read_file(test.shot(38)), read_file(test.shot(80)));
    else
      EXPECT_EQ(compare_with_golden(test.shot(38), "graphics_game", "scroll-half"), "");
  }
}

}  // namespace
}  // namespace zefr::e2e
