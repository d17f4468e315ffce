// The system commands bound to their operations: the save restriction (SAVECTRL), ending the
// game (EXITGAME), the player-name entry (SETNAME), the configuration screen (CONFIG) and opening
// a web address (WEB).
#include "core/entry_points.h"
#include "core/interpreter.h"
#include "core/interpreter_step.h"
#include "core/opcode_bindings.h"
#include "core/targets_config_screens.h"
#include "state/system_values.h"
#include "system/menus/system_menus.h"

namespace zefr {
namespace {

// SAVECTRL level: b(f0). The game has begun (a save records that it ran); the window menu
// follows the new level.
int save_control(Step& s) {
  Engine& e = s.engine;
  e.vars.s[kSvSaveRestriction] = s.u8();
  e.save.save_control = 1;
  e.system_menus.game_started = true;
  set_window_menu_state(e, e.system_menus.window_menu_state);
  return common_ending(s);
}

// EXITGAME: the system save first, then the end-game question.
int exit_game(Step& s) {
  save_system_data(s.engine);
  open_panel(s.engine, kPanelExit);
  s.slot.position = s.wp;
  return kStepStop;
}

// SETNAME message, n: s(f0), b(n(f1)).
int set_name(Step& s) {
  const std::string message = s.text();
  const int n = s.u8();
  open_panel(s.engine, kPanelName, message, n);
  s.slot.position = s.wp;
  return kStepStop;
}

// WEB address: s(P), as written. The maximised display is left first so the browser shows.
int web(Step& s) {
  const std::string address = s.text();
  if (s.engine.modes.display_mode == kDisplayMaximised)
    set_display_mode(s.engine, kDisplayWindowed);
  if (!address.empty()) s.engine.kit.open_web_address(address);
  s.slot.position = s.wp;
  return kStepStop;
}

// CONFIG: no operands. The script waits while the screen is open.
int config(Step& s) {
  target::open_config(s.engine, false);
  s.slot.position = s.wp;
  return kStepStop;
}

constexpr OpcodeBinding kSystemBindings[] = {
    {45, save_control}, {50, exit_game}, {53, set_name}, {54, config}, {70, web},
};

}  // namespace

std::span<const OpcodeBinding> system_opcode_bindings() {
  return kSystemBindings;
}

}  // namespace zefr
