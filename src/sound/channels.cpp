#include "sound/channels.h"

#include "sound/volumes.h"

namespace zefr {

void report_missing(Engine& e, const char* kind, const std::string& name) {
  e.diagnostics.report(DiagnosticKind::kRuntime, "", 0,
                       std::string(kind) + ": " + name + " \x82\xaa\x82\xc8\x82\xa2");
}

int load_voice(Engine& e, const std::string& name) {
  const int rate = e.vars.g[43];
  e.kit.set_load_rate_factor(rate != 0 ? (255.0 - rate / 2) / 255.0 : 1.0);
  int handle = kNoHandle;
  for (int i = kKitVolumes - 1; i >= 0 && handle == kNoHandle; --i) {
    const KitVolume& volume = e.archives.voice[size_t(i)];
    if (volume.present) handle = e.kit.load_sound(volume.prefix + name + ".ogg");
  }
  e.kit.set_load_rate_factor(1.0);
  return handle;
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

}  // namespace zefr
