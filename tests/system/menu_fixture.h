// An engine for the system menu tests: a headless kit, a picture archive holding the panel's
// pictures (a 200 x 100 panel, 40 x 20 buttons) and a settings file of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "archive/archive_fixture.h"
#include "archive/archives.h"
#include "archive/picture_codec.h"
#include "platform/headless/headless_backend.h"
#include "state/engine.h"
#include "system/menus/system_menus.h"

namespace zefr::menu_test {

inline constexpr int kW = 400, kH = 300;
// The panel lies at (100, 100); yes at (130, 164), no at (230, 164), each 40 x 20.
inline constexpr int kYesX = 130, kNoX = 230, kButtonY = 164;

class MenuTest : public archive_test::GameFolder {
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
    std::string error;
    auto backend = make_headless_backend({}, error);
    ASSERT_TRUE(backend) << error;
    kit_ = std::make_unique<Kit>(std::move(backend));
    ASSERT_EQ(kit_->set_screen_mode(kW, kH, 32, 60), 0);
    ASSERT_EQ(kit_->start(), 0);
    engine_ = std::make_unique<Engine>(*kit_);
    Engine& e = *engine_;
    e.paths.game_dir = game();
    ASSERT_EQ(open_archives(e.archives, game()), 0);
    e.params.screen_width = kW;
    e.params.screen_height = kH;
    e.settings.game_place = SettingsStore::load(at("game.ini").string());
    e.settings.section = "test";
    e.modes.scene = kSceneScript;
    set_default_messages(e.system_menus);
  }

  void TearDown() override {
    engine_.reset();
    kit_.reset();
    GameFolder::TearDown();
  }

  Engine& engine() { return *engine_; }

  void point_at(int x, int y) {
    engine().input.mouse_x = x;
    engine().input.mouse_y = y;
  }

 private:
  std::unique_ptr<Kit> kit_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace zefr::menu_test
