/*
 * Mixes in-memory sounds and streamed music into clamped 16-bit stereo. Voices live in a vector
 * indexed by SoundId and are guarded by lock_, under which every control call changes a voice's
 * state, gain or fade. service() collects the non-stopped streams while locked, then decodes into
 * each Stream's ring without the lock. mix() runs in chunks of 1024 frames: mix_voice takes frames
 * from a sound's PCM or a stream's ring, Voice::add applies the gain and steps the fade into a
 * 32-bit accumulator, and the sum is clamped to 16 bits. A stream's ring is shared through its
 * written and consumed counters, with fill() advancing one and mix_voice the other.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

namespace zefr {
namespace {

// Gains are 16.16 fixed point: a sample is multiplied by the gain and shifted right by 16.
constexpr int32_t kUnityGain = 1 << 16;
constexpr int kChunkFrames = 1024;  // mixed at a time into the 32-bit accumulator

// Volume 255 with attenuation 0 gives 65536; volume 128 with 2000 (20 dB) gives 128/255 x 0.1 x
// 65536, about 3290.
int32_t gain_for(int volume, int attenuation) {
  const double linear = volume / double(Mixer::kMaxVolume) * std::pow(10.0, -attenuation / 2000.0);
  return int32_t(std::lround(linear * kUnityGain));
}

}  // namespace

// A ring of decoded frames: service() writes on the control thread, mix() reads on the audio
// thread. The two counters only grow; each side writes one of them.
struct Mixer::Stream {
  StreamSource source;
  std::vector<int16_t> ring = std::vector<int16_t>(size_t(kStreamRingFrames) * 2);
  // written - consumed is the number of frames ready; a frame's place in the ring is its count
  // modulo kStreamRingFrames.
  std::atomic<int64_t> written{0};
  std::atomic<int64_t> consumed{0};
  std::atomic<bool> ended{false};

  // Decodes until the ring is full or the source ends; loops by rewinding the source.
  void fill(bool loop, int64_t loop_start) {
    bool rewound = false;  // a source that yields nothing right after a rewind has ended
    while (!ended.load()) {
      const int64_t w = written.load();
      // With written 50000, consumed 20000 and a ring of 44100, 14100 frames are free; at is 5900,
      // and want is min(14100, 38200) = 14100.
      const int64_t free = kStreamRingFrames - (w - consumed.load());
      if (free <= 0) return;
      const int64_t at = w % kStreamRingFrames;
      // A read stops at the end of the ring, and the next pass of the loop carries on at slot 0.
      const int want = int(std::min(free, kStreamRingFrames - at));
      const int got = source.read ? source.read(ring.data() + at * 2, want) : 0;
      if (got > 0) {
        written.store(w + std::min(got, want));
        rewound = false;
      } else if (loop && !rewound && source.rewind && source.rewind(loop_start)) {
        rewound = true;
      } else {
        ended.store(true);
      }
    }
  }

  void restart() {
    written.store(0);
    consumed.store(0);
    // A stream that cannot rewind to frame 0 is marked ended, so mixing it stops the voice.
    ended.store(!source.rewind || !source.rewind(0));
  }
};

struct Mixer::Voice {
  enum class State { Stopped, Playing, Paused };
  Pcm pcm;                         // sounds
  std::unique_ptr<Stream> stream;  // streams
  State state = State::Stopped;
  bool loop = false;
  int64_t pos = 0;
  int64_t loop_start = 0;
  int volume = kMaxVolume;
  int attenuation = 0;
  int32_t gain = kUnityGain;
  // A fade moves the gain from fade_from to fade_target over fade_total frames.
  int32_t fade_from = 0, fade_target = 0;
  int64_t fade_total = 0, fade_done = 0;
  bool fade_stop = false;

  // A stream voice counts as not empty even before anything is decoded.
  bool empty() const { return !stream && pcm.frames() == 0; }

  // Adds `n` frames of `src` to `acc` with the voice's gain, stepping its fade.
  void add(const int16_t* src, int32_t* acc, int n) {
    if (fade_total == 0) {
      for (int i = 0; i < n * 2; ++i) acc[i] += (src[i] * gain) >> 16;
      return;
    }
    const int64_t span = int64_t(fade_target) - fade_from;
    for (int i = 0; i < n; ++i) {
      ++fade_done;
      // The gain moves every frame: from 65536 to 0 over 44100 frames, it is 32768 after 22050
      // frames.
      gain = int32_t(fade_from + span * fade_done / fade_total);
      acc[i * 2] += (src[i * 2] * gain) >> 16;
      acc[i * 2 + 1] += (src[i * 2 + 1] * gain) >> 16;
    }
  }
};

Mixer::Mixer() {
  // Reserved so that service() does not allocate for the first 16 streams.
  service_list_.reserve(16);
}
Mixer::~Mixer() = default;

Mixer::Voice* Mixer::find(SoundId id) {
  return id >= 0 && size_t(id) < voices_.size() ? voices_[size_t(id)].get() : nullptr;
}
const Mixer::Voice* Mixer::find(SoundId id) const {
  return id >= 0 && size_t(id) < voices_.size() ? voices_[size_t(id)].get() : nullptr;
}

SoundId Mixer::add_sound(Pcm pcm) {
  auto v = std::make_unique<Voice>();
  v->pcm = std::move(pcm);
  std::lock_guard hold(lock_);
  // Removed slots are null and are filled first, so a removed id can come back for a new sound.
  const auto slot = std::find(voices_.begin(), voices_.end(), nullptr);
  if (slot != voices_.end()) {
    *slot = std::move(v);
    return SoundId(slot - voices_.begin());
  }
  voices_.push_back(std::move(v));
  return SoundId(voices_.size() - 1);
}

SoundId Mixer::add_stream(StreamSource source) {
  auto stream = std::make_unique<Stream>();
  stream->source = std::move(source);
  const SoundId id = add_sound(Pcm{});
  std::lock_guard hold(lock_);
  voices_[size_t(id)]->stream = std::move(stream);
  // Keeps room in service_list_ for one job per voice, so service() does not grow it.
  if (service_list_.capacity() < voices_.size()) service_list_.reserve(voices_.size());
  return id;
}

void Mixer::remove(SoundId id) {
  std::unique_ptr<Voice> gone;  // freed after the lock is released
  std::lock_guard hold(lock_);
  if (find(id)) gone = std::move(voices_[size_t(id)]);
}

bool Mixer::play(SoundId id, bool loop, bool from_start) {
  std::unique_lock hold(lock_);
  Voice* v = find(id);
  if (!v || v->empty()) return false;
  v->loop = loop;
  // A sound that has played to its end starts again from 0, even when it is resumed.
  if (from_start || (!v->stream && v->pos >= v->pcm.frames())) v->pos = 0;
  if (v->stream && from_start) {
    // The audio thread leaves a stopped voice alone, so the ring can be reset and refilled.
    v->state = Voice::State::Stopped;
    // The lock is released while decoding, so mix() is not held up by the decoder.
    hold.unlock();
    v->stream->restart();
    v->stream->fill(loop, v->loop_start);
    hold.lock();
  }
  v->state = Voice::State::Playing;
  return true;
}

void Mixer::stop(SoundId id) {
  std::lock_guard hold(lock_);
  if (Voice* v = find(id)) v->state = Voice::State::Stopped;
}

void Mixer::pause(SoundId id) {
  std::lock_guard hold(lock_);
  Voice* v = find(id);
  if (v && v->state == Voice::State::Playing) v->state = Voice::State::Paused;
}

void Mixer::resume(SoundId id) {
  std::lock_guard hold(lock_);
  Voice* v = find(id);
  if (v && v->state == Voice::State::Paused) v->state = Voice::State::Playing;
}

bool Mixer::playing(SoundId id) const {
  std::lock_guard hold(lock_);
  const Voice* v = find(id);
  return v && v->state == Voice::State::Playing;
}

int64_t Mixer::position(SoundId id) const {
  std::lock_guard hold(lock_);
  const Voice* v = find(id);
  return v ? v->pos : 0;
}

int Mixer::source_rate(SoundId id) const {
  std::lock_guard hold(lock_);
  const Voice* v = find(id);
  return !v ? 0 : v->stream || v->pcm.source_rate <= 0 ? kRate : v->pcm.source_rate;
}

void Mixer::set_volume(SoundId id, int volume) {
  std::lock_guard hold(lock_);
  if (Voice* v = find(id)) {
    v->volume = std::clamp(volume, 0, kMaxVolume);
    v->gain = gain_for(v->volume, v->attenuation);
    // Setting fade_total to 0 ends any running fade at the new gain.
    v->fade_total = 0;
  }
}

void Mixer::set_attenuation(SoundId id, int hundredths_db) {
  std::lock_guard hold(lock_);
  if (Voice* v = find(id)) {
    v->attenuation = std::clamp(hundredths_db, 0, kMaxAttenuation);
    v->gain = gain_for(v->volume, v->attenuation);
    v->fade_total = 0;
  }
}

int Mixer::volume(SoundId id) const {
  std::lock_guard hold(lock_);
  const Voice* v = find(id);
  return v ? v->volume : 0;
}

void Mixer::set_loop_start(SoundId id, int64_t frame) {
  std::lock_guard hold(lock_);
  if (Voice* v = find(id)) v->loop_start = std::max<int64_t>(frame, 0);
}

void Mixer::fade_to(SoundId id, int volume, int ms, bool stop_at_end) {
  std::lock_guard hold(lock_);
  Voice* v = find(id);
  if (!v) return;
  v->volume = std::clamp(volume, 0, kMaxVolume);
  const int32_t target = gain_for(v->volume, v->attenuation);
  // For example, 500 ms is 22050 frames.
  const int64_t frames = int64_t(std::max(ms, 0)) * kRate / 1000;
  if (frames == 0) {
    v->gain = target;
    v->fade_total = 0;
    if (stop_at_end) v->state = Voice::State::Stopped;
    return;
  }
  // The fade starts from the current gain, which may be partway through an earlier fade.
  v->fade_from = v->gain;
  v->fade_target = target;
  v->fade_total = frames;
  v->fade_done = 0;
  v->fade_stop = stop_at_end;
}

void Mixer::set_load_rate_factor(double factor) {
  // A factor out of range is ignored and the previous one stays.
  if (factor >= kMinRateFactor && factor <= kMaxRateFactor) load_rate_factor_ = factor;
}

void Mixer::service() {
  {
    std::lock_guard hold(lock_);
    service_list_.clear();
    for (auto& v : voices_) {
      // Paused streams are included so that their rings stay full.
      if (v && v->stream && v->state != Voice::State::Stopped)
        service_list_.push_back({v->stream.get(), v->loop, v->loop_start});
    }
  }
  // Only this thread removes voices, so the streams stay alive while decoding unlocked.
  for (const StreamJob& job : service_list_) job.stream->fill(job.loop, job.loop_start);
}

void Mixer::mix_voice(Voice& v, int32_t* acc, int frames) {
  int done = 0;
  while (done < frames && v.state == Voice::State::Playing) {
    int n = frames - done;
    // The chunk stops where the fade ends, so the fade's end is handled on its exact frame.
    if (v.fade_total > 0) n = int(std::min<int64_t>(n, v.fade_total - v.fade_done));
    const int16_t* src = nullptr;
    if (v.stream) {
      Stream& s = *v.stream;
      const int64_t read = s.consumed.load();
      const int64_t avail = s.written.load() - read;
      if (avail <= 0) {
        if (s.ended.load()) v.state = Voice::State::Stopped;
        return;  // an underrun is silence; the voice goes on once service() catches up
      }
      const int64_t at = read % kStreamRingFrames;
      // The read also stops at the end of the ring; the next pass of the loop takes the wrapped
      // part.
      n = int(std::min({int64_t(n), avail, kStreamRingFrames - at}));
      src = s.ring.data() + at * 2;
    } else {
      n = int(std::min<int64_t>(n, v.pcm.frames() - v.pos));
      src = v.pcm.samples.data() + v.pos * 2;
    }
    v.add(src, acc + done * 2, n);
    done += n;
    v.pos += n;
    if (v.stream) {
      v.stream->consumed.fetch_add(n);
      // A stream stops only when its source has ended and every decoded frame has been mixed.
      if (v.stream->ended.load() && v.stream->written.load() == v.stream->consumed.load())
        v.state = Voice::State::Stopped;
    } else if (v.pos >= v.pcm.frames()) {
      if (v.loop)
        v.pos = v.loop_start < v.pcm.frames() ? v.loop_start : 0;
      else
        v.state = Voice::State::Stopped;
    }
    if (v.fade_total > 0 && v.fade_done == v.fade_total) {
      v.fade_total = 0;
      v.gain = v.fade_target;
      if (v.fade_stop) v.state = Voice::State::Stopped;
    }
  }
}

void Mixer::mix(int16_t* out, int frames) {
  // The accumulator is on the stack, so mixing allocates nothing; its 32 bits hold the sum of many
  // voices until the clamp.
  std::array<int32_t, kChunkFrames * 2> acc;
  std::lock_guard hold(lock_);
  while (frames > 0) {
    const int n = std::min(frames, kChunkFrames);
    std::fill_n(acc.begin(), n * 2, 0);
    for (auto& v : voices_) {
      // A voice that stops partway through a chunk leaves the rest of that chunk silent.
      if (v && v->state == Voice::State::Playing) mix_voice(*v, acc.data(), n);
    }
    for (int i = 0; i < n * 2; ++i) out[i] = int16_t(std::clamp(acc[size_t(i)], -32768, 32767));
    out += n * 2;
    frames -= n;
  }
}

}  // namespace zefr
