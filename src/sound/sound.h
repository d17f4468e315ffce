// Everything the player hears: music, voices, effects, looping effects, the pool of
// overlapping one-shots, background voices and interface sounds, kept at the volumes the
// player settings give. Callers: the sound commands, text tags, system screens, the frame.
#pragma once

#include <span>
#include <string>

#include "state/engine.h"
#include "state/sound_state.h"

namespace zefr {

enum class VoiceResult { Played, NotPlayed, Missing };

// Defaults for unset volume settings from the game parameters, empty channels, and the check
// for an audio device.
void init_sound(Engine& e, SoundState& s);

// The sound entries of the "_system" definition lines: the voice filters (FLTnn: the key a
// voice name contains, whose volume it follows, a default for an unset volume), how filter
// keys match (FILTER_MATCH) and the volume slot of each class (VOL_MASTER ... VOL_BGCV).
void read_voice_definitions(Engine& e, SoundState& s, std::span<const std::string> lines);

// n > 0 plays track n looping; 0 stops; n < 0 fades out with speed -n.
void play_music(Engine& e, SoundState& s, int n);
void fade_out_music(Engine& e, SoundState& s, int speed);
// Pause and resume of the track playing, in either form of music, keeping its place. While
// the player has music off, a paused track stays paused and a requested one is only remembered.
void pause_music(Engine& e, SoundState& s);
void resume_music(Engine& e, SoundState& s);

VoiceResult play_voice(Engine& e, SoundState& s, const std::string& name);
void stop_voice(Engine& e, SoundState& s);  // a short fade, then the background voices return
bool voice_playing(Engine& e, const SoundState& s);
void play_effect(Engine& e, SoundState& s, const std::string& name);
void stop_effect(Engine& e, SoundState& s);      // at once
void fade_out_effect(Engine& e, SoundState& s);  // the same short fade as a voice
bool effect_playing(Engine& e, const SoundState& s);

void play_loop(Engine& e, SoundState& s, const std::string& name, int ch);
void fade_in_loop(Engine& e, SoundState& s, const std::string& name, int ch, int ms);
void fade_out_loop(Engine& e, SoundState& s, int ch, int ms);  // ch 0: every channel
void cross_fade_loop(Engine& e, SoundState& s, const std::string& name, int ms);
// Fades channel `ch` out and frees it; 255: every channel, then the effect channel too.
void stop_loop(Engine& e, SoundState& s, int ch);

void play_background_voice(Engine& e, SoundState& s, const std::string& arg);
void flush_background_voice(Engine& e, SoundState& s);  // frees both channels, keeps the name
void play_pooled(Engine& e, SoundState& s, const std::string& name);
void play_interface_sound(Engine& e, SoundState& s, int n);

// Voice, effect, background voices and music stop at once; every loop channel is cleared.
void stop_all_sound(Engine& e, SoundState& s);

// After the player changed the sound switches: music paused or back (a track asked for while
// it was off starts from its beginning), loop channels silenced
// (keeping the current loop's name) or restarted; in the table layout also the background
// voice, the voice and the effect.
void apply_mute_settings(Engine& e, SoundState& s);
// The galleries play their own sound: the music pauses and the loops stop until resumed.
void pause_for_gallery(Engine& e, SoundState& s);
void resume_after_gallery(Engine& e, SoundState& s);

// Sets every playing channel to the volume the settings, the focus and the panic picture give.
void apply_volumes(Engine& e, SoundState& s);

// Once per frame: focus, fades, ducking, volumes, finished pool entries, the music stream.
void update_sound(Engine& e, SoundState& s);

}  // namespace zefr
