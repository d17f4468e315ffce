// The software mixer: every playing sound is mixed here into 16-bit stereo at a fixed rate.
// The window backend calls mix() from the audio device's thread; the headless backend calls
// it on virtual time. mix() never allocates or decodes.
#pragma once

#include <cstdint>

namespace zefr {

class Mixer {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  Mixer();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Fills `frames` stereo frames (2 * frames samples) with the mix of what is playing and
  // advances every playing sound by that many frames.
  void mix(int16_t* out, int frames);
};

}  // namespace zefr
