// The run-length stage, both ways: literal tokens and runs of a 1- to 4-byte unit.
#include <algorithm>
#include <cstring>

#include "archive/picture_format.h"

namespace zefr::picture {

void repeat_backwards(uint8_t* dst, size_t period, size_t length) {
  // Copies one period, then doubles the copied span, which stays a whole number of periods.
  std::memcpy(dst, dst - period, period);
  size_t done = period;
  while (done < length) {
    const size_t n = std::min(done, length - done);
    std::memcpy(dst + done, dst, n);
    done += n;
  }
}

bool run_length_fills(std::span<const uint8_t> in, size_t out_size) {
  size_t ip = 0, op = 0;
  while (op < out_size) {
    if (ip >= in.size()) return false;
    const unsigned t = in[ip++];
    if (t < 0x80) {
      const size_t n = std::min<size_t>(t + 1, out_size - op);
      if (n > in.size() - ip) return false;
      ip += t + 1;
      op += n;
      continue;
    }
    if (ip >= in.size()) return false;
    const size_t unit = ((t >> 5) & 3) + 1;
    const size_t count = ((t & 0x1F) << 8) + in[ip++] + 1;
    if (in.size() - ip < unit) return false;
    ip += unit;
    op += std::min(count, (out_size - op) / unit) * unit;
  }
  return true;
}

const char* run_length_decode(std::span<const uint8_t> in, std::span<uint8_t> out,
                              DeltaFollower& delta) {
  const size_t in_size = in.size(), out_size = out.size();
  size_t ip = 0, op = 0;
  while (op < out_size) {
    delta.settled(op);
    if (ip >= in_size) return kStreamEnds;
    const unsigned t = in[ip++];
    if (t < 0x80) {
      const size_t n = std::min<size_t>(t + 1, out_size - op);
      if (n > in_size - ip) return kStreamEnds;
      std::memcpy(&out[op], &in[ip], n);
      ip += t + 1;
      op += n;
      continue;
    }
    if (ip >= in_size) return kStreamEnds;
    const size_t unit = ((t >> 5) & 3) + 1;
    size_t count = ((t & 0x1F) << 8) + in[ip++] + 1;
    if (in_size - ip < unit) return kStreamEnds;
    const uint8_t* value = &in[ip];
    ip += unit;
    // A run that would pass the end is cut to the whole units that fit.
    count = std::min(count, (out_size - op) / unit);
    if (count == 0) continue;
    // A run of zero differences needs no arithmetic from the delta stage.
    const bool zero = std::all_of(value, value + unit, [](uint8_t v) { return v == 0; });
    if (zero && delta.repeat_pixel_before(op, count * unit)) {
      op += count * unit;
      continue;
    }
    std::memcpy(&out[op], value, unit);
    if (count > 1) repeat_backwards(&out[op + unit], unit, (count - 1) * unit);
    op += count * unit;
  }
  return nullptr;
}

namespace {

// Tokens for `in` of literal bytes, at most 128 to a token.
void put_literals(std::vector<uint8_t>& out, const uint8_t* in, size_t n) {
  while (n > 0) {
    const size_t len = std::min<size_t>(n, kRunLiteralMax);
    out.push_back(uint8_t(len - 1));
    out.insert(out.end(), in, in + len);
    in += len;
    n -= len;
  }
}

struct Run {
  size_t unit = 0, count = 0;
  // Bytes saved against leaving them as literals (a run also splits the literal token).
  ptrdiff_t gain() const { return ptrdiff_t(unit * count) - ptrdiff_t(2 + unit) - 1; }
};

// The best repeat of a 1- to 4-byte unit that starts at `at`.
Run longest_run(std::span<const uint8_t> in, size_t at) {
  Run best;
  for (size_t unit = 1; unit <= 4; ++unit) {
    const uint8_t* value = &in[at];
    size_t count = 1;
    while (count < size_t(kRunCountMax) && at + (count + 1) * unit <= in.size() &&
           std::memcmp(value + count * unit, value, unit) == 0)
      ++count;
    const Run run{unit, count};
    if (count > 1 && run.gain() > best.gain()) best = run;
  }
  return best;
}

}  // namespace

std::vector<uint8_t> run_length_encode(std::span<const uint8_t> in) {
  std::vector<uint8_t> out;
  out.reserve(in.size() / 4 + 16);
  size_t pos = 0, literal_start = 0;
  while (pos < in.size()) {
    const Run run = longest_run(in, pos);
    if (run.count < 2 || run.gain() <= 0) {
      ++pos;
      continue;
    }
    put_literals(out, &in[literal_start], pos - literal_start);
    const size_t code = run.count - 1;
    out.push_back(uint8_t(0x80 | (run.unit - 1) << 5 | code >> 8));
    out.push_back(uint8_t(code & 0xFF));
    out.insert(out.end(), &in[pos], &in[pos] + run.unit);
    pos += run.unit * run.count;
    literal_start = pos;
  }
  put_literals(out, in.data() + literal_start, pos - literal_start);
  return out;
}

}  // namespace zefr::picture
