// Entry points the frame step, the input routing and the interpreter reach in save files and the
// new-game steps.
#pragma once

#include <string>

#include "core/targets_unbuilt.h"
#include "state/gallery_list.h"
#include "state/new_game.h"
#include "system/save/save.h"
#include "system/save/system_save.h"

namespace zefr::target {

// clang-format off
inline void display_defaults_reset(Engine& e) { reset_display_defaults(e); }
inline void new_game(Engine& e) { start_new_game(e); }
// After the new-game initialisation of GAMEINIT and the title: S24 says whether any save exists.
inline void save_new_game(Engine& e) { note_whether_saves_exist(e); }
inline void clear_save_thumbnail(Engine& e) { e.save.thumbnail_name.clear(); }
// After a command changed flags on purpose: the file's flags become memory's.
inline void rewrite_system_save(Engine& e) { write_system_save(e, FlagWrite::kReplace); }
// The system save with the flags on disk kept (GAMECLR, EXITGAME, the configuration screen).
inline void merge_system_save(Engine& e) { write_system_save(e, FlagWrite::kMerge); }
inline bool quick_save(Engine& e) { return zefr::quick_save(e); }
inline bool quick_load(Engine& e) { return zefr::quick_load(e); }
// When a choice menu or a click map opens.
inline void auto_save(Engine& e) { zefr::auto_save(e); }
inline bool load_slot(Engine& e, int n) { return zefr::load_slot(e, n) == LoadResult::kLoaded; }
// The picture gallery's number of a picture name, -1 when it has none (SEENFLAG's range).
inline int gallery_picture_index(Engine& e, const std::string& name) { return zefr::gallery_picture_index(e, name); }
// clang-format on

}  // namespace zefr::target
