// Writes a short Ogg Theora movie, with Vorbis sound when it has any, into memory.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "platform/ffmpeg/codecs.h"
#include "platform/ffmpeg/ffmpeg_log.h"
#include "platform/movie/movie_encoder.h"

namespace zefr::ffmpeg {
namespace {

// source.audio is taken as interleaved stereo at this rate; at 25 fps each picture spans 44100 /
// 25 = 1764 samples.
constexpr int kAudioRate = 44100;

// Owns every FFmpeg object of one encode, so each early error return frees them all. While pb is
// still open, the destructor closes the memory buffer and drops its bytes; the success path takes
// pb first.
struct Encoding {
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  AVStream* video_stream = nullptr;
  AVStream* audio_stream = nullptr;
  SwsContext* sws = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  ~Encoding() {
    av_packet_free(&packet);
    av_frame_free(&frame);
    sws_freeContext(sws);
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    if (format) {
      if (format->pb) {
        uint8_t* rest = nullptr;
        avio_close_dyn_buf(format->pb, &rest);
        av_free(rest);
      }
      avformat_free_context(format);
    }
  }
};

// Returns nullptr when the codec is missing, the stream cannot be added, or the encoder does not
// open or will not hand over its parameters.
AVCodecContext* open_encoder(Encoding& e, const AVCodec* codec, AVStream*& stream,
                             void (*setup)(AVCodecContext&, const MovieSource&),
                             const MovieSource& source) {
  AVCodecContext* c = codec ? avcodec_alloc_context3(codec) : nullptr;
  if (!c) return nullptr;
  setup(*c, source);
  // Must be set before avcodec_open2, so the encoder puts its headers in extradata, which the
  // parameter copy then hands to the stream.
  if (e.format->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  c->thread_count = 1;  // the same bytes on every machine
  stream = avformat_new_stream(e.format, nullptr);
  if (avcodec_open2(c, codec, nullptr) < 0 || !stream ||
      avcodec_parameters_from_context(stream->codecpar, c) < 0) {
    avcodec_free_context(&c);
    return nullptr;
  }
  // This is only the starting value: avformat_write_header may change the stream's time base,
  // which is why send rescales each packet.
  stream->time_base = c->time_base;
  return c;
}

void video_setup(AVCodecContext& c, const MovieSource& s) {
  // The size comes from the first picture; encode_ogg_movie rejects later pictures of another
  // size.
  c.width = s.frames.front().width;
  c.height = s.frames.front().height;
  c.pix_fmt = AV_PIX_FMT_YUV420P;
  // With a time base of 1/fps, a picture's pts is simply its index.
  c.time_base = {1, s.fps};
  c.framerate = {s.fps, 1};
  // One keyframe per second of pictures.
  c.gop_size = s.fps;
  c.bit_rate = 4'000'000;
}

void audio_setup(AVCodecContext& c, const MovieSource&) {
  c.sample_rate = kAudioRate;
  c.sample_fmt = AV_SAMPLE_FMT_FLTP;
  c.ch_layout = AV_CHANNEL_LAYOUT_STEREO;
  c.time_base = {1, kAudioRate};
  c.bit_rate = 128'000;
}

// Sends a frame (or the end, for nullptr) and writes every packet that comes out.
bool send(Encoding& e, AVCodecContext* c, AVStream* stream, AVFrame* frame) {
  // A nullptr frame flushes the encoder. The loop ends when the encoder has no more packets for
  // now.
  if (avcodec_send_frame(c, frame) < 0) return false;
  while (avcodec_receive_packet(c, e.packet) == 0) {
    // Converts from codec ticks to the stream's ticks, which the muxer may have changed.
    av_packet_rescale_ts(e.packet, c->time_base, stream->time_base);
    e.packet->stream_index = stream->index;
    if (av_interleaved_write_frame(e.format, e.packet) < 0) return false;
  }
  return true;
}

bool write_picture(Encoding& e, const Image& image, int64_t pts) {
  AVFrame* f = e.frame;
  // The one frame serves both pictures and sound, so its old fields and buffer are dropped before
  // it is refilled.
  av_frame_unref(f);
  f->format = AV_PIX_FMT_YUV420P;
  f->width = image.width;
  f->height = image.height;
  if (av_frame_get_buffer(f, 0) < 0) return false;
  // BGRA is a single packed plane of 4 bytes per pixel; sws spreads it over the three YUV 4:2:0
  // planes.
  const uint8_t* planes[1] = {reinterpret_cast<const uint8_t*>(image.pixels.data())};
  const int strides[1] = {image.width * 4};
  sws_scale(e.sws, planes, strides, 0, image.height, f->data, f->linesize);
  f->pts = pts;
  return send(e, e.video, e.video_stream, f);
}

bool write_sound(Encoding& e, const std::vector<int16_t>& audio, int64_t at, int count) {
  AVFrame* f = e.frame;
  av_frame_unref(f);
  f->format = AV_SAMPLE_FMT_FLTP;
  f->sample_rate = kAudioRate;
  f->nb_samples = count;
  av_channel_layout_copy(&f->ch_layout, &e.audio->ch_layout);
  if (av_frame_get_buffer(f, 0) < 0) return false;
  for (int ch = 0; ch < 2; ++ch) {
    auto* plane = reinterpret_cast<float*>(f->data[ch]);
    // Sample at+k of channel ch sits at index 2*(at+k)+ch; at=1024, k=0, ch=1 reads index 2049.
    // Dividing by 32768 maps -32768 to -1.0.
    for (int k = 0; k < count; ++k) plane[k] = float(audio[size_t(2 * (at + k) + ch)]) / 32768.0f;
  }
  // The time base is 1/44100, so the pts counts samples.
  f->pts = at;
  return send(e, e.audio, e.audio_stream, f);
}

}  // namespace

bool encode_ogg_movie(const MovieSource& source, std::vector<uint8_t>& out, std::string& error) {
  quiet_ffmpeg_log();
  // 4:2:0 halves the colour planes both ways, so odd sides cannot be encoded.
  if (source.frames.empty() || source.fps <= 0 || source.frames.front().width % 2 != 0 ||
      source.frames.front().height % 2 != 0)
    return error = "a movie needs pictures of even sides and a rate", false;
  Encoding e;
  if (avformat_alloc_output_context2(&e.format, nullptr, "ogg", nullptr) < 0 ||
      avio_open_dyn_buf(&e.format->pb) < 0)
    return error = "the Ogg writer could not start", false;
  // Keeps random IDs and version strings out of the output, so the same source gives the same
  // bytes.
  e.format->flags |= AVFMT_FLAG_BITEXACT;
  e.video = open_encoder(e, avcodec_find_encoder(AV_CODEC_ID_THEORA), e.video_stream, video_setup,
                         source);
  if (!e.video) return error = "no Theora encoder", false;
  const bool sound = !source.audio.empty();
  if (sound) {
    e.audio = open_encoder(e, avcodec_find_encoder_by_name("libvorbis"), e.audio_stream,
                           audio_setup, source);
    if (!e.audio) return error = "no Vorbis encoder", false;
  }
  const Image& first = source.frames.front();
  e.sws = sws_getContext(first.width, first.height, AV_PIX_FMT_BGRA, first.width, first.height,
                         AV_PIX_FMT_YUV420P, SWS_BILINEAR | SWS_BITEXACT | SWS_ACCURATE_RND,
                         nullptr, nullptr, nullptr);
  e.frame = av_frame_alloc();
  e.packet = av_packet_alloc();
  if (!e.sws || !e.frame || !e.packet || avformat_write_header(e.format, nullptr) < 0)
    return error = "the movie could not start", false;

  // Pictures and sound in time order, so the muxer interleaves them evenly.
  const int64_t samples = int64_t(source.audio.size() / 2);
  // Every sound frame but the last has the encoder's frame_size samples; 1024 is used when the
  // encoder reports none.
  const int chunk = e.audio && e.audio->frame_size > 0 ? e.audio->frame_size : 1024;
  int64_t at = 0;
  for (size_t k = 0; k < source.frames.size(); ++k) {
    const Image& picture = source.frames[k];
    if (picture.width != first.width || picture.height != first.height)
      return error = "movie pictures differ in size", false;
    if (!write_picture(e, picture, int64_t(k))) return error = "Theora encoding failed", false;
    // Sound is written up to the end of picture k. At 25 fps with 1024-sample chunks, picture 0
    // ends at 1764, so chunks at 0 and 1024 go out and at reaches 2048.
    const int64_t until = std::min(samples, int64_t(k + 1) * kAudioRate / source.fps);
    for (; sound && at < until; at += chunk)
      if (!write_sound(e, source.audio, at, int(std::min<int64_t>(chunk, samples - at))))
        return error = "Vorbis encoding failed", false;
  }
  // Sound that runs past the last picture.
  for (; sound && at < samples; at += chunk)
    if (!write_sound(e, source.audio, at, int(std::min<int64_t>(chunk, samples - at))))
      return error = "Vorbis encoding failed", false;
  // Both encoders are flushed before the trailer, so their last packets go into the file.
  if (!send(e, e.video, e.video_stream, nullptr) ||
      (sound && !send(e, e.audio, e.audio_stream, nullptr)) || av_write_trailer(e.format) < 0)
    return error = "the movie could not be finished", false;
  uint8_t* bytes = nullptr;
  const int size = avio_close_dyn_buf(e.format->pb, &bytes);
  // Cleared so the destructor does not close the buffer a second time.
  e.format->pb = nullptr;
  // A negative size leaves out empty.
  out.assign(bytes, bytes + std::max(size, 0));
  av_free(bytes);
  return true;
}

}  // namespace zefr::ffmpeg
