// The LZ stage of our picture encoder: greedy parsing with one step of lazy matching over a
// hash-chain match finder whose chains are walked to a bounded depth.
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "archive/picture_format.h"

namespace zefr::picture {
namespace {

constexpr size_t kWindow = kLongMatchMaxDistance;  // a power of two
constexpr int kHashBits = 16;
constexpr int kMaxChain = 24;        // candidates tried per position
constexpr size_t kGoodEnough = 258;  // stop searching once a match is this long
constexpr size_t kInsertAll = 64;    // longer matches insert only their last positions
constexpr size_t kNoPosition = ~size_t(0);

// Packs tokens into groups of eight behind a flag byte, the first token in the top bit.
class TokenWriter {
 public:
  explicit TokenWriter(std::vector<uint8_t>& out) : out_(out) {}

  void literals(const uint8_t* bytes, size_t n) {
    if (n < size_t(kLiteralRunMin)) {
      for (size_t i = 0; i < n; ++i) {
        begin(false);
        out_.push_back(bytes[i]);
      }
      return;
    }
    // Runs of 9 to 40 bytes; splitting evenly keeps every run at 9 or more.
    const size_t runs = (n + kLiteralRunMax - 1) / kLiteralRunMax;
    for (size_t r = 0; r < runs; ++r) {
      const size_t len = n / runs + (r < n % runs ? 1 : 0);
      begin(true);
      out_.push_back(uint8_t((len - kLiteralRunMin) << 2 | 3));
      out_.insert(out_.end(), bytes, bytes + len);
      bytes += len;
    }
  }

  // A match the finder accepted: length >= min_match_length(distance).
  void match(size_t distance, size_t length) {
    const size_t d = distance - 1;
    while (length > 0) {
      begin(true);
      if (distance <= size_t(kShortMatchMaxDistance) && length <= size_t(kShortMatchMaxLength)) {
        out_.push_back(uint8_t(d << 2 | (length - 2)));
        return;
      }
      if (distance <= size_t(kMediumMatchMaxDistance) && length <= size_t(kMediumMatchMaxLength)) {
        out_.push_back(uint8_t(0x80 | d >> 4));
        out_.push_back(uint8_t((d & 15) << 4 | (length - 3)));
        return;
      }
      const size_t chunk = long_chunk(length);
      out_.push_back(uint8_t(0xC0 | d >> 8));
      out_.push_back(uint8_t(d & 0xFF));
      out_.push_back(chunk == 4096   ? 0xFF
                     : chunk == 1024 ? 0xFE
                     : chunk == 256  ? 0xFD
                                     : uint8_t(chunk - 3));
      length -= chunk;
    }
  }

 private:
  // The longest length the long form can say that leaves 0 or at least 3 bytes to say next.
  static size_t long_chunk(size_t length) {
    for (size_t c : {4096, 1024, 256})
      if (length == c || length >= c + 3) return c;
    return length <= 255 ? length : 252;
  }

  void begin(bool coded) {
    if (in_group_ == 8) {
      flag_at_ = out_.size();
      out_.push_back(0);
      in_group_ = 0;
    }
    if (coded) out_[flag_at_] |= uint8_t(0x80 >> in_group_);
    ++in_group_;
  }

  std::vector<uint8_t>& out_;
  size_t flag_at_ = 0;
  int in_group_ = 8;
};

// Shortest match worth a token at this distance. A long-form match of 3 costs more than three
// bytes inside a literal run; one of 4 saves about a byte, yet costs the decoder a token and
// often takes bytes that a better match or a literal run would have used, so it starts at 5.
size_t min_match_length(size_t distance) {
  return distance <= size_t(kShortMatchMaxDistance)    ? 2
         : distance <= size_t(kMediumMatchMaxDistance) ? 3
                                                       : 5;
}

size_t common_length(const uint8_t* a, const uint8_t* b, size_t limit) {
  size_t n = 0;
  while (n + 8 <= limit) {
    uint64_t x, y;
    std::memcpy(&x, a + n, 8);
    std::memcpy(&y, b + n, 8);
    if (x != y) return n + size_t(__builtin_ctzll(x ^ y) >> 3);
    n += 8;
  }
  while (n < limit && a[n] == b[n]) ++n;
  return n;
}

struct Match {
  size_t length = 0, distance = 0;
};

class MatchFinder {
 public:
  explicit MatchFinder(std::span<const uint8_t> in)
      : in_(in), head_(new size_t[size_t(1) << kHashBits]), prev_(new size_t[kWindow]) {
    std::fill_n(head_.get(), size_t(1) << kHashBits, kNoPosition);
  }

