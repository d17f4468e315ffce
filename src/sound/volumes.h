// Volume classes, gains and mute tests of the sound channels, from the player settings.
#pragma once

#include <string>

#include "state/engine.h"
#include "state/sound_state.h"

namespace zefr {

enum class SoundClass { Music, Voice, Effect, Loop, Interface, Background };

int master_volume(const Engine& e);
int class_volume(const Engine& e, SoundClass c);  // 0..256
// The kit volume (0..255) for class x gain / 256 x master / 256; 0 while sound is disabled.
int effective_volume(const Engine& e, const SoundState& s, SoundClass c, int gain = 256);
int voice_gain(const Engine& e, const SoundState& s, const std::string& name);
bool voice_character_muted(const Engine& e, const SoundState& s, const std::string& name);
bool voice_muted(const Engine& e, const SoundState& s, const std::string& name);
bool all_off(const Engine& e);
std::string upper(std::string text);

}  // namespace zefr
