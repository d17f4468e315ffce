// What changes when the player changes the sound switches, and the pause the galleries ask
// for while they play their own sound.
#include "sound/sound.h"
#include "sound/sound_internal.h"
#include "sound/volumes.h"

namespace zefr {
namespace {

constexpr int kRequestedTrack = 851;
constexpr int kPlayingTrack = 808;

// Every loop channel stops; the current loop name stays, to be restarted later.
void silence_loops(Engine& e, SoundState& s) {
  // stop_loop clears the current loop's name, so the name is saved and put back.
  const std::string current = s.current_loop;
  for (int ch = 0; ch < kLoopChannels; ++ch) stop_loop(e, s, ch);
  s.current_loop = current;
}

void restart_current_loop(Engine& e, SoundState& s) {
  if (s.current_loop.empty()) return;
  // While the cross-fade holds channel 1, the current loop lives there; play_loop on channel 0 is
  // sent to that channel too.
  const LoopChannel& c = s.loops[size_t(s.crossfade_toggle == 1 ? 1 : 0)];
  if (c.handle != kNoHandle && c.name == s.current_loop) return;  // still playing
  play_loop(e, s, s.current_loop, 0);
}

bool loops_switched_off(const Engine& e, const SoundState& s) {
  if (table_layout(e)) return class_muted(e, s, SoundClass::Loop);
  // Outside the table layout the switch is G97 when the sound_switch parameter is set, and G98
  // otherwise.
  return e.vars.g[e.params.sound_switch != 0 ? 97 : 98] != 0;
}

}  // namespace

void apply_mute_settings(Engine& e, SoundState& s) {
  if (!s.available) return;
  if (all_off(e, s)) {
    pause_music(e, s);
    silence_loops(e, s);
    // With everything off, only the table layout goes on to the per-class checks below.
    if (!table_layout(e)) return;
  }
  if (music_off(e, s)) {
    pause_music(e, s);
  } else if (s.music_state == 2) {
    resume_music(e, s);
  } else {
    // When music is neither off nor paused, the S808 track starts again if nothing is loaded.
    request_track_again(e, s, e.vars.s[kPlayingTrack]);
  }
  if (loops_switched_off(e, s))
    silence_loops(e, s);
  else
    restart_current_loop(e, s);
  if (!table_layout(e)) return;
  // The argument is copied before the calls that flush or play the background voice.
  const std::string background = s.background_arg;
  if (class_muted(e, s, SoundClass::Background) || class_muted(e, s, SoundClass::Voice))
    flush_background_voice(e, s);
  else if (s.background[0] == kNoHandle && s.background[1] == kNoHandle)
    play_background_voice(e, s, background);
  if (class_muted(e, s, SoundClass::Voice)) stop_voice(e, s);
  if (class_muted(e, s, SoundClass::Effect)) stop_effect(e, s);
}

void pause_for_gallery(Engine& e, SoundState& s) {
  if (!s.available) return;
  pause_music(e, s);
  silence_loops(e, s);
}

void resume_after_gallery(Engine& e, SoundState& s) {
  if (!s.available) return;
  // Uses S851, the last track asked for, rather than S808.
  if (s.music_state == 2)
    resume_music(e, s);
  else
    request_track_again(e, s, e.vars.s[kRequestedTrack]);
  restart_current_loop(e, s);
}

}  // namespace zefr
