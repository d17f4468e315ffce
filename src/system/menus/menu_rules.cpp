// Which items each menu offers, from the save restriction (S0), the play state (S1), the title
// mode, the open overlay and the scene.
#include "state/system_values.h"
#include "system/menus/system_menus.h"

namespace zefr {
namespace {

constexpr int kQuickSavePageParam = 182;  // 1-based quick-save page, 0 none

// Pop-up rows (0-based): hide, skip, auto, backlog, quick save, quick load.
enum PopupRow { kRowHide, kRowSkip, kRowAuto, kRowLog, kRowQuickSave, kRowQuickLoad };
// Bar items (0-based): end game, title, save, load, configuration, windowed, end replay.
enum BarItem { kBarExit, kBarTitle, kBarSave, kBarLoad, kBarConfig, kBarWindow, kBarReplay };

int32_t sv(const Engine& e, int n) {
  return e.vars.s[size_t(n)];
}

}  // namespace

int popup_rows(const Engine& e) {
  return e.params.param[kQuickSavePageParam] != 0 ? 6 : 4;
}

std::array<bool, kMenuItems> popup_items(const Engine& e, int rows) {
  std::array<bool, kMenuItems> on{};
  for (int i = 0; i < rows && i < kMenuItems; ++i) on[size_t(i)] = true;
  const int32_t level = sv(e, kSvSaveRestriction);
  if (level >= 1) on[kRowQuickSave] = false;
  if (level >= 2) on[kRowQuickLoad] = false;
  const bool read_before = sv(e, kSvLineRead) != 0 || e.vars.g[kGsSkipRule] >= 2;
  if (!read_before || e.modes.title_mode == 1) on[kRowSkip] = false;
  return on;
}

std::array<bool, kMenuItems> bar_items(const Engine& e) {
  std::array<bool, kMenuItems> on{};
  on.fill(true);
  const int32_t level = sv(e, kSvSaveRestriction);
  if (level >= 1) on[kBarSave] = false;
  if (level >= 2) on[kBarLoad] = false;
  if (level >= 3) on[kBarConfig] = false;
  if (e.modes.title_mode == 1) on[kBarTitle] = false;
  on[kBarReplay] = sv(e, kSvPlayState) == 2;
  if (e.modes.overlay == kOverlayConfig || e.modes.overlay == kOverlaySaveLoad)
    for (int i = kBarSave; i < kMenuItems; ++i) on[size_t(i)] = false;
  return on;
}

std::array<bool, kSideButtons> side_buttons(const Engine& e) {
  std::array<bool, kSideButtons> on{};
  on.fill(true);
  const auto off = [&on](std::initializer_list<int> buttons) {
    for (int b : buttons) on[size_t(b - 1)] = false;
  };
  off({4, 5});  // leaving the gallery, ending a picture view
  if (e.modes.overlay == kOverlayWindowHidden || e.modes.overlay == kOverlayPanic) off({6, 7, 13});
  const int32_t level = sv(e, kSvSaveRestriction);
  if (level >= 1) off({6, 8});
  if (level >= 2) off({7, 9});
  if (level >= 3) off({13});
  if (e.modes.title_mode == 1) off({3});
  if (e.modes.scene == kSceneBattle) off({10, 11, 12});
  if (e.modes.scene == kSceneGallery && e.gallery.viewer.open) {
    on[4] = true;
    off({2, 3, 4, 13});
  }
  if (sv(e, kSvPlayState) == 2) on[3] = true;
  if (sv(e, kSvPlayState) == 0) off({10, 11, 12});
  for (int b = 18; b <= kSideButtons; ++b) off({b});
  return on;
}

}  // namespace zefr
