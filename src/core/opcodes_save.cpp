// The commands of saves and the player's flags: the new-game reset, the chapter title, the
// save controls, loading a slot, the save thumbnail, read-text and seen-picture flags, the
// game-cleared mark and the cache release.
#include <algorithm>
#include <string>

#include "core/frame_step.h"
#include "core/frame_step_targets.h"
#include "core/interpreter.h"
#include "core/opcode_bindings.h"
#include "state/system_values.h"

namespace zefr {
namespace {

constexpr int kChapterTitle = 9;   // name string 9
constexpr int kGameCleared = 999;  // E999

int stop_here(Step& s) {
  s.slot.position = s.wp;
  return kStepStop;
}

// GAMEINIT: a new game, and whether any save exists (S24).
int game_init(Step& s) {
  target::new_game(s.engine);
  target::save_new_game(s.engine);
  return common_ending(s);
}

// TITLE text: s(P).
int chapter_title(Step& s) {
  const std::string title = s.text();
  if (!s.fault.empty()) return kStepStop;
  s.engine.params.param_text[kChapterTitle] = title;
  target::release_caches(s.engine);
  return common_ending(s);
}

// LOAD n: b(f0). Slot 0 opens the load screen; a loaded game goes on from its own position.
int load(Step& s) {
  Engine& e = s.engine;
  const uint8_t slot = s.u8();
  if (!s.fault.empty()) return kStepStop;
  if (slot == 0) {
    target::open_save_load(e, true);
    return stop_here(s);
  }
  if (target::load_slot(e, slot)) return kStepStop;
  return stop_here(s);
}

// SAVE_THMB name: s(f0).
int save_thumbnail(Step& s) {
  s.engine.save.thumbnail_name = s.text();
  return common_ending(s);
}

// READFLAG on,first,last: b(f0), d(f1), d(f2). The range is kept to the flags there are.
int read_flags(Step& s) {
  Engine& e = s.engine;
  const bool on = s.u8() != 0;
  const int64_t first = s.i32();
  const int64_t last = s.i32();
  if (!s.fault.empty()) return kStepStop;
  const int64_t bits = int64_t(e.run.read_text.size()) * 8;
  for (int64_t k = std::max<int64_t>(first, 0); k <= std::min(last, bits - 1); ++k)
    set_bit(e.run.read_text, size_t(k), on);
  target::rewrite_system_save(e);
  return common_ending(s);
}

// SEENFLAG on,from,to: b(f0), s(f1), s(f2); the names are the picture gallery's.
int seen_flags(Step& s) {
  Engine& e = s.engine;
  const bool on = s.u8() != 0;
  const std::string from = s.text();
  const std::string to = s.text();
  if (!s.fault.empty()) return kStepStop;
  const int first = target::gallery_picture_index(e, from);
  const int last = target::gallery_picture_index(e, to);
  if (first >= 0 && last >= first) {
    for (int k = first; k <= last; ++k) set_bit(e.save.seen, size_t(k), on);
    target::rewrite_system_save(e);
  }
  return common_ending(s);
}

// GAMECLR: the game-cleared mark kept, then back to a bare script scene.
int game_cleared(Step& s) {
  Engine& e = s.engine;
  set_bit(e.vars.e, kGameCleared, true);
  target::merge_system_save(e);
  reset_to_script_scene(e);
  target::release_caches(e);
  target::rebuild_graphics(e);
  return stop_here(s);
}

// MEMCLR.
int release_memory(Step& s) {
  target::release_caches(s.engine);
  target::rebuild_graphics(s.engine);
  return common_ending(s);
}

constexpr OpcodeBinding kSaveBindings[] = {
    {40, game_init},      {44, chapter_title},  {49, game_cleared}, {51, load},
    {89, release_memory}, {96, save_thumbnail}, {102, read_flags},  {103, seen_flags},
};

}  // namespace

std::span<const OpcodeBinding> save_opcode_bindings() {
  return kSaveBindings;
}

}  // namespace zefr
