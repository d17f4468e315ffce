// The FFmpeg module beside the program: loaded by its first user, closed when the last decoder
// made through it is gone, and a failure to load that names the module and the reason.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ffmpeg_module.h"
#include "platform/movie/movie_decoder.h"
#include "platform/movie/movie_encoder.h"

namespace zefr {
namespace {

// A second of four flat 32x32 pictures, made by the code this program links.
std::vector<uint8_t> short_movie() {
  MovieSource source;
  source.fps = 4;
  for (int k = 0; k < 4; ++k)
    source.frames.emplace_back(32, 32, Pixel{uint8_t(60 * k), 90, 30, 255});
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(encode_ogg_movie(source, bytes, error)) << error;
  return bytes;
}

// The module file is mapped into the process (asked without loading it).
bool mapped(const std::filesystem::path& file) {
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

TEST(FfmpegModule, OpensWithTheFirstDecoderAndClosesWithTheLast) {
  // The build puts the module beside this program, as it does beside the engine.
  const std::filesystem::path file = executable_folder() / kFfmpegModuleFile;
  ASSERT_TRUE(std::filesystem::exists(file)) << file;
  FfmpegModule module(executable_folder());
  const std::vector<uint8_t> movie = short_movie();
  EXPECT_FALSE(module.loaded());
  for (int round = 0; round < 2; ++round) {
    std::string error;
    std::unique_ptr<MovieDecoder> first = MovieDecoder::open(module, movie, error);
    ASSERT_TRUE(first) << error;
    std::unique_ptr<MovieDecoder> second = MovieDecoder::open(module, movie, error);
    ASSERT_TRUE(second) << error;
    EXPECT_EQ(module.users(), 2);
    EXPECT_TRUE(mapped(file));
    Image picture;
    bool changed = false;
    EXPECT_TRUE(first->picture_at(0, picture, changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(picture.width, 32);
    first.reset();
    EXPECT_TRUE(module.loaded()) << "round " << round << ": a decoder still lives";
    EXPECT_TRUE(second->picture_at(600, picture, changed)) << "the one left goes on decoding";
    EXPECT_TRUE(changed);
    second.reset();
    EXPECT_FALSE(module.loaded()) << "round " << round;
    EXPECT_FALSE(mapped(file)) << "round " << round << ": closed with the last decoder";
  }
  // A file that is no movie leaves nothing holding the module.
  std::string error;
  EXPECT_FALSE(MovieDecoder::open(module, {'n', 'o', 'p', 'e'}, error));
  EXPECT_EQ(error, "not a movie");
  EXPECT_EQ(module.users(), 0);
  EXPECT_FALSE(mapped(file));
}

TEST(FfmpegModule, AModuleThatDoesNotLoadIsRefusedWithTheReason) {
  const std::filesystem::path empty =
      std::filesystem::path(::testing::TempDir()) / ("zefr-no-module-" + std::to_string(getpid()));
  const std::filesystem::path damaged = empty.string() + "-damaged";
  std::filesystem::create_directories(empty);
  std::filesystem::create_directories(damaged);
  std::ofstream(damaged / kFfmpegModuleFile) << "not a shared object";
  struct Case {
    const char* name;
    std::filesystem::path folder;
    const char* reason;  // part of the message after the module's name
  };
  const Case cases[] = {
      {"a folder without it", empty, "No such file or directory"},
      {"a damaged module", damaged, "zefr_ffmpeg.so: "},
      {"a relative folder", "build", "the program's folder cannot be told"},
  };
  const std::vector<uint8_t> movie = short_movie();
  for (const Case& c : cases) {
    FfmpegModule module(c.folder);
    std::string error;
    EXPECT_FALSE(MovieDecoder::open(module, movie, error)) << c.name;
    EXPECT_EQ(
        error.rfind("movies and MP3 sounds need the module zefr_ffmpeg.so beside the program: ", 0),
        0u)
        << c.name << ": " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    EXPECT_FALSE(module.loaded()) << c.name;
    EXPECT_EQ(module.users(), 0) << c.name;
  }
  std::filesystem::remove_all(empty);
  std::filesystem::remove_all(damaged);
}

}  // namespace
}  // namespace zefr
