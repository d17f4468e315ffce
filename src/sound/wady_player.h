// The streaming side of WADY music: a reader that decodes on demand, follows the loop points
// and converts to the mixer's stereo rate, and the attenuation the music settings give it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/mixer.h"
#include "sound/wady.h"

namespace zefr {

struct WadyReader {
  std::vector<uint8_t> bytes;  // the whole entry, header included
  WadyHeader header;
  WadyCursor cursor;
  bool loops = true;               // false for streams under four seconds: played once
  bool silent_after_loop = false;  // once the stream has looped, only silence follows
  bool looped_once = false;
  uint64_t phase = 0;  // position between source frames, 32.32
  uint64_t step = 0;   // source frames per output frame, 32.32
  int16_t frame[2] = {0, 0};
  bool primed = false;

  // Output frames (stereo, Mixer::kRate) into `out`; fewer than asked at the end.
  int read(int16_t* out, int frames);
  void restart();
};

// Parses the entry and prepares a reader; null with `error` when the entry is unusable.
std::shared_ptr<WadyReader> open_wady(std::vector<uint8_t> bytes, bool silent_after_loop,
                                      std::string& error);

// The mixer source that pulls from `reader`.
StreamSource wady_source(std::shared_ptr<WadyReader> reader);

// Attenuation in hundredths of a decibel for the music settings (0..256 each) and a fade
// value (0 = none, up to 1000); kWadySilent when either setting is 0 or sound is off.
inline constexpr int kWadySilent = 9999;
int wady_attenuation(int master, int music, int fade, bool enabled);

}  // namespace zefr
