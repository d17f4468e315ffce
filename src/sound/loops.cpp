// The eight looping effect channels: play, fade in, fade out, cross-fade between channels 0
// and 1, stop, and the per-frame step of their levels (16.16, 0x10000 = full).
#include <algorithm>

#include "sound/channels.h"
#include "sound/sound.h"
#include "sound/sound_internal.h"
#include "sound/volumes.h"

namespace zefr {
namespace {

constexpr int kVoiceDucking = 2;      // S2: loops at (10 - S2) / 10 while a voice plays
constexpr int kCrossFadeSwitch = 98;  // G98 also keeps cross-fades from starting
constexpr int kDefaultFadeMs = 2000;
constexpr int kMsPerFadeStep = 60;

// The per-frame change that covers `amount` in `ms`; a fade shorter than one step is done at
// once.
int32_t per_frame(int32_t amount, int ms) {
  const int steps = (ms == 0 ? kDefaultFadeMs : ms) / kMsPerFadeStep;
  return steps == 0 ? amount : amount / steps;
}

bool in_configuration(const Engine& e) {
  return e.modes.overlay == kOverlayConfig;
}

bool is_none(const std::string& name) {
  return name.empty() || name == "0";
}

int loop_volume(const Engine& e, const SoundState& s, const LoopChannel& c, bool speaking) {
  int64_t volume = effective_volume(e, s, SoundClass::Loop);
  const int ducking = e.vars.s[kVoiceDucking];
  if (speaking && ducking != 0) volume = volume * (10 - ducking) / 10;
  return int(std::clamp<int64_t>(volume * c.level / kFullLevel, 0, 255));
}

void clear_channel(Engine& e, SoundState& s, int ch) {
  LoopChannel& c = s.loops[size_t(ch)];
  fade_and_release(e, s, c.handle);
  c.level = c.change = 0;
  c.name.clear();
}

void start_channel(Engine& e, SoundState& s, const std::string& name, int ch, int32_t level,
                   int32_t change) {
  LoopChannel& c = s.loops[size_t(ch)];
  fade_and_release(e, s, c.handle);
  c.handle = load_effect(e, name);
  if (c.handle == kNoHandle) {
    report_missing(e, "SE", name);
    c.level = c.change = 0;
    c.name.clear();
    return;
  }
  c.name = name;
  c.target = class_volume(e, s, SoundClass::Loop);
  c.level = level;
  c.change = change;
  e.kit.set_sound_volume(c.handle, loop_volume(e, s, c, voice_playing(e, s)));
  e.kit.play_sound(c.handle, in_configuration(e) ? PlayMode::Once : PlayMode::Loop);
}

// Play and fade-in: channel 0 names the current loop (not while the configuration screen
// tries sounds), and while the cross-fade holds channel 1 the request goes there.
void open_channel(Engine& e, SoundState& s, const std::string& name, int ch, int32_t level,
                  int32_t change) {
  if (!s.available || ch < 0 || ch >= kLoopChannels) return;
  if (ch == 0 && !in_configuration(e)) s.current_loop = is_none(name) ? "" : name;
  if (class_muted(e, s, SoundClass::Loop)) return;
  if (ch == 0 && s.crossfade_toggle == 1) ch = 1;
  if (is_none(name)) return clear_channel(e, s, ch);
  start_channel(e, s, name, ch, level, change);
}

bool cross_fade_muted(const Engine& e, const SoundState& s) {
  return class_muted(e, s, SoundClass::Loop) ||
         (!table_layout(e) && e.vars.g[kCrossFadeSwitch] != 0);
}

}  // namespace

void play_loop(Engine& e, SoundState& s, const std::string& name, int ch) {
  open_channel(e, s, name, ch, kFullLevel, 0);
}

void fade_in_loop(Engine& e, SoundState& s, const std::string& name, int ch, int ms) {
  open_channel(e, s, name, ch, 0, per_frame(kFullLevel, ms));
}

void fade_out_loop(Engine& e, SoundState& s, int ch, int ms) {
  if (!s.available || ch < 0 || ch >= kLoopChannels) return;
  for (int i = 0; i < kLoopChannels; ++i) {
    if (ch != 0 && i != ch) continue;
    LoopChannel& c = s.loops[size_t(i)];
    if (c.handle == kNoHandle || e.kit.sound_playing(c.handle) != 1) {
      release(e, c.handle);
      c.level = c.change = 0;
      c.name.clear();
    } else {
      // A level already at 0 still takes one step, so that the channel is freed.
      c.change = -std::max(per_frame(c.level, ms), 1);
    }
  }
}

void cross_fade_loop(Engine& e, SoundState& s, const std::string& name, int ms) {
  if (!s.available || cross_fade_muted(e, s)) return;
  s.crossfade_toggle ^= 1;
  LoopChannel& old = s.loops[size_t(1 - s.crossfade_toggle)];
  old.level = kFullLevel;
  old.change = -per_frame(kFullLevel, ms);
  start_channel(e, s, name, s.crossfade_toggle, 0, per_frame(kFullLevel, ms));
}

void stop_loop(Engine& e, SoundState& s, int ch) {
  if (!s.available) return;
  for (int i = 0; i < kLoopChannels; ++i)
    if (ch == 255 || i == ch) clear_channel(e, s, i);
  s.current_loop.clear();
  if (ch == 255) fade_out_effect(e, s);
}

void clear_all_loops(Engine& e, SoundState& s) {
  for (LoopChannel& c : s.loops) {
    release(e, c.handle);
    c.level = c.change = 0;
    c.name.clear();
  }
  s.current_loop.clear();
}

void step_loop_levels(Engine& e, SoundState& s) {
  for (int i = 0; i < kLoopChannels; ++i) {
    LoopChannel& c = s.loops[size_t(i)];
    if (c.change == 0) continue;
    c.level += c.change;
    if (c.change < 0 && c.level <= 0) {
      release(e, c.handle);
      c.level = c.change = 0;
      c.name.clear();
      if (i == 0) s.current_loop.clear();
    } else if (c.change > 0 && c.level > 0xFFFF) {
      c.level = kFullLevel;
      c.change = 0;
    }
  }
}

void apply_loop_volumes(Engine& e, SoundState& s, bool speaking) {
  for (const LoopChannel& c : s.loops)
    if (c.handle != kNoHandle) e.kit.set_sound_volume(c.handle, loop_volume(e, s, c, speaking));
}

}  // namespace zefr
