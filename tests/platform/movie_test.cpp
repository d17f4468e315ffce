// Movies: a short Theora clip made here, decoded on the worker thread, its pictures timed by
// the clock and its sound handed to the mixer; broken files are refused with a reason.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kit_test_util.h"
#include "platform/audio/wav_reader.h"
#include "platform/files.h"
#include "platform/movie/movie_decoder.h"
#include "platform/movie/movie_encoder.h"

namespace zefr {
namespace {

// Ten pictures at 10 fps last one second, 100 ms each.
constexpr int kW = 64, kH = 48, kFps = 10, kFrames = 10;

Pixel shade(int k) {
  // k runs 0..9, which keeps every channel inside 0..255, so each picture has its own colour.
  return {uint8_t(200 - 15 * k), uint8_t(40 + 20 * k), uint8_t(20 * k), 255};
}

// One second: ten flat pictures, each its own colour, and a 440 Hz tone.
MovieSource clip(bool sound) {
  MovieSource s;
  s.fps = kFps;
  for (int k = 0; k < kFrames; ++k) s.frames.emplace_back(kW, kH, shade(k));
  if (sound)
    for (int i = 0; i < 44100; ++i) {
      // A 440 Hz sine at amplitude 12000, the same on both channels, for 44100 frames.
      const auto v = int16_t(12000 * std::sin(2 * 3.14159265 * 440 * i / 44100));
      s.audio.push_back(v);
      s.audio.push_back(v);
    }
  return s;
}

std::vector<uint8_t> encoded(bool sound) {
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(encode_ogg_movie(clip(sound), bytes, error)) << error;
  return bytes;
}

// Lossy pictures come back close to what went in.
bool near(Pixel a, Pixel b) {
  // Alpha is not compared, and each colour channel may differ by 6.
  return std::abs(a.r - b.r) <= 6 && std::abs(a.g - b.g) <= 6 && std::abs(a.b - b.b) <= 6;
}

TEST(Movie, PicturesComeByTheClockAndTheSoundInFull) {
  std::string error;
  auto movie = MovieDecoder::open(encoded(true), error);
  ASSERT_TRUE(movie) << error;
  EXPECT_EQ(movie->width(), kW);
  EXPECT_TRUE(movie->has_audio());
  Image picture;
  bool changed = false;
  // At 100 ms a picture, ms / 100 names the picture due: 150 gives 1, 550 gives 5, 990 gives 9.
  for (int ms : {0, 150, 550, 990}) {
    ASSERT_TRUE(movie->picture_at(ms, picture, changed)) << ms;
    EXPECT_TRUE(changed) << ms;
    EXPECT_TRUE(near(picture.at(kW / 2, kH / 2), shade(ms / 100))) << ms;
  }
  // At 995 ms picture 9 is still due, but it was handed out at 990, so `changed` is false.
  EXPECT_TRUE(movie->picture_at(995, picture, changed));
  EXPECT_FALSE(changed) << "the same picture is not handed out twice";
  EXPECT_FALSE(movie->picture_at(1000, picture, changed)) << "the last picture had its time";

  std::vector<int16_t> sound(2 * 4096);
  int64_t total = 0, loud = 0;
  // Reads until read_audio returns 0, counting frames and the left samples above 6000.
  for (int got; (got = movie->read_audio(sound.data(), 4096)) > 0; total += got)
    for (int i = 0; i < got; ++i) loud += std::abs(sound[size_t(2 * i)]) > 6000;
  EXPECT_NEAR(double(total), 44100.0, 2048.0);
  // 12000 * |sin| passes 6000 when |sin| > 0.5, two thirds of the time, about 29400 of 44100
  // frames.
  EXPECT_GT(loud, 20000) << "the tone is there";
}

TEST(Movie, BrokenFilesAreRefusedWithAReason) {
  const std::vector<uint8_t> good = encoded(false);
  std::vector<uint8_t> sound_only;
  {
    MovieSource s = clip(true);
    std::string error;
    ASSERT_TRUE(encode_ogg_movie(s, sound_only, error)) << error;
  }
  struct Case {
    std::string name;
    std::vector<uint8_t> bytes;
    std::string reason;
  };
  const Case cases[] = {
      {"empty", {}, "not a movie"},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not a movie"},
      {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 40), ""},
  };
  for (const Case& c : cases) {
    std::string error;
    auto movie = MovieDecoder::open(c.bytes, error);
    EXPECT_FALSE(movie) << c.name;
    if (!c.reason.empty()) EXPECT_EQ(error, c.reason) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

TEST(Movie, ACutShortMoviePlaysWhatItHasAndEnds) {
  std::vector<uint8_t> bytes = encoded(false);
  // Keeps 90% of the file, so the last part of the clip is missing.
  bytes.resize(bytes.size() * 9 / 10);
  std::string error;
  auto movie = MovieDecoder::open(bytes, error);
  ASSERT_TRUE(movie) << error;
  Image picture;
  bool changed = false;
  EXPECT_TRUE(movie->picture_at(0, picture, changed));
  EXPECT_TRUE(changed);
  EXPECT_FALSE(movie->picture_at(5000, picture, changed)) << "it ends rather than waiting";
}

// The kit reads `bytes` as the movie zr_anim\CLIP.OGV.
void serve_clip(Kit& kit, const std::vector<uint8_t>& bytes) {
  // The lambda keeps a reference to `bytes`, which has to outlive every load made through the kit.
  kit.set_path_resolver([&bytes](std::string_view path, std::vector<uint8_t>& out) {
    if (path != "zr_anim\\CLIP.OGV") return false;
    out = bytes;
    return true;
  });
}

TEST(Movie, TheKitShowsThePictureDueAndItsSoundReachesTheMixer) {
  auto kit = started_kit(kW, kH);
  const std::vector<uint8_t> bytes = encoded(true);
  serve_clip(*kit, bytes);
  std::string error;
  EXPECT_EQ(kit->movie_start("zr_anim\\NONE.OGV", &error), -1);
  // A path the resolver refuses gives -1 and leaves `error` empty.
  EXPECT_EQ(error, "") << "a missing movie is no error";
  const Handle shown = kit->movie_start("zr_anim\\CLIP.OGV", &error);
  ASSERT_GE(shown, 0) << error;
  // After 320 ms picture 3 is due.
  kit->sleep_ms(320);
  EXPECT_EQ(kit->movie_playing(), 1);
  EXPECT_TRUE(near(kit->drawable(shown)->at(5, 5), shade(3)));
  kit->movie_volume(0);
  // Another 800 ms brings the total to 1120 ms, past the one-second clip, so the movie has ended.
  kit->sleep_ms(800);
  EXPECT_EQ(kit->movie_playing(), 0);
  kit->movie_close();
  // After movie_close the movie's drawable handle no longer names a drawable.
  EXPECT_EQ(kit->drawable(shown), nullptr);
}

// The movie drawn the same way every frame: each new picture still reaches the screen.
TEST(Movie, TheScreenFollowsTheMoviesPictures) {
  auto kit = started_kit(kW, kH);
  const std::vector<uint8_t> bytes = encoded(false);
  serve_clip(*kit, bytes);
  const Handle shown = kit->movie_start("zr_anim\\CLIP.OGV");
  ASSERT_GE(shown, 0);
  for (int k : {0, 3, 7}) {
    // Sleeps of 0, 320 and 400 ms bring the clock to 0, 320 and 720 ms, when pictures 0, 3 and 7
    // are due.
    kit->sleep_ms(k == 0 ? 0 : k == 3 ? 320 : 400);
    ASSERT_EQ(kit->movie_playing(), 1);
    // The same draw at the same place every frame; only the drawable's pixels change between
    // presents.
    kit->draw(shown, 0, 0, false);
    kit->present();
    EXPECT_TRUE(near(kit->back_buffer().at(5, 5), shade(k))) << "picture " << k;
  }
}

// The sound output carries the movie's tone from the moment it starts, for its second.
TEST(Movie, TheSoundOutputCarriesTheToneFromTheStart) {
  // The headless backend writes its sound output to this file, which is read back after the kit
  // ends.
  const std::filesystem::path wav = std::filesystem::temp_directory_path() / "zefr-movie-test.wav";
  {
    HeadlessOptions options;
    options.audio_out = wav.string();
    auto kit = started_kit(kW, kH, options);
    const std::vector<uint8_t> bytes = encoded(true);
    // Every path is served the clip.
    kit->set_path_resolver([&bytes](std::string_view, std::vector<uint8_t>& out) {
      out = bytes;
      return true;
    });
    // Half a second passes before the movie starts, so the tone should begin near frame 22050 of
    // the output.
    kit->sleep_ms(500);
    ASSERT_GE(kit->movie_start("zr_anim\\CLIP.OGV"), 0);
    kit->movie_volume(10000);
    for (int k = 0; k < 100; ++k) {
      kit->movie_playing();
      kit->present();
    }
    // The kit is ended inside this scope, before the output file is read.
    kit->end();
  }
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(read_file(wav.string(), bytes, error)) << error;
  std::filesystem::remove(wav);
  DecodedSound sound;
  ASSERT_TRUE(read_wav(bytes, sound, error)) << error;
  int64_t first = -1, last = -1;
  for (int64_t i = 0; i < sound.frames(); ++i)
    if (std::abs(sound.samples[size_t(i * sound.channels)]) > 6000) {
      if (first < 0) first = i;
      last = i;
    }
  // The first loud frame must fall within 441 frames (10 ms) of 0.5 s, and the loud span must last
  // about one second.
  EXPECT_NEAR(double(first), 0.5 * 44100, 441.0);
  EXPECT_NEAR(double(last - first), 44100.0, 2048.0);
}

}  // namespace
}  // namespace zefr
