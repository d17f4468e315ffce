// The decoder's copy paths (whole groups and the last bytes of the buffer; near, overlapping
// and far matches; zero runs under the delta stage) against the format's plain meaning: a match
// copies byte by byte, the delta stage keeps a running sum per channel.
#include <gtest/gtest.h>

#include <cassert>
#include <random>
#include <vector>

#include "archive/picture_codec.h"
#include "picture_test_support.h"

namespace zefr {
namespace {

using picture_test::bytes_of;
using picture_test::EntryHeader;
using picture_test::lz_literals;
using picture_test::make_entry;
using Bytes = std::vector<uint8_t>;

// An LZ stream written token by token beside the bytes it stands for.
class LzStream {
 public:
  void literals(const Bytes& bytes) {
    for (uint8_t b : bytes) {
      begin_token(false);
      packed_.push_back(b);
      out_.push_back(b);
    }
  }

  // The shortest form that can say the match; `length` must fit one.
  void match(size_t distance, size_t length) {
    begin_token(true);
    const size_t d = distance - 1;
    if (distance <= 32 && length <= 4) {
      packed_.push_back(uint8_t(d << 2 | (length - 2)));
    } else if (distance <= 1024 && length >= 3 && length <= 18) {
      packed_.push_back(uint8_t(0x80 | d >> 4));
      packed_.push_back(uint8_t((d & 15) << 4 | (length - 3)));
    } else {
      assert(length >= 3 && (length <= 256 || length == 1024 || length == 4096));
      packed_.insert(packed_.end(), {uint8_t(0xC0 | d >> 8), uint8_t(d & 0xFF),
                                     uint8_t(length == 4096   ? 0xFF
                                             : length == 1024 ? 0xFE
                                                              : length - 3)});
    }
    for (size_t i = 0; i < length; ++i) out_.push_back(out_[out_.size() - distance]);
  }

  const Bytes& packed() const { return packed_; }
  const Bytes& out() const { return out_; }

 private:
  void begin_token(bool coded) {
    if (tokens_ % 8 == 0) {
      flag_at_ = packed_.size();
      packed_.push_back(0);
    }
    if (coded) packed_[flag_at_] |= uint8_t(0x80 >> tokens_ % 8);
    ++tokens_;
  }

  Bytes packed_, out_;
  size_t flag_at_ = 0, tokens_ = 0;
};

Bytes random_bytes(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  Bytes b(n);
  for (uint8_t& v : b) v = uint8_t(rng());
  return b;
}

constexpr int kRowBytes = 1024;  // pictures 256 pixels wide

// Every distance class against every length class, each match followed by a literal or two so
// that the next one starts at another offset. `padding` literal bytes follow them: with enough,
// every match is decoded in whole groups; without, the last ones are decoded one by one up to
// the end of the picture, the very last one ending exactly there.
LzStream every_match(size_t padding) {
  LzStream s;
  s.literals(random_bytes(16384, 1));  // far enough back for the farthest match
  const size_t distances[] = {1,  2,  3,  4,  5,  7,   8,    9,    12,   15,
                              16, 17, 31, 32, 33, 100, 1024, 1025, 5000, 16384};
  const size_t lengths[] = {2, 3, 4, 5, 15, 16, 17, 18, 19, 40, 255, 256, 1024, 4096};
  uint8_t next = 0;
  for (size_t distance : distances)
    for (size_t length : lengths) {
      if (length == 2 && distance > 32) continue;  // only the short form says 2
      s.match(distance, length);
      s.literals(Bytes(1 + next % 2, next));
      ++next;
    }
  s.literals(random_bytes(padding, 2));
  // The last match ends the picture on a whole row.
  const size_t last = 4096;
  s.literals(random_bytes(kRowBytes - (s.out().size() + last) % kRowBytes, 3));
  s.match(12, last);
  return s;
}

class MatchCopies : public testing::TestWithParam<size_t> {};

TEST_P(MatchCopies, EqualBytewiseCopies) {
  const LzStream s = every_match(GetParam());
  ASSERT_EQ(s.out().size() % kRowBytes, 0u);
  const EntryHeader header{.width = kRowBytes / 4, .height = int(s.out().size() / kRowBytes)};
  const auto result = decode_picture(make_entry(header, s.packed()));
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(bytes_of(result.image), s.out());
}

INSTANTIATE_TEST_SUITE_P(Padding, MatchCopies, testing::Values(0, 40000), [](const auto& info) {
  return info.param == 0 ? "last_ones_at_the_end" : "in_whole_groups";
});

// A run-length stream written token by token beside the bytes it stands for.
class RunStream {
 public:
  void literals(const Bytes& bytes) {
    stream_.push_back(uint8_t(bytes.size() - 1));
    stream_.insert(stream_.end(), bytes.begin(), bytes.end());
    out_.insert(out_.end(), bytes.begin(), bytes.end());
  }
  void run(const Bytes& unit, size_t count) {
    const size_t code = count - 1;
    stream_.push_back(uint8_t(0x80 | (unit.size() - 1) << 5 | code >> 8));
    stream_.push_back(uint8_t(code & 0xFF));
    stream_.insert(stream_.end(), unit.begin(), unit.end());
    for (size_t i = 0; i < count; ++i) out_.insert(out_.end(), unit.begin(), unit.end());
  }
  const Bytes& stream() const { return stream_; }
  const Bytes& out() const { return out_; }

 private:
  Bytes stream_, out_;
};

TEST(PictureDecoder, ZeroRunsUnderTheDeltaStageRepeatThePixelBefore) {
  RunStream s;
  s.run({0}, 6);  // starts inside the first pixel, whose bytes have nothing before them
  s.literals({9, 200, 7});
  s.run({0, 0, 0, 0}, 1);  // one pixel
  s.run({0}, 3);           // shorter than a pixel, not on a pixel boundary
  s.literals({1, 2, 3, 4, 5});
  s.run({0, 0, 0}, 7);
  s.run({1, 0}, 5);  // differences that are not zero
  s.run({0, 0}, 5);
  s.run({0, 0, 0, 0}, 8192);  // past several blocks of the delta stage
  s.literals({3, 3, 3, 250, 250});
  s.run({0}, 4000);
  s.literals(Bytes(4 - s.out().size() % 4, 17));

  Bytes expected = s.out();
  for (size_t i = 4; i < expected.size(); ++i) expected[i] = uint8_t(expected[i] + expected[i - 4]);
  const EntryHeader header{
      .flags = 0xC0, .width = int(expected.size() / 4), .lz_size = uint32_t(s.stream().size())};
  const auto result = decode_picture(make_entry(header, lz_literals(s.stream())));
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(bytes_of(result.image), expected);
}

}  // namespace
}  // namespace zefr
