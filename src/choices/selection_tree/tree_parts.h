// What the selection tree's files share: the table reading and the page shown.
#pragma once

#include <string_view>

#include "state/engine.h"

namespace zefr::tree {

inline constexpr int kMaxNodes = 700;
inline constexpr int kPageButtons = 10;
inline constexpr int kChapterLevel = 0, kRouteLevel = 1, kSceneLevel = 2;

// Reads the table's lines into the tree; with `full` every node's flag is set first. False
// when the table is missing.
bool read_tree_table(Engine& e, bool full);
// Shows the page of the tree's level, chapter, route and page.
void show_page(Engine& e);
// The buttons' pictures (exit, page arrows, page numbers).
void load_buttons(Engine& e);
// Frees every picture and drawable.
void free_pictures(Engine& e);
void remake(Engine& e, TreePicture& p);

}  // namespace zefr::tree