  // Enters every position up to and including `pos` not entered yet.
  void insert_through(size_t pos) {
    for (; next_ <= pos && next_ + 3 <= in_.size(); ++next_) {
      const uint32_t h = hash(next_);
      prev_[next_ & (kWindow - 1)] = head_[h];
      head_[h] = next_;
    }
  }

  // Leaves positions before `pos` out of the chains (inside long matches, which need none).
  void skip_to(size_t pos) { next_ = std::max(next_, pos); }

  Match find(size_t pos) const {
    Match best;
    const uint8_t* here = in_.data() + pos;
    const size_t limit = in_.size() - pos;
    // Byte pairs repeat at the nearest distances without sharing a three-byte hash.
    if (limit >= 2)
      for (size_t d = 1; d <= 4 && d <= pos; ++d)
        if (here[0] == *(here - d) && here[1] == *(here - d + 1)) {
          best = {common_length(here, here - d, limit), d};
          break;
        }
    if (limit < 3 || best.length >= kGoodEnough) return best;
    size_t candidate = head_[hash(pos)];
    if (candidate == pos) candidate = prev_[pos & (kWindow - 1)];
    for (int tries = 0; tries < kMaxChain && candidate != kNoPosition; ++tries) {
      const size_t distance = pos - candidate;
      if (distance == 0 || distance > kWindow) break;
      const uint8_t* there = in_.data() + candidate;
      if (best.length < limit && there[best.length] == here[best.length]) {
        const size_t length = common_length(here, there, limit);
        if (length > best.length && length >= min_match_length(distance)) {
          best = {length, distance};
          if (length >= kGoodEnough) break;
        }
      }
      const size_t next = prev_[candidate & (kWindow - 1)];
      if (next == kNoPosition || next >= candidate) break;  // slot reused by a newer position
      candidate = next;
    }
    if (best.length < min_match_length(best.distance)) best = {};
    return best;
  }

 private:
  uint32_t hash(size_t pos) const {
    const uint8_t* p = in_.data() + pos;
    const uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    return (v * 2654435761u) >> (32 - kHashBits);
  }

  std::span<const uint8_t> in_;
  std::unique_ptr<size_t[]> head_;
  std::unique_ptr<size_t[]> prev_;
  size_t next_ = 0;  // first position not entered yet
};

}  // namespace

std::vector<uint8_t> lz_compress(std::span<const uint8_t> in) {
  std::vector<uint8_t> out;
  out.reserve(in.size() / 2 + 16);
  TokenWriter writer(out);
  MatchFinder finder(in);
  size_t pos = 0, literal_start = 0;
  Match match;
  bool have_match = false;
  while (pos < in.size()) {
    if (!have_match) {
      finder.insert_through(pos);
      match = finder.find(pos);
    }
    have_match = false;
    if (match.length == 0) {
      ++pos;
      continue;
    }
    // Lazy step: a clearly longer match one byte on is worth a literal here.
    if (pos + 1 < in.size() && match.length < kGoodEnough) {
      finder.insert_through(pos + 1);
      const Match next = finder.find(pos + 1);
      if (next.length > match.length + 1) {
        ++pos;
        match = next;
        have_match = true;
        continue;
      }
    }
    writer.literals(in.data() + literal_start, pos - literal_start);
    writer.match(match.distance, match.length);
    const size_t end = pos + match.length;
    if (match.length > kInsertAll) finder.skip_to(end - 16);
    finder.insert_through(end - 1);
    pos = end;
    literal_start = pos;
  }
  writer.literals(in.data() + literal_start, pos - literal_start);
  return out;
}

}  // namespace zefr::picture
