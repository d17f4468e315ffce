/*
 * Tests the kit's sound operations, with no audio device involved. A path resolver serves WAV
 * bytes from an in-memory map, load_sound turns them into a handle, and the test reads the result
 * by calling the kit's mixer directly through mix. NoBackend gives fixed answers to every backend
 * call and does nothing in start_audio, so samples are produced only when a test calls mix. The
 * constructor fills `files` before installing the resolver, which captures `this` and reads the
 * map on every load.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/kit.h"

namespace zefr {
namespace {

// A backend that does nothing: the sound operations never reach it.
class NoBackend : public Backend {
 public:
  bool open(const WindowConfig&) override { return true; }
  void close() override {}
  bool pump(InputState&) override { return true; }
  void present(const Image&) override {}
  uint32_t now_ms() override { return 0; }
  void sleep_ms(int) override {}
  int refresh_rate() override { return 60; }
  std::pair<int, int> work_area() override { return {800, 600}; }
  void set_title(std::string_view) override {}
  void set_windowed(bool) override {}
  void set_size_factor(double) override {}
  bool has_focus() override { return true; }
  void message_box(std::string_view, std::string_view) override {}
  void menu_changed(const std::vector<MenuItem>&) override {}
  void start_audio(Mixer&) override {}
};

// Mono 16-bit WAV at `rate` whose samples are 1000 * (i + 1).
std::vector<uint8_t> mono_wav(int rate, int frames) {
  std::vector<uint8_t> b;
  // Writes the lowest `bytes` bytes of v, least significant first, as WAV's little-endian fields
  // need.
  auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(uint8_t(v >> (8 * i)));
  };
  auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
  tag("RIFF");
  // The RIFF size counts everything after this field: 4 bytes of "WAVE", 24 of the fmt chunk and 8
  // of the data header, 36 in all, plus 2 bytes per frame; 8 frames give 52.
  put(uint32_t(36 + frames * 2), 4);
  tag("WAVE");
  tag("fmt ");
  // Chunk size 16, format 1, one channel, the rate, then the byte rate, which is rate * 2 because
  // each mono 16-bit frame takes 2 bytes.
  put(16, 4), put(1, 2), put(1, 2), put(uint32_t(rate), 4), put(uint32_t(rate * 2), 4);
  put(2, 2), put(16, 2);
  tag("data");
  put(uint32_t(frames * 2), 4);
  // Only the low 16 bits are kept; the largest value here is 8000, which fits.
  for (int i = 0; i < frames; ++i) put(uint32_t(1000 * (i + 1)), 2);
  return b;
}

class KitSound : public ::testing::Test {
 protected:
  KitSound() : kit(std::make_unique<NoBackend>()) {
    files["se\\A.WAV"] = mono_wav(44100, 8);
    files["se\\HALF.WAV"] = mono_wav(22050, 4);
    // A RIFF header with a size of 1 and a WAVE tag, but no fmt or data chunk after it.
    files["se\\BAD.WAV"] = {'R', 'I', 'F', 'F', 1, 0, 0, 0, 'W', 'A', 'V', 'E'};
    // Returning false for a path not in the map is how a missing file reaches load_sound, which
    // then gives kNoHandle.
    kit.set_path_resolver([this](std::string_view path, std::vector<uint8_t>& out) {
      auto it = files.find(std::string(path));
      if (it == files.end()) return false;
      out = it->second;
      return true;
    });
  }
  std::vector<int16_t> mix(int frames) {
    // The mixer's output is stereo, so each frame takes two interleaved samples.
    std::vector<int16_t> out(size_t(frames) * 2);
    kit.mixer().mix(out.data(), frames);
    return out;
  }
  std::map<std::string, std::vector<uint8_t>> files;
  Kit kit;
};

TEST_F(KitSound, LoadsThroughThePathLoaderAndPlaysOnce) {
  const Handle h = kit.load_sound("se\\A.WAV");
  ASSERT_NE(h, kNoHandle);
  EXPECT_EQ(kit.sound_playing(h), 0);
  EXPECT_EQ(kit.play_sound(h, PlayMode::Once), 0);
  EXPECT_EQ(kit.sound_playing(h), 1);
  const auto out = mix(7);
  // The mono file is played on both channels: out[13] is the right sample of frame 6, which holds
  // 1000 * 7.
  EXPECT_EQ(out[0], 1000);
  EXPECT_EQ(out[13], 7000);
  // Seven of the eight frames have been mixed, so the sound is still playing; one more frame ends
  // it.
  EXPECT_EQ(kit.sound_playing(h), 1);
  mix(1);
  EXPECT_EQ(kit.sound_playing(h), 0);
}

TEST_F(KitSound, MissingOrDamagedFilesGiveNoHandle) {
  EXPECT_EQ(kit.load_sound("se\\NONE.WAV"), kNoHandle);
  EXPECT_EQ(kit.load_sound("se\\BAD.WAV"), kNoHandle);
  EXPECT_EQ(kit.play_sound(kNoHandle, PlayMode::Once), -1);
  EXPECT_EQ(kit.stop_sound(kNoHandle), -1);
  EXPECT_EQ(kit.sound_playing(kNoHandle), 0);
}

TEST_F(KitSound, LoopStartCountsFramesOfTheStoredFile) {
  const Handle h = kit.load_sound("se\\HALF.WAV");  // 4 frames at 22050: 8 mixer frames
  ASSERT_NE(h, kNoHandle);
  kit.set_loop_start(h, 2);  // the third stored frame: mixer frame 4
  kit.play_sound(h, PlayMode::Loop);
  const auto out = mix(10);
  // out[16] is mixer frame 8, one past the last of 0..7, so playback has wrapped to mixer frame 4,
  // the stored frame with value 3000.
  EXPECT_EQ(out[8 * 2], 3000);
  EXPECT_EQ(out[4 * 2], out[8 * 2]);
  EXPECT_EQ(kit.sound_playing(h), 1);
  EXPECT_EQ(kit.stop_sound(h), 0);
  EXPECT_EQ(kit.sound_playing(h), 0);
}

TEST_F(KitSound, VolumeAndRateFactorApply) {
  // The factor is applied when the sound is loaded: putting it back to 1.0 afterwards leaves
  // `fast` at twice the speed, 8 frames becoming 4.
  kit.set_load_rate_factor(2.0);
  const Handle fast = kit.load_sound("se\\A.WAV");
  kit.set_load_rate_factor(1.0);
  kit.set_sound_volume(fast, 0);
  kit.play_sound(fast, PlayMode::Once);
  EXPECT_EQ(mix(3)[0], 0);
  mix(1);
  EXPECT_EQ(kit.sound_playing(fast), 0) << "twice as fast: 4 frames";
  kit.free_sound(fast);
  // A freed handle is refused like kNoHandle.
  EXPECT_EQ(kit.play_sound(fast, PlayMode::Once), -1);
}

}  // namespace
}  // namespace zefr
