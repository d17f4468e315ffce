// A movie decoded on a worker thread: the worker decodes a little ahead and waits; the readers
// wait for what they need, so the same movie gives the same pictures and sound on every run.
// Pictures wait in the movie's own format (a third of BGRA's size for the usual 4:2:0) and are
// turned into BGRA only when one is shown.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/audio/mixer.h"
#include "platform/ffmpeg/codecs.h"
#include "platform/ffmpeg/ffmpeg_log.h"
#include "platform/ffmpeg/ffmpeg_memory.h"

namespace zefr::ffmpeg {
namespace {

constexpr size_t kPicturesAhead = 4;
// The mixer keeps a second of sound decoded ahead, so the pictures of that second wait in
// memory too; however far the sound lags in the file, no more than this many do.
constexpr size_t kPicturesMost = 48;
constexpr size_t kAudioAhead = size_t(Mixer::kRate) * Mixer::kChannels;  // one second

AVCodecContext* open_codec(AVFormatContext* format, int index) {
  const AVCodec* decoder = avcodec_find_decoder(format->streams[index]->codecpar->codec_id);
  if (!decoder) return nullptr;
  AVCodecContext* codec = avcodec_alloc_context3(decoder);
  if (!codec || avcodec_parameters_to_context(codec, format->streams[index]->codecpar) < 0 ||
      avcodec_open2(codec, decoder, nullptr) < 0) {
    avcodec_free_context(&codec);
    return nullptr;
  }
  return codec;
}

class Movie final : public MovieReader {
 public:
  static Movie* open(std::vector<uint8_t>& bytes, std::string& error);
  ~Movie() override;
  Movie(const Movie&) = delete;
  Movie& operator=(const Movie&) = delete;

  int width() const override;
  int height() const override;
  bool has_audio() const override;
  bool picture_at(int64_t ms, Image& out, bool& changed) override;
  int read_audio(int16_t* out, int frames) override;
  bool audio_at_start() const override;

  struct Session;

 private:
  struct FreeFrame {
    void operator()(AVFrame* frame) const;
  };
  struct Picture {
    int64_t ms = 0;
    std::unique_ptr<AVFrame, FreeFrame> frame;  // as decoded
  };
  Movie() = default;
  void run();
  bool ahead_enough() const;  // under the lock
  void push_picture(Picture p);
  void push_audio(const int16_t* samples, int frames);

