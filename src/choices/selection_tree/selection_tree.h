// The selection tree: a chapter chart read from the definition table "seltree", showing the
// game's scenes as nodes on three levels (chapters, routes, scenes) with the reached ones open,
// from which the player starts a reached scene as a replay. Scene 9; state:
// Engine::selection_tree. Starting the scene, and the window menu, are the caller's.
#pragma once

#include <string>

#include "state/engine.h"

namespace zefr {

// How the tree is opened.
enum class TreeOpening {
  kFresh,     // at the chapter page
  kContinue,  // where the player left it when a scene was started
  kFull,      // every node marked reached; nothing is shown
};

// Reads "seltree" and, but for kFull, opens the tree (scene 9). False when the table is
// missing (reported); nothing changes then.
bool open_selection_tree(Engine& engine, TreeOpening opening);
// Leaves the tree for the script scene.
void close_selection_tree(Engine& engine);

// What a click asks the caller to do.
struct TreeClick {
  bool start_scene = false;
  std::string script, label;  // the scene to start; label may be empty
};
// Left (kMouseLeft) or right (kMouseRight) press.
TreeClick selection_tree_click(Engine& engine, int buttons);
void selection_tree_hover(Engine& engine);

void draw_selection_tree(Engine& engine);
// Remakes the tree's drawables after the kit lost them.
void remake_selection_tree_drawables(Engine& engine);

}  // namespace zefr
