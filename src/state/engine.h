// The whole state of one running game: one record per subsystem, plain data, and the kit.
// Passed explicitly as Engine&; there is no process-wide engine.
#pragma once

#include <string>
#include <vector>

#include "archive/archive_state.h"
#include "platform/kit.h"
#include "script/diagnostics.h"
#include "script/vars.h"
#include "state/animation_state.h"
#include "state/backlog_state.h"
#include "state/battle_state.h"
#include "state/call_stack.h"
#include "state/char_viewer_state.h"
#include "state/choice_state.h"
#include "state/config_screen_state.h"
#include "state/devlog.h"
#include "state/gallery_state.h"
#include "state/game_params.h"
#include "state/hooks.h"
#include "state/input_state.h"
#include "state/layers.h"
#include "state/manpu_state.h"
#include "state/message_state.h"
#include "state/modes.h"
#include "state/save_screen_state.h"
#include "state/save_state.h"
#include "state/script_slots.h"
#include "state/selection_tree_state.h"
#include "state/settings.h"
#include "state/sound_state.h"
#include "state/staff_roll_state.h"
#include "state/startup_log.h"
#include "state/system_menus.h"
#include "state/timing.h"
#include "state/window_state.h"

namespace zefr {

struct Paths {
  std::string game_dir;  // where the archives and _CONFIG.ZFR are
  std::string save_dir;  // empty: decided at start-up
  std::string lock_dir;  // where the single-instance lock lives; empty: the usual place
};

// What the player asked for on the command line, over the game's own settings.
struct Launch {
  bool fullscreen = false;
  double scale = 0.0;      // window size factor; 0: decided from the desktop's work area
  std::string script_key;  // empty: the game's own or the default
};

// How the run is going, for the messages the program prints.
struct RunStatus {
  std::string failure;         // why start-up ended the game, when it did
  std::string script_failure;  // the first script that could not load or go on, and why
  bool script_stop_told = false;
  std::vector<std::string> unbuilt_reported;  // entry points already reported as not built
};

struct Engine {
  explicit Engine(Kit& k) : kit(k) {}
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Kit& kit;
  Paths paths;
  Launch launch;
  GameParams params;
  Timing timing;
  DevLog devlog;
  RunStatus status;
  Hooks hooks;
  Vars vars;
  ScriptSlots slots;
  ArchiveState archives;
  Diagnostics diagnostics;
  Modes modes;
  InputRecord input;
  ScriptRun run;
  Settings settings;
  SoundState sound;
  StartupLog startup_log;
  Layers layers;
  ManpuState manpu;
  AnimationState animation;
  MessageState message;
  WindowState window;
  SaveState save;
  ChoiceState choices;
  BacklogState backlog;
  SystemMenus system_menus;
  SaveScreen save_screen;
  BattleState battle;
  ConfigScreen config_screen;
  StaffRoll staff_roll;
  SelectionTree selection_tree;
  CharViewer char_viewer;
  GalleryState gallery;
};

}  // namespace zefr
