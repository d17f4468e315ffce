#include "sound/volumes.h"

#include <algorithm>

namespace zefr {
namespace {

int g(const Engine& e, int n) {
  return e.vars.g[size_t(n)];
}

bool split_volumes(const Engine& e) {
  return e.params.sound_switch != 0;
}

}  // namespace

std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return text;
}

int master_volume(const Engine& e) {
  return g(e, 90);
}

int class_volume(const Engine& e, SoundClass c) {
  switch (c) {
    case SoundClass::Music:
      return g(e, 91);
    case SoundClass::Voice:
      return g(e, 92);
    case SoundClass::Effect:
      return g(e, 93);
    case SoundClass::Loop:
      return g(e, split_volumes(e) ? 93 : 94);
    case SoundClass::Interface:
      return g(e, split_volumes(e) ? 94 : 93);
    case SoundClass::Background:
      return g(e, 94);
  }
  return 0;
}

int effective_volume(const Engine& e, const SoundState& s, SoundClass c, int gain) {
  if (!s.enabled) return 0;
  const int64_t v = int64_t(class_volume(e, c)) * gain / 256 * master_volume(e) / 256;
  return int(std::clamp<int64_t>(v, 0, 255));
}

int voice_gain(const Engine& e, const SoundState& s, const std::string& name) {
  const std::string key = upper(name);
  const VoiceTable& t = s.voice_table;
  for (size_t k = 0; k < t.prefix_keys.size() && !t.prefix_keys[k].empty(); ++k)
    if (key.find(t.prefix_keys[k]) != std::string::npos)
      return t.prefix_gain[k] * g(e, 10 + int(k)) / 255;
  for (size_t i = 0; i < t.character_keys.size(); ++i) {
    if (t.character_keys[i].empty() || key.find(t.character_keys[i]) == std::string::npos) continue;
    const int shared = t.shares_with[i] - 1;
    return g(e, 10 + (shared >= 0 && shared < 32 ? shared : int(i)));
  }
  return 256;
}

bool voice_character_muted(const Engine& e, const SoundState& s, const std::string& name) {
  const std::string key = upper(name);
  const auto bits = uint32_t(g(e, 45));
  for (size_t i = 0; i < s.voice_table.character_keys.size(); ++i) {
    const std::string& ck = s.voice_table.character_keys[i];
    if (!(bits >> i & 1) || ck.empty()) continue;
    if (s.voice_table.prefix_matching ? key.starts_with(ck) : key.find(ck) != std::string::npos)
      return true;
  }
  return false;
}

bool voice_muted(const Engine& e, const SoundState& s, const std::string& name) {
  return voice_character_muted(e, s, name) || g(e, 96) != 0 || g(e, 53) != 0;
}

bool all_off(const Engine& e) {
  return g(e, 53) != 0;
}

}  // namespace zefr
