// An engine for the system menu tests: a headless kit, a picture archive holding the panel's
// pictures (a 200 x 100 panel, 40 x 20 buttons) and a settings file of the test's own.
#pragma once

#include <gtest/gtest.h>

#include "archive/archive_fixture.h"
#include "archive/picture_codec.h"
#include "state/engine.h"
#include "support/headless_engine.h"
#include "system/menus/system_menus.h"

namespace zefr::menu_test {

inline constexpr int kW = 400, kH = 300;
// The panel lies at (100, 100); yes at (130, 164), no at (230, 164), each 40 x 20.
inline constexpr int kYesX = 130, kNoX = 230, kButtonY = 164;

class MenuTest : public test_support::HeadlessEngineTest<archive_test::GameFolder> {
 protected:
  void SetUp() override {
    GameFolder::SetUp();
    const Image button(40, 20, Pixel{0, 200, 0, 255});
    put("zr_scr.zfr", 'E', '0', EntryLayout::kScript, {});
    put("zr_gra.zfr", 'N', '1', EntryLayout::kPlain,
        {{"SYS_PANEL", encode_picture(Image(200, 100, Pixel{80, 40, 40, 255}))},
         {"SYS_PANEL_Y1", encode_picture(button)},
         {"SYS_PANEL_N1", encode_picture(button)},
         {"SYS_PANEL_O1", encode_picture(button)}});
    ASSERT_NO_FATAL_FAILURE(start_engine(kW, kH));
    ASSERT_NO_FATAL_FAILURE(open_game(game()));
    Engine& e = engine();
    e.settings.game_place = SettingsStore::load(at("game.ini").string());
    e.settings.section = "test";
    e.modes.scene = kSceneScript;
    set_default_messages(e.system_menus);
  }

  // The name the system tests give the engine.
  Engine& engine() { return e(); }
};

}  // namespace zefr::menu_test
