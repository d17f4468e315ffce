#include "sound/sound.h"

#include <algorithm>
#include <cstdio>

#include "sound/channels.h"
#include "sound/volumes.h"

namespace zefr {

void update_music(Engine& e, SoundState& s);  // music.cpp

namespace {

constexpr int kVoiceDucking = 2;  // S2: loop effects at (10 - S2) / 10 while a voice plays

int32_t per_frame(int32_t amount, int ms) {
  const int frames = (ms == 0 ? 2000 : ms) / 60;
  return frames == 0 ? amount : amount / frames;
}

int loop_target(const Engine& e, const SoundState& s) {
  return effective_volume(e, s, SoundClass::Loop);
}

bool start_loop(Engine& e, SoundState& s, const std::string& name, int ch, int32_t level,
                int32_t change) {
  LoopChannel& c = s.loops[size_t(ch)];
  release(e, c.handle);
  c.handle = load_effect(e, name);
  if (c.handle == kNoHandle) {
    report_missing(e, "SE", name);
    c.name.clear();
    return false;
  }
  c.name = name;
  c.target = class_volume(e, SoundClass::Loop);
  c.level = level;
  c.change = change;
  e.kit.set_sound_volume(c.handle, loop_target(e, s) * int64_t(level) / kFullLevel);
  e.kit.play_sound(c.handle, PlayMode::Loop);
  return true;
}

void clear_loop(Engine& e, SoundState& s, int ch) {
  LoopChannel& c = s.loops[size_t(ch)];
  release(e, c.handle);
  c.level = c.change = 0;
  c.name.clear();
}

bool loops_muted(const Engine& e) {
  return all_off(e) || class_volume(e, SoundClass::Loop) == 0;
}

}  // namespace

void init_sound(Engine& e, SoundState& s) {
  s = SoundState{};
  auto all_zero = [&](int from, int to) {
    return std::all_of(e.vars.g.begin() + from, e.vars.g.begin() + to + 1,
                       [](int32_t v) { return v == 0; });
  };
  if (all_zero(90, 94))
    for (int i = 0; i < 5; ++i) e.vars.g[size_t(90 + i)] = 256;
  e.vars.s[808] = 0;
  s.available = true;  // the mixer always runs, in a window or on virtual time
}

VoiceResult play_voice(Engine& e, SoundState& s, const std::string& name) {
  if (!s.available || voice_muted(e, s, name)) return VoiceResult::NotPlayed;
  s.voice_gain = voice_gain(e, s, name);
  release(e, s.voice);
  if (name.empty()) return VoiceResult::NotPlayed;
  s.voice = load_voice(e, name);
  if (s.voice == kNoHandle) {
    report_missing(e, "CV", name);
    return VoiceResult::Missing;
  }
  s.voice_name = name;
  for (int h : s.background)
    if (h != kNoHandle) e.kit.set_sound_volume(h, 0);
  e.kit.set_sound_volume(s.voice, effective_volume(e, s, SoundClass::Voice, s.voice_gain));
  e.kit.play_sound(s.voice, PlayMode::Once);
  return VoiceResult::Played;
}

void stop_voice(Engine& e, SoundState& s) {
  release(e, s.voice);
  for (size_t i = 0; i < 2; ++i)
    if (s.background[i] != kNoHandle)
      e.kit.set_sound_volume(s.background[i],
                             effective_volume(e, s, SoundClass::Background, s.background_gain[i]));
}

bool voice_playing(Engine& e, const SoundState& s) {
  return s.voice != kNoHandle && e.kit.sound_playing(s.voice) == 1;
}

void play_effect(Engine& e, SoundState& s, const std::string& name) {
  if (!s.available || voice_character_muted(e, s, name) || e.vars.g[97] != 0 || all_off(e) ||
      class_volume(e, SoundClass::Effect) == 0)
    return;
  release(e, s.effect);
  s.effect = load_effect(e, name);
  if (s.effect == kNoHandle) return report_missing(e, "SE", name);
  e.kit.set_sound_volume(s.effect, effective_volume(e, s, SoundClass::Effect));
  e.kit.play_sound(s.effect, PlayMode::Once);
}

bool effect_playing(Engine& e, const SoundState& s) {
  return s.effect != kNoHandle && e.kit.sound_playing(s.effect) == 1;
}

void play_loop(Engine& e, SoundState& s, const std::string& name, int ch) {
  if (!s.available || ch < 0 || ch >= kLoopChannels) return;
  if (ch == 0) s.current_loop = name == "0" ? "" : name;
  if (loops_muted(e)) return;
  if (ch == 0 && s.crossfade_toggle == 1) ch = 1;
  if (name.empty() || name == "0") return clear_loop(e, s, ch);
  start_loop(e, s, name, ch, kFullLevel, 0);
}

void fade_in_loop(Engine& e, SoundState& s, const std::string& name, int ch, int ms) {
  if (!s.available || ch < 0 || ch >= kLoopChannels || loops_muted(e)) return;
  if (ch == 0) s.current_loop = name;
  if (name.empty() || name == "0") return clear_loop(e, s, ch);
  start_loop(e, s, name, ch, 0, per_frame(kFullLevel, ms));
}

void fade_out_loop(Engine& e, SoundState& s, int ch, int ms) {
  if (!s.available || ch < 0 || ch >= kLoopChannels) return;
  for (int i = 0; i < kLoopChannels; ++i) {
    if (ch != 0 && i != ch) continue;
    LoopChannel& c = s.loops[size_t(i)];
    if (c.handle == kNoHandle || e.kit.sound_playing(c.handle) != 1)
      clear_loop(e, s, i);
    else
      c.change = -std::max(per_frame(c.level, ms), 1);
  }
}

void cross_fade_loop(Engine& e, SoundState& s, const std::string& name, int ms) {
  if (!s.available || e.vars.g[98] != 0 || loops_muted(e)) return;
  s.crossfade_toggle ^= 1;
  LoopChannel& old = s.loops[size_t(1 - s.crossfade_toggle)];
  if (old.handle != kNoHandle) {
    old.level = kFullLevel;
    old.change = -per_frame(kFullLevel, ms);
  }
  start_loop(e, s, name, s.crossfade_toggle, 0, per_frame(kFullLevel, ms));
}

void stop_loop(Engine& e, SoundState& s, int ch) {
  if (!s.available) return;
  for (int i = 0; i < kLoopChannels; ++i)
    if (ch == 255 || i == ch) clear_loop(e, s, i);
  s.current_loop.clear();
  if (ch == 255) release(e, s.effect);
}

void play_background_voice(Engine& e, SoundState& s, const std::string& arg) {
  if (!s.available) return;
  for (int& h : s.background) release(e, h);
  s.background_arg = arg;
  if (arg.empty() || upper(arg) == "OFF") return;
  if (voice_muted(e, s, arg) || class_volume(e, SoundClass::Background) == 0) return;
  const size_t dot = arg.find('.');
  const std::string names[2] = {arg.substr(0, dot),
                                dot == std::string::npos ? "" : arg.substr(dot + 1)};
  for (size_t i = 0; i < 2; ++i) {
    if (names[i].empty() || voice_character_muted(e, s, names[i])) continue;
    s.background[i] = load_voice(e, names[i]);
    if (s.background[i] == kNoHandle) {
      report_missing(e, "CV", names[i]);
      continue;
    }
    s.background_gain[i] = voice_gain(e, s, names[i]);
    const int volume = s.voice != kNoHandle
                           ? 0
                           : effective_volume(e, s, SoundClass::Background, s.background_gain[i]);
    e.kit.set_sound_volume(s.background[i], volume);
    e.kit.play_sound(s.background[i], PlayMode::Loop);
  }
}

void play_pooled(Engine& e, SoundState& s, const std::string& name) {
  if (!s.available) return;
  if (upper(name) == "OFF") {
    for (int& h : s.pool) release(e, h);
    s.pool_names = {};
    return;
  }
  bool is_voice = true;
  int handle = load_voice(e, name);
  if (handle == kNoHandle) {
    is_voice = false;
    handle = load_effect(e, name);
  }
  if (handle == kNoHandle) return report_missing(e, "SE", name);
  const bool muted = is_voice
                         ? voice_muted(e, s, name)
                         : e.vars.g[97] != 0 || all_off(e) || voice_character_muted(e, s, name);
  if (muted) {
    e.kit.free_sound(handle);
    return;
  }
  const auto free_slot = std::find(s.pool.begin(), s.pool.end(), kNoHandle);
  const size_t slot = free_slot == s.pool.end() ? 0 : size_t(free_slot - s.pool.begin());
  release(e, s.pool[slot]);
  s.pool[slot] = handle;
  s.pool_names[slot] = upper(name);
  s.pool_gain[slot] = is_voice ? voice_gain(e, s, name) : -1;
  e.kit.set_sound_volume(handle, is_voice
                                     ? effective_volume(e, s, SoundClass::Voice, s.pool_gain[slot])
                                     : effective_volume(e, s, SoundClass::Effect));
  e.kit.play_sound(handle, PlayMode::Once);
}

void play_interface_sound(Engine& e, SoundState& s, int n) {
  if (!s.available || e.vars.g[98] != 0 || all_off(e) ||
      class_volume(e, SoundClass::Interface) == 0)
    return;
  s.ring_position %= kInterfaceRing;
  release(e, s.ring[size_t(s.ring_position)]);
  char name[16];
  std::snprintf(name, sizeof name, "SSE%02d", n);
  int& slot = s.ring[size_t(s.ring_position)];
  slot = load_effect(e, name);
  if (slot == kNoHandle) return report_missing(e, "SE", name);
  e.kit.set_sound_volume(slot, effective_volume(e, s, SoundClass::Interface));
  e.kit.play_sound(slot, PlayMode::Once);
  s.ring_position = (s.ring_position + 1) % kInterfaceRing;
}

void update_sound(Engine& e, SoundState& s) {
  if (!s.available) return;
  s.enabled = e.vars.g[57] != 0 || e.kit.has_focus();
  update_music(e, s);
  const bool speaking = voice_playing(e, s);
  for (size_t i = 0; i < 2; ++i)
    if (s.background[i] != kNoHandle)
      e.kit.set_sound_volume(s.background[i], s.voice != kNoHandle && speaking
                                                  ? 0
                                                  : effective_volume(e, s, SoundClass::Background,
                                                                     s.background_gain[i]));
  for (int i = 0; i < kLoopChannels; ++i) {
    LoopChannel& c = s.loops[size_t(i)];
    if (c.change != 0) {
      c.level += c.change;
      if (c.change < 0 && c.level <= 0) {
        clear_loop(e, s, i);
        if (i == 0) s.current_loop.clear();
      } else if (c.change > 0 && c.level > 0xFFFF) {
        c.level = kFullLevel;
        c.change = 0;
      }
    }
    if (c.handle == kNoHandle) continue;
    int64_t volume = loop_target(e, s);
    const int ducking = e.vars.s[kVoiceDucking];
    if (speaking && ducking != 0) volume = volume * (10 - ducking) / 10;
    e.kit.set_sound_volume(c.handle, int(std::max<int64_t>(0, volume * c.level / kFullLevel)));
  }
  if (s.voice != kNoHandle)
    e.kit.set_sound_volume(s.voice, effective_volume(e, s, SoundClass::Voice, s.voice_gain));
  if (s.effect != kNoHandle)
    e.kit.set_sound_volume(s.effect, effective_volume(e, s, SoundClass::Effect));
  for (int& h : s.pool)
    if (h != kNoHandle && e.kit.sound_playing(h) != 1) release(e, h);
}

}  // namespace zefr
