/*
 * Sets FFmpeg's process-wide log level a single time, chosen from the ZEFR_FFMPEG_LOG environment
 * variable.
 */
#include "platform/ffmpeg/ffmpeg_log.h"

extern "C" {
#include <libavutil/log.h>
}

#include <cstdlib>
#include <mutex>

namespace zefr::ffmpeg {

void quiet_ffmpeg_log() {
  static std::once_flag once;
  std::call_once(once, [] {
    const char* wanted = std::getenv("ZEFR_FFMPEG_LOG");
    // An unset, empty or '0'-led value keeps FFmpeg quiet; "1" gives INFO.
    av_log_set_level(wanted && *wanted && *wanted != '0' ? AV_LOG_INFO : AV_LOG_QUIET);
  });
}

}  // namespace zefr::ffmpeg
