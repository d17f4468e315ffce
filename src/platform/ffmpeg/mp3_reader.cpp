// MPEG audio (MP3) decoded whole from memory.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cstring>

#include "platform/ffmpeg/codecs.h"
#include "platform/ffmpeg/ffmpeg_log.h"
#include "platform/ffmpeg/ffmpeg_memory.h"

namespace zefr::ffmpeg {
namespace {

// What the sample converter was last set up for.
struct SourceFormat {
  AVChannelLayout layout{};
  int format = -1;
  int rate = 0;
};

// Everything FFmpeg hands out for one decode, released in one place.
struct Session {
  MemoryFile file;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwrContext* swr = nullptr;
  SourceFormat source;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  ~Session() {
    av_frame_free(&frame);
    av_packet_free(&packet);
    swr_free(&swr);
    av_channel_layout_uninit(&source.layout);
    avcodec_free_context(&codec);
    if (format) avformat_close_input(&format);
    free_memory_io(io);
  }
};

bool open_decoder(Session& s, int& stream_index, std::string& error) {
  s.io = open_memory_io(s.file);
  if (!s.io) {
    error = "out of memory";
    return false;
  }
  s.format = avformat_alloc_context();
  if (!s.format) return error = "out of memory", false;
  s.format->pb = s.io;
  const AVInputFormat* mp3 = av_find_input_format("mp3");
  if (avformat_open_input(&s.format, nullptr, mp3, nullptr) < 0) {
    s.format = nullptr;  // freed by the failed open
    return error = "not a readable MP3 stream", false;
  }
  if (avformat_find_stream_info(s.format, nullptr) < 0) return error = "damaged MP3 stream", false;
  const AVCodec* decoder = nullptr;
  stream_index = av_find_best_stream(s.format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
  if (stream_index < 0 || !decoder) return error = "MP3 file without audio", false;
  s.codec = avcodec_alloc_context3(decoder);
  if (!s.codec ||
      avcodec_parameters_to_context(s.codec, s.format->streams[stream_index]->codecpar) < 0 ||
      avcodec_open2(s.codec, decoder, nullptr) < 0)
    return error = "MP3 decoder could not start", false;
  return true;
}

// The converter is set up for the source layout, sample format and rate of the frame in
// hand. A damaged stream can change any of them between frames; converting a frame with a
// converter made for another layout reads planes that do not exist, so the converter is made
// again whenever they change. The output keeps the channels and rate of the first frame.
bool same_source(const SourceFormat& a, const AVFrame& frame) {
  return a.format == frame.format && a.rate == frame.sample_rate &&
         av_channel_layout_compare(&a.layout, &frame.ch_layout) == 0;
}

bool start_resampler(Session& s, DecodedSound& out, std::string& error) {
  AVFrame& frame = *s.frame;  // the converter set-up takes the layouts as non-const
  const int channels = frame.ch_layout.nb_channels;
  if (frame.sample_rate < kMinSoundRate || frame.sample_rate > kMaxSoundRate || channels < 1 ||
      frame.format < 0)
    return error = "unsupported MP3 format", false;
  if (!s.swr) {
    out.channels = channels == 1 ? 1 : 2;
    out.rate = frame.sample_rate;
  }
  swr_free(&s.swr);
  av_channel_layout_uninit(&s.source.layout);
  AVChannelLayout layout;
  av_channel_layout_default(&layout, out.channels);
  const int r = swr_alloc_set_opts2(&s.swr, &layout, AV_SAMPLE_FMT_S16, out.rate, &frame.ch_layout,
                                    AVSampleFormat(frame.format), frame.sample_rate, 0, nullptr);
  if (r < 0 || swr_init(s.swr) < 0 ||
      av_channel_layout_copy(&s.source.layout, &frame.ch_layout) < 0)
    return error = "MP3 sample conversion failed", false;
  s.source.format = frame.format;
  s.source.rate = frame.sample_rate;
  return true;
}

bool take_frames(Session& s, DecodedSound& out, std::string& error) {
  while (avcodec_receive_frame(s.codec, s.frame) == 0) {
    if ((!s.swr || !same_source(s.source, *s.frame)) && !start_resampler(s, out, error))
      return false;
    const int count = s.frame->nb_samples;
    const int room = count < 0 ? -1 : swr_get_out_samples(s.swr, count);
    const int64_t limit = kMaxPcmFrames * 4 * out.channels;
    if (room < 0 || int64_t(out.samples.size()) + int64_t(room) * out.channels > limit)
      return error = "MP3 sound too long", false;
    const size_t at = out.samples.size();
    out.samples.resize(at + size_t(room) * size_t(out.channels));
    uint8_t* dest = reinterpret_cast<uint8_t*>(out.samples.data() + at);
    const int got =
        swr_convert(s.swr, &dest, room, const_cast<const uint8_t**>(s.frame->extended_data), count);
    if (got < 0) return error = "MP3 sample conversion failed", false;
    out.samples.resize(at + size_t(got) * size_t(out.channels));
  }
  return true;
}

}  // namespace

bool read_mp3(std::span<const uint8_t> bytes, DecodedSound& out, std::string& error) {
  quiet_ffmpeg_log();
  Session s;
  s.file.bytes = bytes;
  int stream_index = -1;
  if (!open_decoder(s, stream_index, error)) return false;
  s.packet = av_packet_alloc();
  s.frame = av_frame_alloc();
  if (!s.packet || !s.frame) return error = "out of memory", false;
  out.samples.clear();
  while (av_read_frame(s.format, s.packet) >= 0) {
    const bool ours = s.packet->stream_index == stream_index;
    const bool sent = !ours || avcodec_send_packet(s.codec, s.packet) >= 0;
    av_packet_unref(s.packet);
    if (!sent) return error = "damaged MP3 data", false;
    if (ours && !take_frames(s, out, error)) return false;
  }
  avcodec_send_packet(s.codec, nullptr);
  if (!take_frames(s, out, error)) return false;
  if (out.samples.empty()) return error = "MP3 stream without sound", false;
  return true;
}

}  // namespace zefr::ffmpeg
