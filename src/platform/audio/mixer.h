// The software mixer: every playing sound is mixed here into 16-bit stereo at a fixed rate.
// The window backend calls mix() from the audio device's thread; the headless backend calls
// it on virtual time. mix() never allocates or decodes and holds the lock only while mixing.
//
// Two kinds of voices share one handle space:
// - sounds hold their whole PCM in memory (effects, voices);
// - streams pull PCM on demand from a source (long music). service(), called on the control
//   thread, decodes ahead into each stream's ring; mix() only reads the ring.
// Every control call (add, play, volume ...) comes from one control thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/pcm.h"

namespace zefr {

using SoundId = int;  // -1 for none

// Produces up to `frames` stereo frames at Mixer::kRate into `out`; returns how many it
// wrote, 0 at the end. `rewind(frame)` seeks to a frame for looping; false if it cannot.
struct StreamSource {
  std::function<int(int16_t* out, int frames)> read;
  std::function<bool(int64_t frame)> rewind;
};

class Mixer {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;
  static constexpr int kMaxVolume = 255;
  static constexpr int kMaxAttenuation = 10000;    // hundredths of a decibel: -100 dB is silence
  static constexpr int kStreamRingFrames = kRate;  // one second decoded ahead

  Mixer();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  SoundId add_sound(Pcm pcm);
  SoundId add_stream(StreamSource source);
  void remove(SoundId id);

  // Starts (or, with from_start false, goes on from where it stopped). False for a bad id or
  // an empty sound.
  bool play(SoundId id, bool loop, bool from_start = true);
  void stop(SoundId id);  // keeps the position, so play(id, loop, false) resumes
  void pause(SoundId id);
  void resume(SoundId id);
  bool playing(SoundId id) const;      // false once a one-shot has mixed its last frame
  int64_t position(SoundId id) const;  // frames mixed since the start or the last loop
  int source_rate(SoundId id) const;   // a sound's rate before conversion; kRate for streams

  // Gain = volume / 255 x 10^(-attenuation / 2000). Both apply at once and end a fade.
  void set_volume(SoundId id, int volume);
  void set_attenuation(SoundId id, int hundredths_db);
  int volume(SoundId id) const;
  // Where a looping voice restarts, in mixer frames (0 = the beginning).
  void set_loop_start(SoundId id, int64_t frame);
  // Moves the volume to `volume` over `ms` milliseconds of mixed sound; with `stop_at_end`
  // the voice stops when the fade is done.
  void fade_to(SoundId id, int volume, int ms, bool stop_at_end = false);

  // Decodes ahead for every playing stream. Control thread only.
  void service();

  // Fills `frames` stereo frames (2 * frames samples) with the mix of what is playing and
  // advances every playing voice by that many frames.
  void mix(int16_t* out, int frames);

  // Rate factor applied by loaders to sounds loaded from now on (1 = unchanged).
  void set_load_rate_factor(double factor);
  double load_rate_factor() const { return load_rate_factor_; }

 private:
  struct Stream;
  struct Voice;
  struct StreamJob {
    Stream* stream;
    bool loop;
    int64_t loop_start;
  };
  Voice* find(SoundId id);
  const Voice* find(SoundId id) const;
  void mix_voice(Voice& v, int32_t* acc, int frames);

  mutable std::mutex lock_;
  std::vector<std::unique_ptr<Voice>> voices_;  // index = SoundId; null = free
  std::vector<StreamJob> service_list_;         // reused by service() to avoid allocating
  double load_rate_factor_ = 1.0;
};

}  // namespace zefr
