/*
 * Turns the player's global variables into kit volumes and start decisions for each sound class.
 * table_layout picks the scheme: in the table layout each class reads the slot named in s.slots
 * and that slot's bit in G81, while the old layout reads fixed variables per class through
 * old_rule. effective_volume combines the class volume, a per-sound gain and the capped master
 * volume. voice_gain and voice_character_muted match a sound's name against the voice table's
 * keys.
 */
#include "sound/volumes.h"

#include <algorithm>

namespace zefr {
namespace {

constexpr int kAllOff = 53;       // G53: every sound off
constexpr int kMusicOff = 95;     // G95: the player's music switch
constexpr int kSlotVolumes = 71;  // G71..G80 in the table layout
constexpr int kSlotMutes = 81;    // G81: one mute bit per slot
constexpr int kCharacterMutes = 45;
constexpr int kCharacterVolumes = 10;  // G10..G41
constexpr int kNoSwitch = -1;

int g(const Engine& e, int n) {
  return e.vars.g[size_t(n)];
}

// Loop effects and interface sounds trade volumes G93 and G94 when the sound switch is set.
bool split_volumes(const Engine& e) {
  return e.params.sound_switch != 0;
}

// How each class reads the old layout: its volume, its own off switch, and whether a volume
// of 0 keeps it from starting (voices and music still start, silently).
struct OldLayoutRule {
  int volume;
  int split_volume;
  int off_switch;
  bool zero_mutes;
};

// Example for the old layout: Loop reads G94, or G93 with the sound switch set, has no off switch,
// and stays silent at volume 0. Music, Voice and Background share the off switch G96.
OldLayoutRule old_rule(SoundClass c) {
  switch (c) {
    case SoundClass::Music:
      return {91, 91, 96, false};
    case SoundClass::Voice:
      return {92, 92, 96, false};
    case SoundClass::Effect:
      return {93, 93, 97, true};
    case SoundClass::Loop:
      return {94, 93, kNoSwitch, true};
    case SoundClass::Interface:
      return {93, 94, 98, true};
    case SoundClass::Background:
      return {94, 94, 96, true};
  }
  return {};
}

int slot_of(const SoundState& s, SoundClass c) {
  switch (c) {
    case SoundClass::Music:
      return s.slots.music;
    case SoundClass::Voice:
      return s.slots.voice;
    case SoundClass::Effect:
      return s.slots.effect;
    case SoundClass::Loop:
      return s.slots.loop;
    case SoundClass::Interface:
      return s.slots.interface;
    case SoundClass::Background:
      return s.slots.background;
  }
  return 0;
}

int slot_volume(const Engine& e, int slot) {
  // Slot 3 reads G74. A slot outside 0..kVolumeSlots-1 gives volume 0.
  return slot >= 0 && slot < kVolumeSlots ? g(e, kSlotVolumes + slot) : 0;
}

bool slot_muted(const Engine& e, int slot) {
  // Slot 2 is muted when bit 2 (value 4) of G81 is set. Out-of-range slots are never muted.
  return slot >= 0 && slot < kVolumeSlots && (uint32_t(g(e, kSlotMutes)) >> slot & 1) != 0;
}

}  // namespace

std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return text;
}

bool table_layout(const Engine& e) {
  return e.params.sound_layout != 0;
}

int master_volume(const Engine& e, const SoundState& s) {
  const int master = table_layout(e) ? slot_volume(e, s.slots.master) : g(e, 90);
  // A negative master_limit means no cap: master 200 with limit 128 gives 128.
  return s.master_limit >= 0 ? std::min(master, s.master_limit) : master;
}

int class_volume(const Engine& e, const SoundState& s, SoundClass c) {
  if (table_layout(e)) return slot_volume(e, slot_of(s, c));
  const OldLayoutRule rule = old_rule(c);
  return g(e, split_volumes(e) ? rule.split_volume : rule.volume);
}

int effective_volume(const Engine& e, const SoundState& s, SoundClass c, int gain) {
  if (!s.enabled || e.modes.overlay == kOverlayPanic) return 0;
  // The division follows each factor, in 64 bits: class 200, gain 256 and master 128 give 200 *
  // 256 / 256 = 200, then 200 * 128 / 256 = 100.
  const int64_t v = int64_t(class_volume(e, s, c)) * gain / 256 * master_volume(e, s) / 256;
  return int(std::clamp<int64_t>(v, 0, 255));
}

bool all_off(const Engine& e, const SoundState& s) {
  return table_layout(e) ? slot_muted(e, s.slots.master) : g(e, kAllOff) != 0;
}

bool music_off(const Engine& e, const SoundState& s) {
  if (table_layout(e)) return class_muted(e, s, SoundClass::Music);
  return all_off(e, s) || g(e, kMusicOff) != 0;
}

bool class_muted(const Engine& e, const SoundState& s, SoundClass c) {
  if (all_off(e, s)) return true;
  // In the table layout a volume of 0 keeps every class from starting, music and voices included,
  // unlike the old layout's zero_mutes.
  if (table_layout(e)) return slot_muted(e, slot_of(s, c)) || class_volume(e, s, c) == 0;
  const OldLayoutRule rule = old_rule(c);
  if (rule.off_switch != kNoSwitch && g(e, rule.off_switch) != 0) return true;
  return rule.zero_mutes && class_volume(e, s, c) == 0;
}

int voice_gain(const Engine& e, const SoundState& s, const std::string& name) {
  const std::string key = upper(name);
  const VoiceTable& t = s.voice_table;
  // Prefix keys are searched for anywhere in the name, in order, stopping at the first empty key.
  // The first hit scales its gain by the character volume G(10+k) over 255.
  for (size_t k = 0; k < t.prefix_keys.size() && !t.prefix_keys[k].empty(); ++k)
    if (key.find(t.prefix_keys[k]) != std::string::npos)
      return t.prefix_gain[k] * g(e, kCharacterVolumes + int(k)) / 255;
  for (size_t i = 0; i < t.character_keys.size(); ++i) {
    if (t.character_keys[i].empty() || key.find(t.character_keys[i]) == std::string::npos) continue;
    // shares_with holds a filter index + 1, so 0 means none: filter 2 with shares_with 5 reads G14
    // instead of G12. This raw character volume is returned as the gain.
    const int shared = t.shares_with[i] - 1;
    return g(e, kCharacterVolumes + (shared >= 0 && shared < 32 ? shared : int(i)));
  }
  // With no matching key the gain is 256, which leaves the class volume unscaled in
  // effective_volume.
  return 256;
}

bool voice_character_muted(const Engine& e, const SoundState& s, const std::string& name) {
  const std::string key = upper(name);
  const auto bits = uint32_t(g(e, kCharacterMutes));
  for (size_t i = 0; i < s.voice_table.character_keys.size(); ++i) {
    const std::string& ck = s.voice_table.character_keys[i];
    // Filter i counts only while bit i of G45 is set.
    if (!(bits >> i & 1) || ck.empty()) continue;
    if (s.voice_table.prefix_matching ? key.starts_with(ck) : key.find(ck) != std::string::npos)
      return true;
  }
  return false;
}

bool voice_muted(const Engine& e, const SoundState& s, const std::string& name) {
  return voice_character_muted(e, s, name) || class_muted(e, s, SoundClass::Voice);
}

}  // namespace zefr
