/*
 * Plays a WADY entry as a pull-based mixer stream. open_wady decides whether the stream loops and
 * sets a 32.32 step from the stream rate to Mixer::kRate. read holds each decoded source frame for
 * as many output frames as the phase allows. Mono frames are doubled into both output channels.
 */
#include "sound/wady_player.h"

#include <algorithm>

namespace zefr {
namespace {

constexpr uint64_t kOne = uint64_t(1) << 32;
constexpr int kBufferSeconds = 4;

}  // namespace

void WadyReader::restart() {
  cursor = WadyCursor{0, header.initial};
  looped_once = false;
  phase = 0;
  primed = false;
}

// Reads the next source frame; false at the end of a stream that does not loop.
static bool advance(WadyReader& r) {
  const uint32_t channels = uint32_t(r.header.channels);
  // The loop test runs before the end test. A frame that would cross loop_end restarts at
  // loop_start, with the running values carried over from the loop end.
  if (r.loops && r.cursor.pos + channels > r.header.loop_end) {
    r.cursor.pos = r.header.loop_start;
    r.looped_once = true;
  }
  if (r.cursor.pos + channels > r.header.data_length) return false;
  // The cursor stops moving here, so silence repeats for as long as the mixer reads.
  if (r.silent_after_loop && r.looped_once) {
    r.frame[0] = r.frame[1] = 0;
    return true;
  }
  int16_t samples[2];
  const auto data =
      std::span<const uint8_t>(r.bytes).subspan(kWadyHeaderSize + r.cursor.pos, channels);
  wady_decode(r.header, data, r.cursor, std::span<int16_t>(samples, channels));
  r.frame[0] = samples[0];
  r.frame[1] = channels == 2 ? samples[1] : samples[0];
  return true;
}

int WadyReader::read(int16_t* out, int frames) {
  int written = 0;
  for (; written < frames; ++written) {
    if (!primed) {
      if (!advance(*this)) break;
      primed = true;
    }
    out[2 * written] = frame[0];
    out[2 * written + 1] = frame[1];
    // With a step of 0.5, each source frame is written twice. A failed advance still counts the
    // frame already written.
    for (phase += step; phase >= kOne; phase -= kOne) {
      if (!advance(*this)) return written + 1;
    }
  }
  return written;
}

std::shared_ptr<WadyReader> open_wady(std::vector<uint8_t> bytes, bool silent_after_loop,
                                      std::string& error) {
  auto reader = std::make_shared<WadyReader>();
  if (!read_wady_header(bytes, reader->header, error)) return nullptr;
  reader->bytes = std::move(bytes);
  const uint64_t per_second = uint64_t(reader->header.channels) * reader->header.rate;
  // For example, stereo at 22050 frames per second loops only from 176400 data bytes upward.
  reader->loops = reader->header.data_length >= per_second * kBufferSeconds;
  reader->silent_after_loop = silent_after_loop;
  reader->step = (uint64_t(reader->header.rate) << 32) / uint64_t(Mixer::kRate);
  reader->restart();
  return reader;
}

StreamSource wady_source(std::shared_ptr<WadyReader> reader) {
  StreamSource source;
  source.read = [reader](int16_t* out, int frames) { return reader->read(out, frames); };
  // Only frame 0 can be sought, and seeking it restarts decoding from the initial values.
  source.rewind = [reader](int64_t frame) {
    if (frame != 0) return false;
    reader->restart();
    return true;
  };
  return source;
}

int wady_attenuation(int master, int music, int fade, bool enabled) {
  if (!enabled || master <= 0 || music <= 0) return kWadySilent;
  // Master and music at 128 give 5420 - 16384 / 12 = 4055. A fade of 500 adds half of that, giving
  // 6082, and a fade of 1000 doubles it, capped at kWadySilent.
  const int a = std::max(0, 5420 - master * music / 12);
  return std::min(kWadySilent, a + a * std::clamp(fade, 0, 1000) / 1000);
}

}  // namespace zefr
