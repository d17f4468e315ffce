// The module's one exported symbol (everything else in it is hidden).
#include "platform/ffmpeg/codecs.h"

extern "C" __attribute__((visibility("default"))) const zefr::FfmpegTable* zefr_ffmpeg_table() {
  static constexpr zefr::FfmpegTable kTable{zefr::kFfmpegTableVersion, zefr::ffmpeg::open_movie,
                                            zefr::ffmpeg::read_mp3, zefr::ffmpeg::encode_ogg_movie};
  return &kTable;
}