  std::unique_ptr<Session> session_;
  std::thread worker_;
  mutable std::mutex lock_;
  std::condition_variable wake_;
  std::deque<Picture> pictures_;
  std::deque<int16_t> audio_;
  bool ended_ = false;
  bool audio_read_ = false;  // the worker decoded everything (or gave up on damage)
  bool stop_ = false;
  int64_t frame_ms_ = 40;    // how long a picture stays, from the stream's rate
  int64_t last_end_ms_ = 0;  // when the last picture decoded so far stops showing
};

}  // namespace

// Everything FFmpeg hands out for one movie, released in one place.
struct Movie::Session {
  std::vector<uint8_t> bytes;
  MemoryFile file;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  int video_index = -1, audio_index = -1;
  SwsContext* sws = nullptr;  // the reader's, turning a picture into BGRA
  SwrContext* swr = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int64_t next_ms = 0;  // a picture without a time follows the one before
  std::vector<int16_t> converted;
  ~Session() {
    av_frame_free(&frame);
    av_packet_free(&packet);
    sws_freeContext(sws);
    swr_free(&swr);
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    if (format) avformat_close_input(&format);
    free_memory_io(io);
  }
};

Movie* Movie::open(std::vector<uint8_t>& bytes, std::string& error) {
  quiet_ffmpeg_log();
  std::unique_ptr<Movie> m(new Movie);
  m->session_ = std::make_unique<Session>();
  Session& s = *m->session_;
  s.bytes = std::move(bytes);
  s.file.bytes = s.bytes;
  s.io = open_memory_io(s.file);
  s.format = s.io ? avformat_alloc_context() : nullptr;
  if (!s.format) return error = "out of memory", nullptr;
  s.format->pb = s.io;
  if (avformat_open_input(&s.format, nullptr, nullptr, nullptr) < 0) {
    s.format = nullptr;  // freed by the failed open
    return error = "not a movie", nullptr;
  }
  if (avformat_find_stream_info(s.format, nullptr) < 0) return error = "damaged movie", nullptr;
  s.video_index = av_find_best_stream(s.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (s.video_index < 0) return error = "a movie without pictures", nullptr;
  s.video = open_codec(s.format, s.video_index);
  if (!s.video) return error = "no decoder for the movie's pictures", nullptr;
  if (s.video->width <= 0 || s.video->height <= 0 || s.video->width > kMaxImageSide ||
      s.video->height > kMaxImageSide)
    return error = "movie pictures of an unusable size", nullptr;
  s.audio_index = av_find_best_stream(s.format, AVMEDIA_TYPE_AUDIO, -1, s.video_index, nullptr, 0);
  if (s.audio_index >= 0) {
    s.audio = open_codec(s.format, s.audio_index);
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    if (!s.audio ||
        swr_alloc_set_opts2(&s.swr, &stereo, AV_SAMPLE_FMT_S16, Mixer::kRate, &s.audio->ch_layout,
                            s.audio->sample_fmt, s.audio->sample_rate, 0, nullptr) < 0 ||
        swr_init(s.swr) < 0) {
      avcodec_free_context(&s.audio);  // the pictures play without their sound
      s.audio_index = -1;
    }
  }
  s.packet = av_packet_alloc();
  s.frame = av_frame_alloc();
  if (!s.packet || !s.frame) return error = "out of memory", nullptr;
  const AVRational rate = av_guess_frame_rate(s.format, s.format->streams[s.video_index], nullptr);
  if (rate.num > 0 && rate.den > 0) m->frame_ms_ = std::max<int64_t>(1, 1000 * rate.den / rate.num);
  m->worker_ = std::thread([p = m.get()] { p->run(); });
  return m.release();
}

Movie::~Movie() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

int Movie::width() const {
  return session_->video->width;
}
int Movie::height() const {
  return session_->video->height;
}
bool Movie::has_audio() const {
  return session_->audio_index >= 0;
}

bool Movie::ahead_enough() const {
  if (pictures_.size() >= kPicturesMost) return true;
  return pictures_.size() >= kPicturesAhead && (!has_audio() || audio_.size() >= kAudioAhead);
}

void Movie::push_picture(Picture p) {
  std::lock_guard<std::mutex> hold(lock_);
  last_end_ms_ = std::max(last_end_ms_, p.ms + frame_ms_);
  pictures_.push_back(std::move(p));
  wake_.notify_all();
}

void Movie::push_audio(const int16_t* samples, int frames) {
  std::lock_guard<std::mutex> hold(lock_);
  audio_.insert(audio_.end(), samples, samples + size_t(frames) * Mixer::kChannels);
  wake_.notify_all();
}

// Decodes packet after packet until the end, a damage it cannot pass, or the stop.
void Movie::run() {
  Session& s = *session_;
  bool draining = false;
  for (;;) {
    {
      std::unique_lock<std::mutex> hold(lock_);
      wake_.wait(hold, [this] { return stop_ || !ahead_enough(); });
      if (stop_) return;
    }
    if (!draining && av_read_frame(s.format, s.packet) < 0) draining = true;
    const bool is_video = !draining && s.packet->stream_index == s.video_index;
    const bool is_audio = !draining && s.packet->stream_index == s.audio_index;
    if (draining) {
      avcodec_send_packet(s.video, nullptr);
      if (s.audio) avcodec_send_packet(s.audio, nullptr);
    } else if (is_video) {
      avcodec_send_packet(s.video, s.packet);
    } else if (is_audio) {
      avcodec_send_packet(s.audio, s.packet);
    }
    av_packet_unref(s.packet);
    if (draining || is_video) {
      const AVRational base = s.format->streams[s.video_index]->time_base;
      while (avcodec_receive_frame(s.video, s.frame) == 0) {
        const AVFrame& f = *s.frame;
        if (!sws_isSupportedInput(AVPixelFormat(f.format)) || f.width > kMaxImageSide ||
            f.height > kMaxImageSide)
          continue;
        Picture p;
        p.ms = f.best_effort_timestamp == AV_NOPTS_VALUE
                   ? s.next_ms
                   : av_rescale_q(f.best_effort_timestamp, base, AVRational{1, 1000});
        s.next_ms = p.ms + frame_ms_;
        p.frame.reset(av_frame_alloc());
        if (!p.frame || av_frame_ref(p.frame.get(), s.frame) < 0) continue;
        push_picture(std::move(p));
      }
    }
    if ((draining || is_audio) && s.audio) {
      while (avcodec_receive_frame(s.audio, s.frame) == 0) {
        const int room = swr_get_out_samples(s.swr, s.frame->nb_samples);
        if (room <= 0) continue;
        s.converted.resize(size_t(room) * Mixer::kChannels);
        uint8_t* out[1] = {reinterpret_cast<uint8_t*>(s.converted.data())};
        const int got =
            swr_convert(s.swr, out, room, const_cast<const uint8_t**>(s.frame->extended_data),
                        s.frame->nb_samples);
        if (got > 0) push_audio(s.converted.data(), got);
      }
    }
    if (draining) break;
  }
  std::lock_guard<std::mutex> hold(lock_);
  ended_ = true;
  wake_.notify_all();
}

void Movie::FreeFrame::operator()(AVFrame* frame) const {
  av_frame_free(&frame);
}

bool Movie::picture_at(int64_t ms, Image& out, bool& changed) {
  changed = false;
  std::unique_lock<std::mutex> hold(lock_);
  Picture due;
  for (;;) {
    while (!pictures_.empty() && pictures_.front().ms <= ms) {
      due = std::move(pictures_.front());
      pictures_.pop_front();
    }
    if (!pictures_.empty() || ended_) break;
    wake_.notify_all();
    wake_.wait(hold);
  }
  wake_.notify_all();
  const bool playing = !(ended_ && pictures_.empty() && ms >= last_end_ms_);
  hold.unlock();
  // Only the last picture due is shown; those it passed over are never turned into BGRA.
  if (due.frame) {
    const AVFrame& f = *due.frame;
    Session& s = *session_;
    s.sws = sws_getCachedContext(
        s.sws, f.width, f.height, AVPixelFormat(f.format), f.width, f.height, AV_PIX_FMT_BGRA,
        SWS_BILINEAR | SWS_BITEXACT | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    if (s.sws) {
      out = Image(f.width, f.height, Pixel{0, 0, 0, 255});
      uint8_t* planes[1] = {reinterpret_cast<uint8_t*>(out.pixels.data())};
      const int strides[1] = {f.width * 4};
      sws_scale(s.sws, f.data, f.linesize, 0, f.height, planes, strides);
      changed = true;
    }
  }
  return playing;
}

bool Movie::audio_at_start() const {
  std::lock_guard<std::mutex> hold(lock_);
  return !audio_read_;
}

int Movie::read_audio(int16_t* out, int frames) {
  const size_t wanted = size_t(std::max(frames, 0)) * Mixer::kChannels;
  std::unique_lock<std::mutex> hold(lock_);
  wake_.wait(hold, [&] { return audio_.size() >= wanted || ended_ || ahead_enough(); });
  const size_t n = std::min(wanted, audio_.size());
  audio_read_ = audio_read_ || n > 0;
  std::copy_n(audio_.begin(), n, out);
  audio_.erase(audio_.begin(), audio_.begin() + std::ptrdiff_t(n));
  wake_.notify_all();
  if (ended_ || n == wanted) return int(n / Mixer::kChannels);
  // The sound lags the pictures further than the worker reads ahead: silence fills in, so
  // the stream goes on rather than ending.
  std::fill(out + n, out + wanted, int16_t{0});
  return frames;
}

MovieReader* open_movie(std::vector<uint8_t>& bytes, std::string& error) {
  return Movie::open(bytes, error);
}

}  // namespace zefr::ffmpeg
