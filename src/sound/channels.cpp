/*
 * Finds voices and effects in the numbered archive locations and frees kit sounds. load_voice and
 * load_effect try the locations from the highest index down and keep the first sound the kit
 * loads. release stops and frees a handle at once, while fade_and_release hands a playing sound to
 * SoundState::fading, where free_faded collects it once it has gone quiet and release_fading frees
 * whatever is left.
 */
#include "sound/channels.h"

#include <algorithm>

#include "platform/audio/mixer.h"
#include "sound/volumes.h"

namespace zefr {
namespace {

constexpr int kVoiceRate = 43;        // G43: slower voices, 0 = as recorded
constexpr int kHVoiceRate = 44;       // G44: replaces G43 for voices whose name starts with H
constexpr int kSkipLocationOne = 59;  // G59: voices of location 1 stay silent
constexpr int kStopFadeMs = 33;

// Speed factor for a voice load, from G43, or from G44 when it is positive and the name starts
// with H or h. The rate is halved as an integer: rate 100 gives (255 - 50) / 255, about 0.80, and
// rate 0 gives 1.0.
double rate_factor(const Engine& e, const std::string& name) {
  int rate = e.vars.g[kVoiceRate];
  const int h_rate = e.vars.g[kHVoiceRate];
  if (h_rate > 0 && !name.empty() && (name[0] == 'H' || name[0] == 'h')) rate = h_rate;
  return rate != 0 ? (255.0 - rate / 2) / 255.0 : 1.0;
}

}  // namespace

void report_missing(Engine& e, const char* kind, const std::string& name) {
  e.diagnostics.report(DiagnosticKind::kRuntime, "", 0,
                       std::string(kind) + ": " + name + " \x82\xaa\x82\xc8\x82\xa2");
}

LoadedVoice load_voice(Engine& e, const std::string& name) {
  LoadedVoice loaded;
  // The factor holds only for these loads and is put back to 1.0 below, so later loads play at
  // their recorded speed.
  e.kit.set_load_rate_factor(rate_factor(e, name));
  for (int i = kKitVolumes - 1; i >= 0; --i) {
    const KitVolume& volume = e.archives.voice[size_t(i)];
    if (!volume.present) continue;
    loaded.handle = e.kit.load_sound(volume.prefix + name + ".ogg");
    if (loaded.handle == kNoHandle) continue;
    // A voice found in location 1 is freed while G59 is set, and no lower location is tried.
    if (i == 1 && e.vars.g[kSkipLocationOne] != 0) {
      release(e, loaded.handle);
      loaded.refused = true;
    }
    break;
  }
  e.kit.set_load_rate_factor(1.0);
  return loaded;
}

int load_effect(Engine& e, const std::string& name) {
  const bool mp3 = upper(name).find(".MP3") != std::string::npos;
  for (int i = 2; i >= 0; --i) {
    const KitVolume& volume = e.archives.sound_effect[size_t(i)];
    const int handle = e.kit.load_sound(volume.prefix + name + (mp3 ? "" : ".ogg"));
    if (handle != kNoHandle) return handle;
  }
  return kNoHandle;
}

void release(Engine& e, int& handle) {
  if (handle == kNoHandle) return;
  e.kit.stop_sound(handle);
  e.kit.free_sound(handle);
  handle = kNoHandle;
}

void fade_and_release(Engine& e, SoundState& s, int& handle) {
  if (handle == kNoHandle) return;
  if (e.kit.sound_playing(handle) == 1) {
    e.kit.mixer().fade_to(handle, 0, kStopFadeMs, true);
    s.fading.push_back(handle);
    handle = kNoHandle;
  } else {
    release(e, handle);
  }
}

void free_faded(Engine& e, SoundState& s) {
  std::erase_if(s.fading, [&](int handle) {
    if (e.kit.sound_playing(handle) == 1) return false;
    release(e, handle);
    return true;
  });
}

void release_fading(Engine& e, SoundState& s) {
  for (int& handle : s.fading) release(e, handle);
  s.fading.clear();
}

}  // namespace zefr
