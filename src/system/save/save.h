// Saving and loading games: the operations the save/load screen, the menus, the quick keys and
// the scripts call. Slot n (1..200) is the file "save%02d.sav" in the save folder; slots are
// shown in pages, two of which may be reserved for the rolling quick saves and the automatic
// saves at choices.
#pragma once

#include <string>

#include "platform/image.h"
#include "state/engine.h"

namespace zefr {

// How the slots are arranged, from the game parameter file.
struct SlotPages {
  int per_page = 10;   // columns x rows
  int pages = 10;      // pages x per_page never exceeds 200, pages never 20
  int auto_page = 0;   // 1-based; 0 none
  int quick_page = 0;  // 1-based; 0 none
};
SlotPages slot_pages(const Engine& engine);
// The page of slot n, 0-based.
int page_of_slot(const Engine& engine, int n);
// The first slot of a reserved page (1-based page), or 0 when the page is not configured.
int first_slot_of_page(const Engine& engine, int page);

// "PATH/save07.sav", "PATH/save123.sav".
std::string slot_path(const Engine& engine, int n);

// What the save/load screen shows: whether slot n holds a save, and its caption
// ("YYYY/MM/DD hh:mm:ss\nchapter title"). The folder is read once, then kept current.
const SlotSummary& slot_summary(Engine& engine, int n);
// The thumbnail stored in slot n, or an empty picture when there is none or it is damaged.
Image slot_thumbnail(Engine& engine, int n);
// The slot last saved by hand, 0 when none; its page is remembered beside it.
int latest_save(Engine& engine);

enum class SaveResult {
  kSaved,
  kRefused,  // not playing, or a comic-symbol wait holds the game
  kFailed,   // the file could not be written (named on stderr); the old save is untouched
};
// Saves the running game into slot n. A save into a reserved page never becomes the latest.
SaveResult save_to_slot(Engine& engine, int n);

enum class LoadResult {
  kLoaded,
  kNoSave,   // the slot is empty: nothing changes
  kDamaged,  // named on stderr; nothing of the running game changes
};
// Loads slot n over the running game: the script and its call stack, the pictures, the
// message page, the music and loops. A damaged file changes nothing.
LoadResult load_slot(Engine& engine, int n);

// Slot files moved about by the save/load screen; false (named on stderr) when they cannot be.
// The latest save's mark goes with its file, and is forgotten with it.
bool delete_slot(Engine& engine, int n);
bool copy_slot(Engine& engine, int from, int to);
bool move_slot(Engine& engine, int from, int to);
// Two used slots trade their files; each step is a rename, so every file stays whole.
bool swap_slots(Engine& engine, int a, int b);

// Captures the screen for the next save's thumbnail (the save screen does it as it opens).
void capture_thumbnail_screen(Engine& engine);

// Quick save into the newest place of the quick-save page, the older ones moving up: true when
// it saved, false when saving is not possible now (the caller then shows nothing).
bool quick_save(Engine& engine);
// Loads the newest quick save; false when there is none.
bool quick_load(Engine& engine);
// The automatic save when a choice opens, into the auto-save page; quiet.
void auto_save(Engine& engine);

// The new-game step of GAMEINIT and the title: S24 = 1 when no slot holds a save, else 0.
void note_whether_saves_exist(Engine& engine);

}  // namespace zefr
