// The kit's movie: one at a time, decoded on its own thread into the pictures of a drawable
// and a stream of the mixer, both timed by the kit's clock from the moment it started.
#include "platform/kit.h"
#include "platform/kit_state.h"
#include "platform/movie/movie_decoder.h"

namespace zefr {

struct MoviePlayback {
  std::unique_ptr<MovieDecoder> decoder;
  Handle drawable = kNoHandle;
  SoundId sound = -1;
  uint32_t start_ms = 0;
  bool paused = false;
  bool finished = false;
};

MoviePlaybackSlot::MoviePlaybackSlot() = default;
MoviePlaybackSlot::~MoviePlaybackSlot() = default;

Handle Kit::movie_start(std::string_view path, std::string* error) {
  movie_close();
  std::vector<uint8_t> bytes;
  if (!read_path(path, bytes)) return kNoHandle;
  std::string why;
  std::unique_ptr<MovieDecoder> decoder = MovieDecoder::open(std::move(bytes), why);
  if (!decoder) {
    if (error) *error = why;
    return kNoHandle;
  }
  auto m = std::make_unique<MoviePlayback>();
  m->drawable = state_->drawables.add(
      DrawablePixels(Image(decoder->width(), decoder->height(), Pixel{0, 0, 0, 255})));
  if (decoder->has_audio()) {
    MovieDecoder* d = decoder.get();
    m->sound =
        mixer().add_stream({[d](int16_t* out, int frames) { return d->read_audio(out, frames); },
                            [d](int64_t frame) { return frame == 0 && d->audio_at_start(); }});
    mixer().play(m->sound, false);
  }
  m->decoder = std::move(decoder);
  m->start_ms = now_ms();
  const Handle drawable = m->drawable;
  state_->movie.playback = std::move(m);
  return drawable;
}

void Kit::movie_pause() {
  MoviePlayback* m = state_->movie.playback.get();
  if (!m || m->paused) return;
  m->paused = true;
  if (m->sound >= 0) mixer().pause(m->sound);
}

int Kit::movie_playing() {
  MoviePlayback* m = state_->movie.playback.get();
  if (!m || m->paused || m->finished) return 0;
  Image picture;
  bool changed = false;
  if (!m->decoder->picture_at(int64_t(now_ms() - m->start_ms), picture, changed))
    m->finished = true;
  if (Image* shown = state_->drawable_to_change(m->drawable); shown && changed) {
    // A new picture: frames drawn from the last one never pass for this one.
    state_->drawable_changing(m->drawable);
    *shown = std::move(picture);
  }
  return m->finished ? 0 : 1;
}

void Kit::movie_volume(int volume) {
  MoviePlayback* m = state_->movie.playback.get();
  if (m && m->sound >= 0)
    mixer().set_volume(m->sound, std::clamp(volume, 0, 10000) * Mixer::kMaxVolume / 10000);
}

void Kit::movie_close() {
  std::unique_ptr<MoviePlayback> m = std::move(state_->movie.playback);
  if (!m) return;
  if (m->sound >= 0) mixer().remove(m->sound);  // before the decoder its stream reads from
  free_drawable(m->drawable);
}

}  // namespace zefr
