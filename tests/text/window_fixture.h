// An engine for the window skin tests: a headless kit, a picture archive holding the skin
// pictures the test makes, and the standard window's parameters.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "archive/archive_fixture.h"
#include "archive/picture_codec.h"
#include "state/engine.h"
#include "support/headless_engine.h"
#include "text/interface_pictures.h"
#include "text/window_values.h"

namespace zefr::window_test {

inline constexpr int kW = 200, kH = 150;

inline Pixel rgb(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
  return {b, g, r, a};
}

class WindowTest : public test_support::HeadlessEngineTest<archive_test::GameFolder> {
 protected:
  // Pictures in the archive besides the standard frame; override to change them.
  virtual std::vector<archive_test::Entry> pictures() {
    return {{"SYS_TW", encode_picture(Image(180, 40, rgb(0, 0, 160, 200)))},
            {"CUSTOM", encode_picture(Image(120, 30, rgb(0, 120, 0)))},
            {"OTHER", encode_picture(Image(60, 20, rgb(120, 0, 0)))}};
  }

  void SetUp() override {
    GameFolder::SetUp();
    put("zr_scr.zfr", 'E', '0', EntryLayout::kScript, {});
    put("zr_gra.zfr", 'N', '1', EntryLayout::kPlain, pictures());
    ASSERT_NO_FATAL_FAILURE(start_engine(kW, kH));
    ASSERT_NO_FATAL_FAILURE(open_game(game()));
    Engine& e = *engine_;
    // Standard window: font 16, pitch 20, 20 x 3, 180 x 40 at (10, 100), text area 160 x 30
    // at (8, 4); full-screen text: font 18, pitch 24, 10 x 5, 190 x 140 at (5, 5).
    const int32_t standard[12] = {16, 20, 20, 3, 180, 40, 10, 100, 160, 30, 8, 4};
    const int32_t full[12] = {5, 5, 190, 140, 0, 0, 0, 0, 10, 5, 18, 24};
    for (int i = 0; i < 12; ++i) {
      e.params.param[size_t(17 + i)] = standard[i];
      e.params.param[size_t(29 + i)] = full[i];
    }
    e.params.param[45] = 4;  // name plate at (4, -20) from the window
    e.params.param[46] = -20;
    e.modes.scene = kSceneScript;
    e.settings.window_opacity = 200;
    winval::sv(e, winval::kLayout) = -1;
  }

  int32_t s(int n) { return winval::sv(e(), n); }
};

}  // namespace zefr::window_test
