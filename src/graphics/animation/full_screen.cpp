// The full-screen animation of ANIM: a picture sequence shown at a fixed rate by the clock, or
// a movie, each holding the script (busy 1) until it ends or a click ends it.
#include <cstdint>

#include "graphics/animation.h"
#include "graphics/animation/animation_files.h"
#include "graphics/layer_values.h"
#include "script/sjis.h"
#include "state/system_values.h"

namespace zefr {

using namespace anim;

namespace {

// The folders are tried in this order, and the first one holding the name's numbered files is
// used.
constexpr const char* kSequenceFolders[] = {"ZR_JPG\\", "ZR_JPG2\\", "ZR_JPG3\\"};
constexpr int kGMasterVolume = 90, kGEffectVolume = 93;

void free_frame(Engine& e) {
  AnimationState& a = e.animation;
  if (a.drawable >= 0) e.kit.free_drawable(a.drawable);
  // Setting -1 marks the frame as freed, so a second call frees nothing.
  a.drawable = -1;
}

void end_sequence(Engine& e) {
  free_frame(e);
  // A zero rate is what animation_playing, skip_animation and draw_animation test, so zeroing it
  // stops the sequence. Zeroing busy releases the script.
  e.animation.rate = 0;
  e.modes.busy = 0;
  if (e.hooks.fade_out_effect) e.hooks.fade_out_effect();
}

bool start_sequence(Engine& e, std::string name) {
  AnimationState& a = e.animation;
  name = sjis::to_upper(name);
  // The name is upper-cased and ".MPG" is cut out of it, so "op.mpg" becomes "OP".
  if (const size_t mpg = name.find(".MPG"); mpg != std::string::npos) name.erase(mpg, 4);
  a.name = name;
  free_frame(e);
  if (name.empty()) {
    a.rate = 0;
    return false;
  }
  a.digits = 0;
  // a.folder keeps the folder where the files were found. When no folder has them, digits stays 0.
  for (const char* folder : kSequenceFolders) {
    a.digits = probe_digits(e, folder, name);
    if (a.digits == 0) continue;
    a.folder = folder;
    break;
  }
  if (a.digits == 0) {
    e.diagnostics.report(DiagnosticKind::kRuntime, "", 0, "ANIM:" + name + " がない");
    a.rate = 0;
    return false;
  }
  // The first frame must load before the script is held. On failure the rate is zeroed, so nothing
  // plays.
  if (load_frame(e, frame_path(a.folder, name, a.digits, 1), a.drawable) != Loaded::kOk) {
    a.rate = 0;
    return false;
  }
  e.modes.busy = 1;
  // The start time comes from the kit clock, the same clock draw_animation reads.
  a.start_ms = e.kit.now_ms();
  a.current = 0;
  return true;
}

void close_movie(Engine& e) {
  AnimationState& a = e.animation;
  a.movie_finished = false;
  a.rate = 0;
  e.kit.movie_close();
  a.movie = -1;
}

// The movie's volume from the master and effect volumes: 0 silent, 10000 full.
int movie_volume(const Engine& e) {
  // Example: both volumes 64 give 64*64/2048 = 2, then 2*120 + 6280 = 6520. Any nonzero v starts
  // at 6400.
  const int v = e.vars.g[kGMasterVolume] * e.vars.g[kGEffectVolume] / 2048;
  return v == 0 ? 0 : v * 120 + 6280;
}

void open_movie(Engine& e, std::string name) {
  AnimationState& a = e.animation;
  // A name without a dot gets ".ogv" and is then upper-cased, so "op" becomes "OP.OGV".
  if (name.find('.') == std::string::npos) name += ".ogv";
  name = sjis::to_upper(name);
  a.movie_finished = false;
  if (a.movie >= 0) close_movie(e);
  std::string error;
  a.movie = e.kit.movie_start(name, &error);
  // The zr_anim folder is tried only when the first start failed without an error text, meaning
  // the file was not found. A real error is reported without a retry.
  if (a.movie < 0 && error.empty()) a.movie = e.kit.movie_start("zr_anim\\" + name, &error);
  if (a.movie < 0) {
    if (!error.empty())
      e.diagnostics.report(DiagnosticKind::kRuntime, "", 0, "ANIM:" + name + " " + error);
    return;
  }
  e.kit.movie_volume(movie_volume(e));
  // The script stays held until draw_animation sees the movie stop or skip_animation ends it.
  e.modes.busy = 1;
}

}  // namespace

bool start_animation(Engine& e, std::string_view raw) {
  AnimationState& a = e.animation;
  const int32_t rate = e.vars.s[kSvSequenceRate];
  // A zero rate setting means 30 frames a second.
  a.rate = rate != 0 ? rate : 30;
  a.kind = e.vars.g[kGsMovieType];
  std::string name(raw);
  switch (a.kind) {
    case kAnimSequence:
      // The name is cut at its first '.', so "op.jpg" plays the files OP1.JPG and so on.
      return start_sequence(e, name.substr(0, name.find('.')));
    case kAnimMovie:
      open_movie(e, name);
      // The rate drives only sequences, so it is zeroed for a movie. The call returns false even
      // when the movie opened.
      a.rate = 0;
      return false;
    default:  // none, and any other setting: nothing plays and nothing waits
      a.rate = 0;
      return false;
  }
}

bool animation_playing(const Engine& e) {
  const AnimationState& a = e.animation;
  if (a.kind == kAnimSequence) return a.rate != 0;
  return a.kind == kAnimMovie && a.movie >= 0 && !a.movie_finished;
}

void skip_animation(Engine& e) {
  AnimationState& a = e.animation;
  // A setting of 1 makes the animation unskippable, and the click is ignored.
  if (e.vars.s[kSvUnskippableAnimation] == 1) return;
  if (a.kind == kAnimSequence && a.rate != 0) return end_sequence(e);
  if (a.kind == kAnimMovie && a.movie >= 0 && !a.movie_finished) {
    // The movie is paused before it is closed, and busy is released because close_movie leaves it
    // set.
    e.kit.movie_pause();
    close_movie(e);
    e.modes.busy = 0;
  }
}

bool draw_animation(Engine& e) {
  AnimationState& a = e.animation;
  const int x = gfx::origin_x(e), y = gfx::origin_y(e);
  if (a.kind == kAnimSequence && a.rate != 0) {
    // The frame is elapsed ms × rate / 1000, computed in 64 bits. At rate 30, 1000 ms gives frame
    // 30, file number 31. Numbers passed over on a slow frame are never loaded.
    const int32_t frame = int32_t(int64_t(e.kit.now_ms() - a.start_ms) * a.rate / 1000);
    if (frame != a.current) {
      a.current = frame;
      if (load_frame(e, frame_path(a.folder, a.name, a.digits, frame + 1), a.drawable) ==
          Loaded::kMissing) {
        end_sequence(e);
        return false;
      }
    }
    draw_full_screen(e, a.drawable, x, y);
    return true;
  }
  if (a.kind == kAnimMovie && a.movie >= 0 && !a.movie_finished) {
    // When the movie stops, it is marked finished and the script is released, but the movie is
    // still drawn this frame. It is closed on the next frame, when draw_animation returns false
    // and the composer reaches close_finished_movie.
    if (e.kit.movie_playing() == 0) {
      e.kit.movie_pause();
      a.movie_finished = true;
      e.modes.busy = 0;
    }
    draw_full_screen(e, a.movie, x, y);
    return true;
  }
  return false;
}

void close_finished_movie(Engine& e) {
  // close_movie also zeroes the rate and sets movie to -1, so animation_playing turns false.
  if (e.animation.movie_finished) close_movie(e);
}

}  // namespace zefr
