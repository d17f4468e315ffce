// Entry points the frame step, the input routing and the interpreter reach in the
// graphics layers. Those whose owners come later (the panic
// picture, the title graphics) say once that they are not built yet and do nothing.
#pragma once

#include <string>
#include <string_view>

#include "core/targets_unbuilt.h"
#include "extras/staff_roll/staff_roll.h"
#include "graphics/animation.h"
#include "graphics/graphics.h"
#include "graphics/manpu.h"
#include "sound/sound.h"

namespace zefr::target {

inline void clear_graphics(Engine& e) {
  clear_graphics_layers(e);
}
inline void flush_picture_store(Engine& e) {
  empty_picture_store(e);
}
// Releasing the caches is followed by this: every drawable remade and the saved names shown
// again.
inline void rebuild_graphics(Engine& e) {
  zefr::rebuild_graphics(e, true);
}
inline bool background_moving(Engine& e) {
  return background_zoom_running(e);
}
// A click while busy is 2 ends the running transition at once.
inline void end_transition(Engine& e) {
  cut_transition_short(e);
}
inline void overlay_off(Engine& e) {
  set_overlay(e, "OFF", 0);
}
// TITLE, GAMECLR, MEMCLR and JMP empty the picture store and the cached sounds.
inline void release_caches(Engine& e) {
  empty_picture_store(e);
  zefr::flush_background_voice(e, e.sound);
}

inline void manpu_frame(Engine& e) {
  update_manpu(e);
}
// A left click on an effect that lets clicks end its hold.
inline void manpu_click(Engine& e) {
  run_manpu_until_free(e);
}

inline bool animation_playing(Engine& e) {
  return zefr::animation_playing(e);
}
// A click while an animation holds the script.
inline void stop_animation(Engine& e) {
  skip_animation(e);
}

// BG and GRA while the staff roll runs: the roll's next background.
inline void staff_roll_picture(Engine& e, const std::string& name) {
  change_roll_background(e, name);
}

// clang-format off
inline void free_panic_picture(Engine& e) { unbuilt(e, "panic picture"); }
inline void set_title_graphics(Engine& e) { unbuilt(e, "title graphics"); }
// clang-format on

}  // namespace zefr::target
