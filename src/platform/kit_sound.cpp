// The kit's sound operations: files read through the path loader, decoded, converted to the
// mixer's layout at load and played by the mixer. A kit sound handle is the mixer's id.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/sound_decoder.h"
#include "platform/kit.h"
#include "platform/kit_state.h"

namespace zefr {
namespace {

// A sound that is there but cannot be played is not a missing sound: the player is told which
// file and why, once per file.
void tell_undecodable(std::vector<std::string>& told, std::string_view path,
                      const std::string& why) {
  if (std::find(told.begin(), told.end(), path) != told.end()) return;
  told.emplace_back(path);
  std::fprintf(stderr, "zefr: sound %.*s cannot be played: %s\n", int(path.size()), path.data(),
               why.c_str());
}

}  // namespace

Handle Kit::load_sound(std::string_view path) {
  std::vector<uint8_t> bytes;
  if (!read_path(path, bytes)) return kNoHandle;
  DecodedSound decoded;
  Pcm pcm;
  std::string error;
  if (!decode_sound(bytes, decoded, error) ||
      !to_mixer_pcm(decoded, state_->mixer->load_rate_factor(), pcm, error)) {
    tell_undecodable(state_->undecodable_sounds, path, error);
    return kNoHandle;
  }
  return state_->mixer->add_sound(std::move(pcm));
}

void Kit::free_sound(Handle sound) {
  state_->mixer->remove(sound);
}

int Kit::play_sound(Handle sound, PlayMode mode, bool from_start) {
  return state_->mixer->play(sound, mode == PlayMode::Loop, from_start) ? 0 : -1;
}

int Kit::stop_sound(Handle sound) {
  if (state_->mixer->source_rate(sound) == 0) return -1;
  state_->mixer->stop(sound);
  return 0;
}

int Kit::sound_playing(Handle sound) {
  return state_->mixer->playing(sound) ? 1 : 0;
}

void Kit::set_sound_volume(Handle sound, int volume) {
  state_->mixer->set_volume(sound, volume);
}

// `sample` counts frames of the file as it was stored, before conversion to the mixer rate.
void Kit::set_loop_start(Handle sound, int sample) {
  const int rate = state_->mixer->source_rate(sound);
  if (rate > 0) state_->mixer->set_loop_start(sound, int64_t(sample) * Mixer::kRate / rate);
}

void Kit::set_load_rate_factor(double factor) {
  state_->mixer->set_load_rate_factor(factor);
}

}  // namespace zefr
