// The quick actions of the message window: skip, hiding the window, the backlog, auto mode,
// the save, load and configuration screens, the title question and the panic picture. The
// button bar, the keys and the menus all run them by number; each checks its own
// preconditions, the caller the rest.
#include <array>

#include "core/targets_message.h"
#include "core/targets_screens.h"
#include "core/targets_sound.h"
#include "core/targets_window.h"
#include "text/window_modes.h"
#include "text/window_params.h"

namespace zefr {

using namespace winval;

namespace {

constexpr int kHideFadeMs = 1000;
constexpr int kAutoWaitBytes = 10;

void skip(Engine& e) {
  if (toggle_skip(e)) target::stop_voice(e);
}

void hide_window(Engine& e) {
  if (!window_drawn(e)) return;
  close_window(e, kHideFadeMs);
  e.modes.overlay = kOverlayWindowHidden;
  target::refresh_window_menu(e);
}

// The button always opens the backlog screen; the wheel chooses the form by the setting.
void open_backlog(Engine& e) {
  target::finish_typing(e);
  target::open_backlog(e, true);
}

void auto_mode(Engine& e) {
  if (window_params(e.params).auto_level == AutoLevelSource::Table)
    target::unbuilt(e, "auto-speed table");
  if (toggle_auto(e)) target::auto_wait(e, kAutoWaitBytes);
}

void quick_save(Engine& e) {
  if (sv(e, kSaveRestriction) == 0 && sv(e, kPlayState) == 1 && target::quick_save(e))
    target::open_confirmation(e, kPanelQuickSaved);
}
void quick_load(Engine& e) {
  if (sv(e, kSaveRestriction) <= 1) target::quick_load(e);
}
void save_screen(Engine& e) {
  if (sv(e, kSaveRestriction) == 0) target::open_save_load(e, false);
}
void load_screen(Engine& e) {
  if (sv(e, kSaveRestriction) <= 1) target::open_save_load(e, true);
}
void configuration(Engine& e) {
  if (sv(e, kSaveRestriction) <= 2) target::open_config(e, true);
}
void replay_voice(Engine& e) {
  target::replay_page_voice(e);
}
void ask_title(Engine& e) {
  target::open_confirmation(e, sv(e, kPlayState) == 2 ? kPanelEndReplay : kPanelTitle);
}
void finish_text(Engine& e) {
  target::finish_typing(e);
}

// The volumes follow the panic state (silent while it shows); without its picture the state
// is left at once.
void panic(Engine& e) {
  target::finish_typing(e);
  e.modes.overlay = kOverlayPanic;
  target::restore_volumes(e);
  if (e.window.panic.loaded()) return;
  e.modes.overlay = kOverlayNone;
  target::restore_volumes(e);
}

using QuickAction = void (*)(Engine&);
constexpr std::array<QuickAction, kQuickButtonCount> kActions = {
    skip,        hide_window, open_backlog,  auto_mode,    quick_save, quick_load,
    save_screen, load_screen, configuration, replay_voice, ask_title,  finish_text,
    finish_text, ask_title,   ask_title,     panic};

}  // namespace

void run_quick_action(Engine& e, int n) {
  if (n < 1 || n > kQuickButtonCount) return;
  kActions[size_t(n - 1)](e);
  refresh_button_states(e);
}

void reset_window(Engine& e) {
  e.modes.window_fade = 0;
  e.window.fade = {};
  select_window_layout(e, kLayoutStandard);
}

}  // namespace zefr
