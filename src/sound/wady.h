// WADY music streams: one byte per 16-bit sample, either an absolute value (bit 7 set) or a
// step from a 128-entry delta table scaled by the stream's multiplier. Stereo bytes alternate
// left and right, each channel with its own running value.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zefr {

inline constexpr size_t kWadyHeaderSize = 48;

struct WadyHeader {
  int multiplier = 0;                // delta multiplier m
  int channels = 0;                  // 1 or 2
  uint32_t rate = 0;                 // frames per second
  uint32_t data_length = 0;          // compressed bytes after the header, as the entry really holds
  uint32_t loop_start = 0;           // bytes from the start of the data
  uint32_t loop_end = 0;             // bytes from the start of the data; always within data_length
  std::array<int16_t, 2> initial{};  // running values at the start, left (or mono) and right
};

// Entries 0-63 are steps upwards, 65-127 the same steps downwards, 64 is no step.
const std::array<int16_t, 128>& wady_delta_table();

// Reads and checks the header. A data length beyond the bytes present is cut to what is
// there; a loop end of 0 or past the data means the end; a loop start at or past the loop
// end means the beginning. False with `error` for a missing magic or unusable format.
bool read_wady_header(std::span<const uint8_t> bytes, WadyHeader& out, std::string& error);

// Decodes compressed bytes from the data offset `pos` onwards, continuing the running values
// in `values`. One sample per byte, written to `out` (out.size() >= data.size()).
struct WadyCursor {
  uint32_t pos = 0;  // byte offset into the data
  std::array<int16_t, 2> values{};
};
void wady_decode(const WadyHeader& header, std::span<const uint8_t> data, WadyCursor& cursor,
                 std::span<int16_t> out);

// A whole stream as interleaved samples at its own rate and channel count (no looping).
struct WadySamples {
  int channels = 0;
  int rate = 0;
  std::vector<int16_t> samples;
};
bool decode_wady(std::span<const uint8_t> bytes, WadySamples& out, std::string& error);

// Our encoder for the format: the nearest reachable value per sample, with an absolute byte
// whenever no delta step comes within `max_error` of the input. Loop points in frames;
// loop_end 0 means the end.
struct WadyEncodeOptions {
  int multiplier = 0;  // 0: chosen from the signal
  uint32_t loop_start_frame = 0;
  uint32_t loop_end_frame = 0;
};
bool encode_wady(std::span<const int16_t> samples, int channels, int rate,
                 const WadyEncodeOptions& options, std::vector<uint8_t>& out, std::string& error);

}  // namespace zefr
