// FFmpeg's own log lines (one or more for every MP3 it opens) stay off stderr, where the
// player reads the engine's messages, unless ZEFR_FFMPEG_LOG is set in the environment.
#pragma once

namespace zefr::ffmpeg {

// Sets FFmpeg's process-wide log level once; every user of FFmpeg calls it before decoding.
void quiet_ffmpeg_log();

}  // namespace zefr::ffmpeg
