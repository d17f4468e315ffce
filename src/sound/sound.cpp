// Start-up, effects, interface sounds, stopping everything, and the per-frame update that
// keeps every channel at its volume.
#include "sound/sound.h"

#include <algorithm>
#include <cstdio>

#include "sound/channels.h"
#include "sound/sound_internal.h"
#include "sound/volumes.h"

namespace zefr {
namespace {

constexpr int kPlayingTrack = 808;
constexpr int kBackgroundSound = 57;  // G57: keep playing while the window is inactive
// Length of the focus ramp in milliseconds: the master limit climbs from 0 to 255 and is lifted at
// 256.
constexpr uint32_t kFullMaster = 256;

// Unset volume settings (all of a group 0) take their defaults from the game parameters.
struct VolumeDefaults {
  int first_setting;
  int count;
  int first_param;
};
// G90..G94 take param[209..213] and G10..G41 take param[214..245], each group only when all of its
// settings are 0.
constexpr VolumeDefaults kOldVolumes{90, 5, 209};         // G90..G94
constexpr VolumeDefaults kCharacterVolumes{10, 32, 214};  // G10..G41

void take_defaults(Engine& e, int first, int count, auto value_of) {
  auto& g = e.vars.g;
  const auto begin = g.begin() + first;
  // A group with any non-zero setting is left as the player set it.
  if (!std::all_of(begin, begin + count, [](int32_t v) { return v == 0; })) return;
  for (int i = 0; i < count; ++i) g[size_t(first + i)] = value_of(i);
}

void take_param_defaults(Engine& e, const VolumeDefaults& d) {
  take_defaults(e, d.first_setting, d.count,
                [&](int i) { return e.params.param[size_t(d.first_param + i)]; });
}

void set_volume(Engine& e, int handle, int volume) {
  if (handle != kNoHandle) e.kit.set_sound_volume(handle, volume);
}

void apply_channel_volumes(Engine& e, SoundState& s, bool speaking) {
  apply_music_volume(e, s);
  set_volume(e, s.voice, effective_volume(e, s, SoundClass::Voice, s.voice_gain));
  set_volume(e, s.effect, effective_volume(e, s, SoundClass::Effect));
  // Background voices are held at 0 while a voice plays.
  for (size_t i = 0; i < 2; ++i)
    set_volume(e, s.background[i],
               speaking ? 0 : effective_volume(e, s, SoundClass::Background, s.background_gain[i]));
  apply_loop_volumes(e, s, speaking);
  // Pool entries with a gain of 0 or more follow the voice volume with that gain; a negative gain
  // uses the effect volume.
  for (size_t i = 0; i < s.pool.size(); ++i)
    set_volume(e, s.pool[i],
               s.pool_gain[i] >= 0 ? effective_volume(e, s, SoundClass::Voice, s.pool_gain[i])
                                   : effective_volume(e, s, SoundClass::Effect));
  for (int h : s.ring) set_volume(e, h, effective_volume(e, s, SoundClass::Interface));
}

// Losing focus silences at once (unless background sound is on); regaining it brings the
// master volume back by one step per millisecond.
void follow_focus(Engine& e, SoundState& s) {
  const bool was_enabled = s.enabled;
  // G57 keeps sound on and unlimited whatever the focus.
  if (e.vars.g[kBackgroundSound] != 0) {
    s.enabled = true;
    s.master_limit = -1;
    return;
  }
  s.enabled = e.kit.has_focus();
  if (!s.enabled) {
    s.master_limit = -1;
  } else if (!was_enabled) {
    // After focus returns, the limit starts at 0 and then equals the milliseconds since: 100 after
    // 100 ms. At 256 it becomes -1.
    s.master_limit = 0;
    s.ramp_start_ms = e.kit.now_ms();
  } else if (s.master_limit >= 0) {
    const uint32_t elapsed = e.kit.now_ms() - s.ramp_start_ms;
    s.master_limit = elapsed < kFullMaster ? int(elapsed) : -1;
  }
}

}  // namespace

void init_sound(Engine& e, SoundState& s) {
  s = SoundState{};
  take_param_defaults(e, kOldVolumes);
  take_param_defaults(e, kCharacterVolumes);
  // Volume slots G71 onward, kVolumeSlots of them, take defaults from sound_channel_values in the
  // same way.
  take_defaults(e, 71, kVolumeSlots,
                [&](int i) { return e.params.sound_channel_values[size_t(i)]; });
  // Cleared so that the first play_music call is not taken for a track already playing.
  e.vars.s[kPlayingTrack] = 0;
  s.available = true;  // the mixer always runs, in a window or on virtual time
}

void play_effect(Engine& e, SoundState& s, const std::string& name) {
  if (!s.available || voice_character_muted(e, s, name) || class_muted(e, s, SoundClass::Effect))
    return;
  // There is one effect channel, so a new effect frees the previous one first.
  release(e, s.effect);
  s.effect = load_effect(e, name);
  if (s.effect == kNoHandle) return report_missing(e, "SE", name);
  e.kit.set_sound_volume(s.effect, effective_volume(e, s, SoundClass::Effect));
  e.kit.play_sound(s.effect, PlayMode::Once);
}

void stop_effect(Engine& e, SoundState& s) {
  release(e, s.effect);
}

void fade_out_effect(Engine& e, SoundState& s) {
  fade_and_release(e, s, s.effect);
}

bool effect_playing(Engine& e, const SoundState& s) {
  return s.effect != kNoHandle && e.kit.sound_playing(s.effect) == 1;
}

void play_interface_sound(Engine& e, SoundState& s, int n) {
  if (!s.available || class_muted(e, s, SoundClass::Interface)) return;
  // The position is wrapped before use. Each call reuses the oldest slot of the ring and frees
  // what that slot still holds.
  s.ring_position %= kInterfaceRing;
  int& slot = s.ring[size_t(s.ring_position)];
  release(e, slot);
  char name[16];
  // Interface sound 3 loads SSE03.
  std::snprintf(name, sizeof name, "SSE%02d", n);
  slot = load_effect(e, name);
  // When the sound is missing the position does not advance, so the same slot is tried next time.
  if (slot == kNoHandle) return report_missing(e, "SE", name);
  e.kit.set_sound_volume(slot, effective_volume(e, s, SoundClass::Interface));
  e.kit.play_sound(slot, PlayMode::Once);
  s.ring_position = (s.ring_position + 1) % kInterfaceRing;
}

void stop_all_sound(Engine& e, SoundState& s) {
  if (!s.available) return;
  release(e, s.voice);
  s.voice_name.clear();
  release(e, s.effect);
  flush_background_voice(e, s);
  // Track 0 stops the music and clears S808.
  play_music(e, s, 0);
  clear_all_loops(e, s);
  // Sounds still fading are freed now rather than by free_faded.
  release_fading(e, s);
}

void apply_volumes(Engine& e, SoundState& s) {
  if (!s.available) return;
  apply_channel_volumes(e, s, voice_playing(e, s));
}

void update_sound(Engine& e, SoundState& s) {
  if (!s.available) return;
  // Focus comes first, so this frame's volumes use the new master limit. Loop levels step before
  // the volumes are set, so channels freed by a finished fade are skipped.
  follow_focus(e, s);
  update_music(e, s);
  step_loop_levels(e, s);
  apply_channel_volumes(e, s, voice_playing(e, s));
  // Pool entries are freed once the kit no longer reports them playing.
  for (int& h : s.pool)
    if (h != kNoHandle && e.kit.sound_playing(h) != 1) release(e, h);
  free_faded(e, s);
}

}  // namespace zefr
