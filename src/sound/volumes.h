// Volume classes, gains and mute tests of the sound channels, from the player settings in
// either layout: five volumes G90..G94 with the switches G95..G98, or ten volume slots
// G71..G80 with the mute bits of G81.
#pragma once

#include <string>

#include "state/engine.h"
#include "state/sound_state.h"

namespace zefr {

enum class SoundClass { Music, Voice, Effect, Loop, Interface, Background };

bool table_layout(const Engine& e);
int master_volume(const Engine& e, const SoundState& s);  // while it comes back: so far
int class_volume(const Engine& e, const SoundState& s, SoundClass c);
// The kit volume (0..255) for class x gain / 256 x master / 256; 0 while sound is disabled
// (inactive window without background sound) and while the panic picture shows.
int effective_volume(const Engine& e, const SoundState& s, SoundClass c, int gain = 256);
// Whether the settings keep a class from starting: everything off (G53 or the global mute
// bit), the class's own switch, or (for most classes) a volume of 0.
bool class_muted(const Engine& e, const SoundState& s, SoundClass c);
int voice_gain(const Engine& e, const SoundState& s, const std::string& name);
bool voice_character_muted(const Engine& e, const SoundState& s, const std::string& name);
bool voice_muted(const Engine& e, const SoundState& s, const std::string& name);
bool all_off(const Engine& e, const SoundState& s);
// Whether the player has music off: everything off, or the music switch (G95; in the table
// layout the music slot's mute bit or a music volume of 0). No music is heard then, in any form.
bool music_off(const Engine& e, const SoundState& s);
std::string upper(std::string text);

}  // namespace zefr
