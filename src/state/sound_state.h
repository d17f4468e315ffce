// What the sound channels hold: kit sound handles, loop-channel levels, the music stream and
// the settings they were started with. Plain data; the operations are in sound/sound.h.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "state/voice_sync.h"

namespace zefr {

struct WadyReader;

inline constexpr int kLoopChannels = 8;
inline constexpr int kPoolSize = 8;
inline constexpr int kInterfaceRing = 4;
inline constexpr int32_t kFullLevel = 0x10000;  // loop level, 16.16
inline constexpr int kVolumeSlots = 10;         // G71..G80 in the per-class table layout

struct LoopChannel {
  int handle = -1;
  int32_t level = 0;   // 16.16
  int32_t change = 0;  // per frame
  int target = 0;      // class volume x gain / 256
  std::string name;
};

// The per-character voice table: a name containing a prefix key plays at that key's base gain
// scaled by its character's volume; a name containing a character key at that volume.
struct VoiceTable {
  std::array<std::string, 16> prefix_keys;  // upper-case; the first empty key ends the list
  std::array<int, 16> prefix_gain{};
  std::array<std::string, 32> character_keys;  // upper-case
  std::array<int, 32> shares_with{};           // 0: its own variable; k + 1: character k's
  bool prefix_matching = false;                // mute test by prefix instead of containment
};

// Which of the ten table-layout volume slots (G71 + slot, mute bit `slot` of G81) serves each
// sound class. Slot 0 is also the master volume and the global mute.
struct VolumeSlots {
  int master = 0;
  int music = 1;
  int voice = 2;
  int effect = 3;
  int loop = 4;
  int interface = 5;
  int background = 6;
};

struct SoundState {
  bool available = false;  // the audio device was there at start
  bool enabled = true;     // false while the window is inactive without background sound
  // After the window regains focus the master volume comes back one step per millisecond:
  // its value so far, or -1 when it is whole.
  int master_limit = -1;
  uint32_t ramp_start_ms = 0;
  int music = -1;
  int music_counter = 0;  // Ogg fade-out counter from 3000 down, 0 = no fade
  int music_fade_speed = 0;
  std::shared_ptr<WadyReader> wady;  // the WADY stream, when music comes in that form
  int wady_stream = -1;
  int wady_fade = 0;  // 0 = no fade; grows by the speed each frame until past 1000
  int wady_fade_speed = 0;
  int music_state = 0;  // 0 stopped, 1 playing, 2 paused
  int voice = -1;
  int voice_gain = 256;
  std::string voice_name;
  uint32_t voice_start_ms = 0;  // kit clock when the script last started a voice
  VoiceSync sync;               // events timed against that voice
  int effect = -1;
  std::array<LoopChannel, kLoopChannels> loops;
  int crossfade_toggle = 0;
  std::string current_loop;
  std::array<int, kPoolSize> pool{-1, -1, -1, -1, -1, -1, -1, -1};
  std::array<int, kPoolSize> pool_gain{};
  std::array<std::string, kPoolSize> pool_names;
  std::array<int, 2> background{-1, -1};
  std::array<int, 2> background_gain{256, 256};
  std::string background_arg;
  std::array<int, kInterfaceRing> ring{-1, -1, -1, -1};
  int ring_position = 0;
  std::vector<int> fading;  // sounds fading out before they are freed
  VoiceTable voice_table;
  VolumeSlots slots;
};

}  // namespace zefr
