// The steps the main loop and its start-up and exit run, one entry point each. Those that are
// not built yet say so once per engine on stderr and return without doing anything.
#pragma once

#include <string>
#include <string_view>

#include "state/engine.h"

namespace zefr {

// Says once per engine that `what` is not built yet.
void report_unbuilt(Engine& engine, std::string_view what);

// Reads "_CONFIG.ZFR" from the game directory and the settings. 0, or 1 when the game
// parameter file cannot be opened (engine.status.failure says why).
int load_settings(Engine& engine);
void build_window_menu(Engine& engine);
// Starts the kit and prepares everything the first frame needs; sets the quit flag on
// failure.
void run_startup_sequence(Engine& engine);
// Decides engine.paths.save_dir, unless the player named one, and makes the folder.
void decide_save_directory(Engine& engine);
// The save folder used when the game folder cannot be written:
// $XDG_DATA_HOME/zefr/<game-id>/save (else ~/.local/share/zefr/<game-id>/save).
std::string user_save_directory(const std::string& game_id);
// The kit calls this when its graphics surfaces must be rebuilt.
void restore_graphics(Engine& engine);

void update_sound(Engine& engine);
void compose_frame(Engine& engine);
// Draws the gallery, the staff roll, the selection tree or the battle, whichever owns the frame.
void draw_scene(Engine& engine);

void write_developer_logs(Engine& engine);
void save_system_data(Engine& engine);

}  // namespace zefr
