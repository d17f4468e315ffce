// Routines that lower floors call but higher floors provide. The top floor fills them in at
// start-up; until then each is empty and calling it is a no-op that returns 0.
#pragma once

#include <functional>
#include <string>

namespace zefr {

struct Hooks {
  // Runs one blocking frame (input, sound update, compose, present); returns the frame skip.
  std::function<int()> run_blocking_frame;
  // Presents a frame that only updates sound, timed from the frame start the caller set;
  // returns the frame skip.
  std::function<int()> present_sound_only_frame;
  // Closes every screen and scene and stops the sound, as a game being loaded needs first.
  std::function<void()> reset_to_script_scene;
  // Empties the backlog; a new game starts without one.
  std::function<void()> clear_backlog;
  // The system definitions' window opacity for a player's opacity value, or -1 when they give
  // no opacity table.
  std::function<int(int value)> window_opacity_entry;
  // Draws the message window, its text, name plate and button bar at the composer's place in
  // the frame; empty until the message display is connected.
  std::function<void()> draw_message_window;
  // Draws the choice menu or the click map: `on_top` false at the background's place (a map
  // with a base picture), true over the message window (the menu, a map without a base).
  std::function<void(bool on_top)> draw_choices;
  // Draws the backlog screen over the scene.
  std::function<void()> draw_backlog_screen;
  // Plays a sound effect as a pooled one-shot (the sounds of manpu effects).
  std::function<void(const std::string& name)> play_pooled_sound;
  // Fades the sound effect out (a picture sequence's own sound when the sequence ends).
  std::function<void()> fade_out_effect;
  // Draws the configuration screen or the save/load screen, whichever is open, over the scene.
  std::function<void()> draw_system_screen;
  // Draws a scene that draws itself in place of the layers (the galleries, the staff roll, the
  // selection tree, the battle).
  std::function<void()> draw_scene;
  // Draws the open system menu and the confirmation panel over the frame.
  std::function<void()> draw_system_menus;
  // Takes each message line as it appears, as one UTF-8 line ("" between pages), for
  // `--text-out`; empty when nobody asked for the text.
  std::function<void(const std::string& line)> text_out;
};

}  // namespace zefr
