/*
 * Converts between WADY bytes and 16-bit samples. read_wady_header checks the 48-byte header and
 * clamps its lengths: magic, multiplier at byte 5, channel count at 6, rate at 8, then data
 * length, loop end, loop start and two initial values as little-endian fields. wady_decode runs
 * each byte through step, which either sets an absolute value or adds a multiplied table delta to
 * that channel's running value. encode_wady writes the same header and searches, per sample, for
 * the byte whose decoded result lands nearest. It updates its running values with the decoder's
 * own step, so encoder and decoder stay in lockstep.
 */
#include "sound/wady.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace zefr {
namespace {

// Sample rates outside this range are rejected both when reading a header and when encoding.
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 384000;

uint16_t read_u16(std::span<const uint8_t> b, size_t at) {
  return uint16_t(b[at] | b[at + 1] << 8);
}

uint32_t read_u32(std::span<const uint8_t> b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}

void write_u16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

void write_u32(std::vector<uint8_t>& out, uint32_t v) {
  write_u16(out, uint16_t(v));
  write_u16(out, uint16_t(v >> 16));
}

std::array<int16_t, 128> build_delta_table() {
  static constexpr int16_t kSteps[64] = {
      0,   2,   4,   6,   8,   10,  12,  15,  18,  21,  24,  28,  32,  36,  40,  44,
      49,  54,  59,  64,  70,  76,  82,  88,  95,  102, 109, 116, 124, 132, 140, 148,
      160, 170, 180, 190, 200, 210, 220, 230, 240, 255, 270, 285, 300, 320, 340, 360,
      380, 400, 425, 450, 475, 500, 525, 550, 580, 610, 650, 700, 750, 800, 900, 1000};
  std::array<int16_t, 128> table{};
  // Entries 0..63 copy the steps and 65..127 are their negatives from step 1 on, so entry 64 + i
  // undoes entry i.
  for (int i = 0; i < 64; ++i) table[size_t(i)] = kSteps[i];
  for (int i = 1; i < 64; ++i) table[size_t(64 + i)] = int16_t(-kSteps[i]);
  table[64] = 0;
  return table;
}

int16_t absolute_value(uint8_t byte) {
  // The low seven bits become the top seven of the sample and bit 7 shifts out: 0x81 gives 512,
  // 0xC0 gives -32768 and 0xFF gives -512.
  return int16_t(uint16_t(unsigned(byte) << 9));
}

int16_t step(int16_t value, int multiplier, uint8_t byte) {
  if (byte & 0x80) return absolute_value(byte);
  // With multiplier 3 and table entry d, the running value grows by 3 * d. A sum past 32767 wraps
  // to the negative side.
  const int32_t next = value + multiplier * wady_delta_table()[byte];
  return int16_t(uint16_t(uint32_t(next)));  // 16-bit wrap, as the format does
}

}  // namespace

const std::array<int16_t, 128>& wady_delta_table() {
  static const std::array<int16_t, 128> table = build_delta_table();
  return table;
}

bool read_wady_header(std::span<const uint8_t> bytes, WadyHeader& out, std::string& error) {
  if (bytes.size() < kWadyHeaderSize || bytes[0] != 'W' || bytes[1] != 'A' || bytes[2] != 'D' ||
      bytes[3] != 'Y') {
    error = "not a WADY stream";
    return false;
  }
  WadyHeader h;
  h.multiplier = bytes[5];
  h.channels = read_u16(bytes, 6);
  h.rate = read_u32(bytes, 8);
  if (h.channels != 1 && h.channels != 2) {
    error = "WADY stream with " + std::to_string(h.channels) + " channels";
    return false;
  }
  if (h.rate < kMinRate || h.rate > kMaxRate) {
    error = "WADY stream with a sample rate of " + std::to_string(h.rate);
    return false;
  }
  const uint64_t present = bytes.size() - kWadyHeaderSize;
  // For example, a length field of 1000 with only 600 bytes after the header gives 600, and a loop
  // end of 800 is then pulled back to 600.
  h.data_length = uint32_t(std::min<uint64_t>(read_u32(bytes, 12), present));
  h.loop_end = read_u32(bytes, 16);
  if (h.loop_end == 0 || h.loop_end > h.data_length) h.loop_end = h.data_length;
  h.loop_start = read_u32(bytes, 20);
  if (h.loop_start >= h.loop_end) h.loop_start = 0;
  h.initial = {int16_t(read_u16(bytes, 24)), int16_t(read_u16(bytes, 26))};
  out = h;
  return true;
}

void wady_decode(const WadyHeader& header, std::span<const uint8_t> data, WadyCursor& cursor,
                 std::span<int16_t> out) {
  const size_t n = std::min(data.size(), out.size());
  const unsigned channels = header.channels == 2 ? 2u : 1u;
  for (size_t i = 0; i < n; ++i) {
    // The channel comes from the absolute data position. A stereo cursor must therefore resume on
    // the byte after the last one decoded, or left and right swap.
    int16_t& v = cursor.values[(cursor.pos + i) % channels];
    v = step(v, header.multiplier, data[i]);
    out[i] = v;
  }
  cursor.pos += uint32_t(n);
}

