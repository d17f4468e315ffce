/*
 * Runs zfr's wady encode and decode as a user would, on a WAV file built in memory. It checks the
 * encoded file's size and magic, checks that the decoded WAV has a header identical to the
 * input's, and bounds the error of each sample. Bad inputs must give a nonzero exit code and a
 * single stderr line that starts "zfr: wady".
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class WadyCommand : public ::testing::Test {
 protected:
  // The folder is named after the test and removed first, so files from an earlier run cannot
  // affect the result; it is not removed afterwards.
  void SetUp() override {
    dir = fs::path(::testing::TempDir()) /
          ("zfr_wady_" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  int zfr(const std::string& args) {
    const std::string cmd =
        std::string(ZEFR_BIN_DIR) + "/zfr " + args + " 2>" + (dir / "stderr.txt").string();
    // WEXITSTATUS extracts the command's exit code from the status std::system returns.
    return WEXITSTATUS(std::system(cmd.c_str()));
  }
  std::string stderr_text() {
    std::ifstream in(dir / "stderr.txt");
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void write(const fs::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  std::vector<uint8_t> read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path dir;
};

// Builds a 44-byte canonical 16-bit PCM header, little-endian, then the samples: the RIFF size is
// 36 plus the data bytes, the byte rate is rate*channels*2 and the block align is channels*2. Four
// mono samples give 8 data bytes, a RIFF size of 44 and a 52-byte file.
std::vector<uint8_t> wav(const std::vector<int16_t>& samples, int channels, int rate) {
  std::vector<uint8_t> w;
  auto put = [&](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) w.push_back(uint8_t(v >> (8 * i)));
  };
  const uint32_t data = uint32_t(samples.size() * 2);
  w.insert(w.end(), {'R', 'I', 'F', 'F'});
  put(36 + data, 4);
  w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put(16, 4), put(1, 2), put(uint32_t(channels), 2), put(uint32_t(rate), 4);
  put(uint32_t(rate * channels * 2), 4), put(uint32_t(channels * 2), 2), put(16, 2);
  w.insert(w.end(), {'d', 'a', 't', 'a'});
  put(data, 4);
  for (int16_t s : samples) put(uint16_t(s), 2);
  return w;
}

TEST_F(WadyCommand, EncodeThenDecodeGivesTheToneBack) {
  std::vector<int16_t> samples;
  // The samples are 8000 interleaved stereo frames, 16000 samples in all, at amplitude 15000, with
  // channel 1 shifted by one radian of phase.
  for (int i = 0; i < 8000; ++i)
    for (int c = 0; c < 2; ++c)
      samples.push_back(int16_t(std::lround(15000 * std::sin(i * 0.05 + c))));
  write(dir / "in.wav", wav(samples, 2, 16000));
  ASSERT_EQ(zfr("wady encode " + (dir / "in.wav").string() + " " + (dir / "m.wdy").string() +
                " --loop 10 7000"),
            0)
      << stderr_text();
  const auto encoded = read(dir / "m.wdy");
  // The encoded file holds a 48-byte header and then one byte per sample: 16000 samples give 16048
  // bytes.
  ASSERT_EQ(encoded.size(), 48 + samples.size());
  EXPECT_EQ(std::string(encoded.begin(), encoded.begin() + 4), "WADY");
  ASSERT_EQ(zfr("wady decode " + (dir / "m.wdy").string() + " " + (dir / "out.wav").string()), 0)
      << stderr_text();
  const auto out = read(dir / "out.wav");
  // Decoding gives 16-bit samples again, 44 + 32000 bytes, and the header must match the original
  // byte for byte.
  ASSERT_EQ(out.size(), 44 + samples.size() * 2);
  const auto original = wav(samples, 2, 16000);
  EXPECT_TRUE(std::equal(out.begin(), out.begin() + 44, original.begin()));
  int worst = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    // Each sample is rebuilt from its two little-endian bytes and read as signed through uint16_t.
    const int16_t got = int16_t(uint16_t(out[44 + 2 * i] | out[45 + 2 * i] << 8));
    worst = std::max(worst, std::abs(got - samples[i]));
  }
  // The format is lossy, so each sample may differ from the original by at most 256.
  EXPECT_LE(worst, 256);
}

TEST_F(WadyCommand, BadInputGivesOneLineAndFailure) {
  // junk has the WADY magic followed by only two more bytes.
  write(dir / "junk", {'W', 'A', 'D', 'Y', 1, 2});
  write(dir / "in.wav", wav({1, 2, 3, 4}, 1, 8000));
  // The cases are: no subcommand, decoding a truncated file, decoding a missing file, encoding a
  // file that is not WAV, a loop whose start is after its end, and a loop start that is not a
  // number.
  const std::string cases[] = {
      "wady",
      "wady decode " + (dir / "junk").string() + " " + (dir / "o.wav").string(),
      "wady decode " + (dir / "none").string() + " " + (dir / "o.wav").string(),
      "wady encode " + (dir / "junk").string() + " " + (dir / "o.wdy").string(),
      "wady encode " + (dir / "in.wav").string() + " " + (dir / "o.wdy").string() + " --loop 3 2",
      "wady encode " + (dir / "in.wav").string() + " " + (dir / "o.wdy").string() + " --loop x 2",
  };
  for (const std::string& args : cases) {
    EXPECT_NE(zfr(args), 0) << args;
    const std::string err = stderr_text();
    EXPECT_EQ(err.rfind("zfr: wady", 0), 0u) << args << ": " << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << args;
  }
}

}  // namespace
