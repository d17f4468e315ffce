// The graphics layers as the rest of the engine sees them: one operation per graphics command
// of the scripts, the screen transitions, and the frame composer that draws every layer in its
// fixed order once per frame. The state they work on is Engine::layers and the S bank.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "state/engine.h"

namespace zefr {

// --- background ---------------------------------------------------------------------------
// BG, GRA (keep_sprites false: line-up sprites are cleared first) and BGKEEP.
void set_background(Engine& engine, std::string_view name, int trans, bool keep_sprites);
// BGZOOM: zoom per mille, dur ms, (x, y) the picture point shown at the screen centre.
void zoom_background(Engine& engine, int zoom, int dur, int x, int y);
// SCROLL: a picture larger than the screen scrolled over in blocking frames.
void scroll_picture(Engine& engine, std::string_view name, int direction, int speed);

// --- sprites ------------------------------------------------------------------------------
// SPR: up to five names already resolved by the interpreter ("" clears a place).
void show_line_up(Engine& engine, std::span<const std::string> names, int trans);
// CLRS, CLRB.
void clear_sprites(Engine& engine, int trans);
// CHAR: free placement of one slot.
void place_sprite(Engine& engine, int slot, std::string_view name, int x, int y);
// DEL_CHAR: one slot, or 255 / -1 for all.
void remove_sprite(Engine& engine, int slot);
void move_sprite(Engine& engine, int index, int x, int y);    // POS_SPR
void set_sprite_alpha(Engine& engine, int slot, int alpha);   // TRANS_SPR
void set_sprite_zoom(Engine& engine, int slot, int percent);  // ZOOM_SPR
enum class Motion { In = 0, Out = 1, Move = 2 };
// IN_SPR, OUT_SPR, MOV_SPR: runs blocking frames until the motion ends.
void animate_sprite(Engine& engine, Motion kind, int index, int dur, int x, int y);
// BRING: line-up place k stands at depth levels[k] (larger and in front as the level
// grows); no levels puts every place back at depth 0.
void set_line_up_depth(Engine& engine, int speed, std::span<const int> levels);
// SET_SPR: kind 0 centres, 1 y offsets, 2 default fades, 3 defaults back.
void set_line_up(Engine& engine, int kind, int count, std::span<const int32_t> values);

// --- overlay, face, objects ----------------------------------------------------------------
void set_overlay(Engine& engine, std::string_view name, int trans);           // OVR
void set_face(Engine& engine, std::string_view name, int trans);              // FACE
void set_object(Engine& engine, int n, std::string_view name, int x, int y);  // OBJ_SET
void delete_object(Engine& engine, int n);                                    // OBJ_DEL
// OBJ_IN, OBJ_OUT, OBJ_MOV: runs blocking frames until the motion ends.
void animate_object(Engine& engine, Motion kind, int n, int dur, int x, int y);
// OBJ: values go to fields +1.. of object n.
void set_object_fields(Engine& engine, int n, std::span<const int32_t> values);

// --- effects --------------------------------------------------------------------------------
void start_shake(Engine& engine, int kind, int amplitude, int duration);  // SHAKE
// UPDATE and every command that carries a transition number (the stored byte).
void start_transition(Engine& engine, int trans);
void set_mask_picture(Engine& engine, std::string_view name);         // MASK
void generate_mask(Engine& engine, int type);                         // MAKE_MASK
void picture_fade(Engine& engine, int start, std::string_view name);  // MFADE
// A click while busy is 2: the transition ends at once and S19 becomes 1.
void cut_transition_short(Engine& engine);
bool transition_running(const Engine& engine);

// --- pictures for the screens ---------------------------------------------------------------
// The picture `name` as the layers load theirs (picture variants, colour filter, the picture
// store); empty when there is none, which is reported.
Image load_layer_picture(Engine& engine, std::string_view name);
// `picture` becomes the background drawn behind the scene; the background's name stays, so a
// rebuild that reapplies the names brings the named picture back.
void show_picture_as_background(Engine& engine, Image picture);

// --- frames and rebuilds --------------------------------------------------------------------
// Draws every layer of this frame into the back buffer, in the fixed order.
void compose_graphics_frame(Engine& engine);
// Remakes every drawable from the stored pictures; with `reapply`, re-runs BG, SPR, OVR and
// FACE from the saved names without transitions.
void rebuild_graphics(Engine& engine, bool reapply);
void reload_objects(Engine& engine);
void reapply_free_placement(Engine& engine);

// --- the layers as a whole ------------------------------------------------------------------
// Start-up: an empty picture store and caches, and the probe drawable of the display check.
void prepare_graphics(Engine& engine);
// Frees every stored picture; layers keep the drawables they already made.
void empty_picture_store(Engine& engine);
// The reset to the script scene: background picture, overlay, characters, objects and the
// face go; the background name stays for a later rebuild.
void clear_graphics_layers(Engine& engine);
// True while a background zoom still has steps to go (what UNTIL BGZ waits for).
bool background_zoom_running(const Engine& engine);

}  // namespace zefr
