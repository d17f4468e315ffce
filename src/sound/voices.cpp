// Voices, the two background-voice channels they silence, and the pool of overlapping
// one-shots (voices or effects).
#include <algorithm>

#include "sound/channels.h"
#include "sound/sound.h"
#include "sound/volumes.h"

namespace zefr {
namespace {

constexpr int kAlternateVoices = 6;  // S6: try NAME + "X" first

// This is zero while a foreground voice holds a handle, so the background channels stay silent
// under it. Otherwise it is the background class volume scaled by that channel's own gain.
int background_volume(const Engine& e, const SoundState& s, size_t i) {
  return s.voice != kNoHandle
             ? 0
             : effective_volume(e, s, SoundClass::Background, s.background_gain[i]);
}

}  // namespace

VoiceResult play_voice(Engine& e, SoundState& s, const std::string& name) {
  clear_sync_events(s.sync);  // events were timed against the voice this one replaces
  // A muted or unavailable request returns before the release below, so a voice that is already
  // playing keeps on.
  if (!s.available || voice_muted(e, s, name)) return VoiceResult::NotPlayed;
  s.voice_gain = voice_gain(e, s, name);
  release(e, s.voice);
  s.voice_name.clear();
  // The previous voice is already released by this point, so an empty name acts as a stop.
  if (name.empty()) return VoiceResult::NotPlayed;
  LoadedVoice loaded;
  // With S6 set, NAME + "X" is tried first and the plain name only if that found nothing and was
  // not refused. A refusal from either load ends the request without a report.
  if (e.vars.s[kAlternateVoices] != 0) loaded = load_voice(e, name + "X");
  if (loaded.handle == kNoHandle && !loaded.refused) loaded = load_voice(e, name);
  if (loaded.refused) return VoiceResult::NotPlayed;
  if (loaded.handle == kNoHandle) {
    report_missing(e, "CV", name);
    return VoiceResult::Missing;
  }
  s.voice = loaded.handle;
  s.voice_name = name;
  // Background voices are silenced, not stopped. stop_voice sets them back through
  // background_volume.
  for (int h : s.background)
    if (h != kNoHandle) e.kit.set_sound_volume(h, 0);
  e.kit.set_sound_volume(s.voice, effective_volume(e, s, SoundClass::Voice, s.voice_gain));
  e.kit.play_sound(s.voice, PlayMode::Once);
  return VoiceResult::Played;
}

void stop_voice(Engine& e, SoundState& s) {
  // Only a voice that really stops takes its timed events with it: the mute settings ask
  // for a stop every time they are applied, voice or none.
  if (s.voice != kNoHandle) clear_sync_events(s.sync);
  fade_and_release(e, s, s.voice);
  // The channels are reset through background_volume, which gives them sound again only if s.voice
  // no longer holds a handle.
  for (size_t i = 0; i < 2; ++i)
    if (s.background[i] != kNoHandle)
      e.kit.set_sound_volume(s.background[i], background_volume(e, s, i));
}

bool voice_playing(Engine& e, const SoundState& s) {
  // Only a kit answer of exactly 1 counts as playing.
  return s.voice != kNoHandle && e.kit.sound_playing(s.voice) == 1;
}

void play_background_voice(Engine& e, SoundState& s, const std::string& arg) {
  if (!s.available) return;
  for (int& h : s.background) release(e, h);
  // The argument is kept even for OFF, an empty string or a muted request, after both channels are
  // released.
  s.background_arg = arg;
  if (arg.empty() || upper(arg) == "OFF") return;
  if (voice_muted(e, s, arg) || class_muted(e, s, SoundClass::Background)) return;
  // The split is at the first dot: "A.B" gives channel 0 "A" and channel 1 "B", while "A" leaves
  // channel 1 empty and unused.
  const size_t dot = arg.find('.');
  const std::string names[2] = {arg.substr(0, dot),
                                dot == std::string::npos ? "" : arg.substr(dot + 1)};
  // The configuration screen tries a single name once.
  const bool once = e.modes.overlay == kOverlayConfig && names[1].empty();
  for (size_t i = 0; i < 2; ++i) {
    if (names[i].empty() || voice_character_muted(e, s, names[i])) continue;
    const LoadedVoice loaded = load_voice(e, names[i]);
    if (loaded.handle == kNoHandle) {
      // A refused load is skipped silently; only a plain miss is reported.
      if (!loaded.refused) report_missing(e, "CV", names[i]);
      continue;
    }
    s.background[i] = loaded.handle;
    s.background_gain[i] = voice_gain(e, s, names[i]);
    e.kit.set_sound_volume(s.background[i], background_volume(e, s, i));
    e.kit.play_sound(s.background[i], once ? PlayMode::Once : PlayMode::Loop);
  }
}

void flush_background_voice(Engine& e, SoundState& s) {
  for (int& h : s.background) release(e, h);
}

void play_pooled(Engine& e, SoundState& s, const std::string& name) {
  if (!s.available) return;
  if (upper(name) == "OFF") {
    for (int& h : s.pool) release(e, h);
    s.pool_names = {};
    return;
  }
  const LoadedVoice voice = load_voice(e, name);
  // A name is looked up as a voice first, and a refusal ends here. Only when no voice exists is it
  // tried as an effect, and it is reported as SE when both miss.
  if (voice.refused) return;
  const bool is_voice = voice.handle != kNoHandle;
  int handle = is_voice ? voice.handle : load_effect(e, name);
  if (handle == kNoHandle) return report_missing(e, "SE", name);
  const bool muted =
      is_voice ? voice_muted(e, s, name)
               : voice_character_muted(e, s, name) || class_muted(e, s, SoundClass::Effect);
  if (muted) return release(e, handle);
  const auto free_slot = std::find(s.pool.begin(), s.pool.end(), kNoHandle);
  // This takes the first free slot, or slot 0 when all are taken, and releases that slot's sound
  // before reuse.
  const size_t slot = free_slot == s.pool.end() ? 0 : size_t(free_slot - s.pool.begin());
  release(e, s.pool[slot]);
  s.pool[slot] = handle;
  s.pool_names[slot] = upper(name);
  // -1 marks an effect slot, whose volume takes no per-character gain.
  s.pool_gain[slot] = is_voice ? voice_gain(e, s, name) : -1;
  e.kit.set_sound_volume(handle, is_voice
                                     ? effective_volume(e, s, SoundClass::Voice, s.pool_gain[slot])
                                     : effective_volume(e, s, SoundClass::Effect));
  e.kit.play_sound(handle, PlayMode::Once);
}

}  // namespace zefr
