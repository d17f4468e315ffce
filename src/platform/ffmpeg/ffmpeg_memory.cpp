/*
 * Lets FFmpeg read a MemoryFile through callbacks: read_packet copies from the span at pos and
 * advances it, seek moves pos within the span, and free_memory_io releases what open_memory_io
 * allocated.
 */
#include "platform/ffmpeg/ffmpeg_memory.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace zefr::ffmpeg {
namespace {

int read_packet(void* opaque, uint8_t* buf, int size) {
  auto* f = static_cast<MemoryFile*>(opaque);
  // pos never passes the span's end, because seek refuses that, so the subtraction cannot wrap; at
  // the end n is 0 and FFmpeg gets EOF instead of a zero-byte read.
  const size_t n = std::min(size_t(std::max(size, 0)), f->bytes.size() - f->pos);
  if (n == 0) return AVERROR_EOF;
  std::memcpy(buf, f->bytes.data() + f->pos, n);
  f->pos += n;
  return int(n);
}

int64_t seek(void* opaque, int64_t offset, int whence) {
  auto* f = static_cast<MemoryFile*>(opaque);
  if (whence == AVSEEK_SIZE) return int64_t(f->bytes.size());
  int64_t base = 0;
  // Only the low two bits choose the origin, so extra flags such as AVSEEK_FORCE are ignored.
  if ((whence & 3) == SEEK_CUR) base = int64_t(f->pos);
  if ((whence & 3) == SEEK_END) base = int64_t(f->bytes.size());
  const int64_t to = base + offset;
  if (to < 0 || to > int64_t(f->bytes.size())) return -1;
  f->pos = size_t(to);
  return to;
}

}  // namespace

AVIOContext* open_memory_io(MemoryFile& file) {
  constexpr int kIoBuffer = 1 << 16;
  auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBuffer));
  AVIOContext* io =
      buffer ? avio_alloc_context(buffer, kIoBuffer, 0, &file, read_packet, nullptr, seek)
             : nullptr;
  if (!io) av_free(buffer);
  return io;
}

void free_memory_io(AVIOContext*& io) {
  // FFmpeg may swap the context's buffer, so it is freed through the context rather than the
  // pointer open_memory_io allocated.
  if (io) av_freep(&io->buffer);
  avio_context_free(&io);
}

}  // namespace zefr::ffmpeg
