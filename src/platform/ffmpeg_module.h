// FFmpeg (movies, MP3 sounds, the movie writer) lives in a loadable module, zefr_ffmpeg.so
// beside the executable. The hundred-odd libraries FFmpeg pulls in cost about 25 MB, so the
// module is opened when the first movie or MP3 needs it and closed again when nothing made
// through it is alive. Nothing outside the module includes FFmpeg's headers: the rest of the
// platform reaches it through the table below. A program that links the module's code itself
// (the tests, benchmarks and fuzz targets) uses that code directly, through the same table.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/pcm.h"
#include "platform/image.h"

namespace zefr {

struct MovieSource;

// A movie being decoded inside the module (MovieDecoder is the platform's handle on it).
class MovieReader {
 public:
  virtual ~MovieReader() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual bool has_audio() const = 0;
  virtual bool picture_at(int64_t ms, Image& out, bool& changed) = 0;
  virtual int read_audio(int16_t* out, int frames) = 0;
  virtual bool audio_at_start() const = 0;
};

// What the module offers. Its one exported symbol, extern "C" zefr_ffmpeg_table(), returns it.
struct FfmpegTable {
  int version;  // kFfmpegTableVersion of the build that made the module
  MovieReader* (*open_movie)(std::vector<uint8_t>& bytes, std::string& error);
  bool (*read_mp3)(std::span<const uint8_t> bytes, DecodedSound& out, std::string& error);
  bool (*encode_ogg_movie)(const MovieSource& source, std::vector<uint8_t>& out,
                           std::string& error);
};
constexpr int kFfmpegTableVersion = 1;
constexpr const char* kFfmpegModuleFile = "zefr_ffmpeg.so";

class FfmpegLease;

// The module, counted by its users: loaded by the first lease, closed with the last.
class FfmpegModule {
 public:
  // The module file in `folder`, which must be an absolute path.
  explicit FfmpegModule(std::filesystem::path folder);
  // Code linked into the program: nothing to load or close.
  explicit FfmpegModule(const FfmpegTable& linked);
  ~FfmpegModule();
  FfmpegModule(const FfmpegModule&) = delete;
  FfmpegModule& operator=(const FfmpegModule&) = delete;

  // A use of the module, loading it when it is not loaded; an empty lease, with `error`
  // naming the module and why it did not load, when it cannot be had.
  FfmpegLease acquire(std::string& error);
  bool loaded() const;
  int users() const;

 private:
  friend class FfmpegLease;
  void release();
  FfmpegLease refuse(std::string reason, std::string& error);  // under the lock

  std::filesystem::path file_;
  const FfmpegTable* linked_ = nullptr;
  mutable std::mutex lock_;
  void* handle_ = nullptr;
  const FfmpegTable* table_ = nullptr;
  int users_ = 0;
  bool told_ = false;
};

// One user of the module: the module stays loaded while the lease lives.
class FfmpegLease {
 public:
  FfmpegLease() = default;
  FfmpegLease(FfmpegLease&& other) noexcept;
  FfmpegLease& operator=(FfmpegLease&& other) noexcept;
  ~FfmpegLease();

  explicit operator bool() const { return table_ != nullptr; }
  const FfmpegTable* operator->() const { return table_; }

 private:
  friend class FfmpegModule;
  FfmpegLease(FfmpegModule* module, const FfmpegTable* table) : module_(module), table_(table) {}
  void reset();

  FfmpegModule* module_ = nullptr;
  const FfmpegTable* table_ = nullptr;
};

// The program's module: its own linked code when it has it, else the module file beside the
// running executable (never the current folder or a path from the environment).
FfmpegModule& ffmpeg_module();

// The folder of the running executable, from /proc/self/exe; empty when it cannot be told.
std::filesystem::path executable_folder();

}  // namespace zefr
