// FFmpeg reading from bytes in memory: the files the archives hand over are never written out
// for it.
#pragma once

extern "C" {
#include <libavformat/avio.h>
}

#include <cstddef>
#include <cstdint>
#include <span>

namespace zefr::ffmpeg {

struct MemoryFile {
  std::span<const uint8_t> bytes;
  size_t pos = 0;
};

// A reader over `file` (which must outlive it), or nullptr when out of memory. Free it with
// free_memory_io.
AVIOContext* open_memory_io(MemoryFile& file);
void free_memory_io(AVIOContext*& io);

}  // namespace zefr::ffmpeg