bool decode_wady(std::span<const uint8_t> bytes, WadySamples& out, std::string& error) {
  WadyHeader header;
  if (!read_wady_header(bytes, header, error)) return false;
  const auto data = bytes.subspan(kWadyHeaderSize, header.data_length);
  // A trailing odd byte of a stereo stream is half a frame: dropped.
  const size_t whole = data.size() - data.size() % size_t(header.channels);
  out.channels = header.channels;
  out.rate = int(header.rate);
  out.samples.assign(whole, 0);
  WadyCursor cursor{0, header.initial};
  wady_decode(header, data.first(whole), cursor, out.samples);
  return true;
}

namespace {

// The byte that brings `value` closest to `target`: the best delta step, or an absolute
// value when that is closer. Steps that would wrap are never chosen.
uint8_t nearest_byte(int16_t value, int16_t target, int multiplier) {
  const auto& table = wady_delta_table();
  // The first candidate is the absolute byte taken from the target's top seven bits, which rounds
  // down.
  uint8_t best = 0x80 | uint8_t((target >> 9) & 0x7F);
  int best_error = std::abs(int(absolute_value(best)) - target);
  // The cap at 63 keeps the rounded value positive. Target 800 rounds down to 512 (error 288) but
  // up to 1024 (error 224), so the rounded-up byte wins.
  const int rounded = std::min((int(target) + 256) >> 9, 63);  // the absolute above, if any
  const uint8_t above = 0x80 | uint8_t(rounded & 0x7F);
  if (std::abs(int(absolute_value(above)) - target) < best_error) {
    best = above;
    best_error = std::abs(int(absolute_value(above)) - target);
  }
  for (int b = 0; b < 128; ++b) {
    const int next = value + multiplier * table[size_t(b)];
    if (next < std::numeric_limits<int16_t>::min() || next > std::numeric_limits<int16_t>::max())
      continue;
    const int err = std::abs(next - target);
    // Ties go to the delta byte, and among deltas to the later index.
    if (err <= best_error) {
      best = uint8_t(b);
      best_error = err;
    }
  }
  return best;
}

int choose_multiplier(std::span<const int16_t> samples, int channels) {
  int widest = 0;
  for (size_t i = size_t(channels); i < samples.size(); ++i)
    widest = std::max(widest, std::abs(samples[i] - samples[i - size_t(channels)]));
  // This is the widest same-channel jump divided by 1000, rounded up: a widest jump of 2500 gives
  // (2500 + 999) / 1000 = 3.
  return std::clamp((widest + 999) / 1000, 1, 255);
}

}  // namespace

bool encode_wady(std::span<const int16_t> samples, int channels, int rate,
                 const WadyEncodeOptions& options, std::vector<uint8_t>& out, std::string& error) {
  if (channels != 1 && channels != 2) {
    error = "WADY holds mono or stereo only";
    return false;
  }
  if (rate < kMinRate || rate > kMaxRate) {
    error = "sample rate " + std::to_string(rate) + " out of range";
    return false;
  }
  const uint64_t frames = samples.size() / size_t(channels);
  // This keeps the data length field plus the header within 32 bits.
  if (samples.size() > std::numeric_limits<uint32_t>::max() - kWadyHeaderSize) {
    error = "sound too long for a WADY stream";
    return false;
  }
  const uint64_t loop_end = options.loop_end_frame == 0 ? frames : options.loop_end_frame;
  if (loop_end > frames || options.loop_start_frame >= loop_end) {
    error = "loop points outside the sound";
    return false;
  }
  const int multiplier = options.multiplier > 0 ? std::min(options.multiplier, 255)
                                                : choose_multiplier(samples, channels);

  out.clear();
  out.reserve(kWadyHeaderSize + samples.size());
  out.insert(out.end(), {'W', 'A', 'D', 'Y', 0, uint8_t(multiplier)});
  write_u16(out, uint16_t(channels));
  write_u32(out, uint32_t(rate));
  write_u32(out, uint32_t(samples.size()));
  // Loop points are stored in bytes, frames times channels, so a stereo loop_start_frame of 10 is
  // written as 20. A default loop end is written as 0, which read_wady_header treats as the data
  // end.
  write_u32(out, options.loop_end_frame == 0 ? 0 : uint32_t(loop_end * uint64_t(channels)));
  write_u32(out, uint32_t(options.loop_start_frame * uint64_t(channels)));
  write_u16(out, 0);
  write_u16(out, 0);
  // The unused header bytes after the initial values are padded with zeros up to 48.
  out.resize(kWadyHeaderSize, 0);

  // The running values start at zero, matching the zero initial values written above.
  std::array<int16_t, 2> values{};
  for (size_t i = 0; i < samples.size(); ++i) {
    int16_t& v = values[i % size_t(channels)];
    const uint8_t byte = nearest_byte(v, samples[i], multiplier);
    v = step(v, multiplier, byte);
    out.push_back(byte);
  }
  return true;
}

}  // namespace zefr
