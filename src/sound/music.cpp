// Music: Ogg tracks through the kit's path loader, or WADY streams from the music archive.
#include <cstdio>

#include "archive/archives.h"
#include "platform/audio/mixer.h"
#include "sound/sound.h"
#include "sound/sound_internal.h"
#include "sound/volumes.h"
#include "sound/wady_player.h"

namespace zefr {
namespace {

// S851 keeps the last track asked for, including 0; S808 keeps the track taken as playing, which
// is 0 after a stop or a fade.
constexpr int kRequestedTrack = 851;
constexpr int kPlayingTrack = 808;
// S17 non-zero plays a track once instead of looping, in both forms.
constexpr int kPlayOnce = 17;
// Start of the Ogg fade counter; the volume is scaled by counter / 3000.
constexpr int kFadeStart = 3000;

// Ends both forms and resets the fade counters. music_state is 0 when nothing plays, 1 when
// playing and 2 when paused.
void stop_music(Engine& e, SoundState& s) {
  if (s.music != kNoHandle) {
    e.kit.stop_sound(s.music);
    e.kit.free_sound(s.music);
    s.music = kNoHandle;
  }
  if (s.wady_stream != -1) e.kit.mixer().remove(s.wady_stream);
  s.wady_stream = -1;
  s.wady.reset();
  s.music_counter = s.wady_fade = 0;
  s.music_state = 0;
}

void start_ogg(Engine& e, SoundState& s, int n) {
  char path[32];
  // Track 5 gives BGM05.OGG.
  std::snprintf(path, sizeof path, "zr_ogm\\BGM%02d.OGG", n);
  e.kit.set_load_rate_factor(1.0);
  s.music = e.kit.load_sound(path);
  if (s.music == kNoHandle) return;
  if (n >= 1 && n <= 32) {
    // Tracks 1..32 may give a loop start in milliseconds, turned into samples: 12000 ms at 44100
    // Hz is sample 529200.
    const int64_t ms = e.params.music_track_values[size_t(n - 1)];
    const int rate = e.kit.mixer().source_rate(s.music);
    if (ms > 0 && rate > 0) e.kit.set_loop_start(s.music, int(ms * rate / 1000));
  }
  e.kit.set_sound_volume(s.music, effective_volume(e, s, SoundClass::Music));
  e.kit.play_sound(s.music, e.vars.s[kPlayOnce] ? PlayMode::Once : PlayMode::Loop);
  s.music_state = 1;
}

void start_wady(Engine& e, SoundState& s, int n) {
  const auto entry = find_music_track(e.archives, n);
  std::vector<uint8_t> bytes;
  std::string error;
  // A missing entry or an unreadable stream leaves music_state at 0, though S808 already names the
  // track.
  if (!entry || !read_entry(*entry, bytes, error)) return;
  s.wady = open_wady(std::move(bytes), e.vars.s[kPlayOnce] != 0, error);
  if (!s.wady) return;  // no magic: nothing plays
  Mixer& mixer = e.kit.mixer();
  s.wady_stream = mixer.add_stream(wady_source(s.wady));
  // The stream itself stays at full volume; its level comes from the attenuation that
  // apply_music_volume sets.
  mixer.set_volume(s.wady_stream, Mixer::kMaxVolume);
  apply_music_volume(e, s);
  mixer.play(s.wady_stream, false);
  s.music_state = 1;
}

}  // namespace

void play_music(Engine& e, SoundState& s, int n) {
  if (!s.available) return;
  if (n < 0) return fade_out_music(e, s, -n);
  e.vars.s[kRequestedTrack] = n;
  if (n == 0) {
    stop_music(e, s);
    e.vars.s[kPlayingTrack] = 0;
    return;
  }
  // A request for the track already playing is ignored, so that track is not restarted.
  if (n == e.vars.s[kPlayingTrack]) return;
  stop_music(e, s);
  e.vars.s[kPlayingTrack] = n;
  // Muted or switched off, the track is only remembered; switching music on starts it.
  if (class_muted(e, s, SoundClass::Music) || music_off(e, s)) return;
  if (e.archives.music_mode == 0)
    start_ogg(e, s, n);
  else
    start_wady(e, s, n);
}

void fade_out_music(Engine& e, SoundState& s, int speed) {
  if (!s.available) return;
  // Clearing S808 lets the same track be asked for again and start.
  e.vars.s[kPlayingTrack] = 0;
  // Speeds below 1 become 1. The Ogg counter falls from 3000 by the speed each frame, so speed 100
  // takes 30 frames. The WADY fade rises from the speed and stops once past 1000, so speed 100
  // takes 10 frames.
  s.music_fade_speed = s.wady_fade_speed = std::max(speed, 1);
  if (s.music != kNoHandle) s.music_counter = kFadeStart;
  if (s.wady_stream != -1) s.wady_fade = s.wady_fade_speed;
}

// Paused music keeps its place, so resuming goes on from it; either form.
void pause_music(Engine& e, SoundState& s) {
  if (s.music_state != 1) return;
  if (s.music != kNoHandle) e.kit.stop_sound(s.music);
  if (s.wady_stream != -1) e.kit.mixer().pause(s.wady_stream);
  s.music_state = 2;
}

void resume_music(Engine& e, SoundState& s) {
  if (s.music_state != 2 || music_off(e, s)) return;  // music the player has off stays paused
  if (s.music != kNoHandle)
    e.kit.play_sound(s.music, e.vars.s[kPlayOnce] ? PlayMode::Once : PlayMode::Loop, false);
  if (s.wady_stream != -1) e.kit.mixer().resume(s.wady_stream);
  s.music_state = 1;
}

void request_track_again(Engine& e, SoundState& s, int n) {
  // Acts only when neither form has anything loaded and the track number is positive.
  if (s.music != kNoHandle || s.wady_stream != -1 || n <= 0) return;
  e.vars.s[kPlayingTrack] = 0;  // so that the request is not taken for the track playing
  play_music(e, s, n);
}

// One frame of the music fade, then the music volume and the stream's decoding.
void update_music(Engine& e, SoundState& s) {
  if (s.music != kNoHandle && s.music_counter > 0) {
    s.music_counter -= s.music_fade_speed;
    // A finished fade stops the music and skips this frame's volume and decoding.
    if (s.music_counter <= 0) return stop_music(e, s);
  }
  if (s.wady_stream != -1 && s.wady_fade > 0) {
    s.wady_fade += s.wady_fade_speed;
    if (s.wady_fade > 1000) return stop_music(e, s);
  }
  apply_music_volume(e, s);
  if (s.wady_stream != -1) e.kit.mixer().service();
}

void apply_music_volume(Engine& e, SoundState& s) {
  if (s.music != kNoHandle) {
    const int volume = effective_volume(e, s, SoundClass::Music);
    // A volume of 200 halfway through a fade (counter 1500) is set as 200 * 1500 / 3000 = 100.
    e.kit.set_sound_volume(s.music,
                           s.music_counter > 0 ? volume * s.music_counter / kFadeStart : volume);
  }
  if (s.wady_stream != -1) {
    // Silent while sound is disabled or the panic picture is up; the attenuation also follows the
    // master and music settings and the fade.
    const bool audible = s.enabled && e.modes.overlay != kOverlayPanic;
    e.kit.mixer().set_attenuation(
        s.wady_stream, wady_attenuation(master_volume(e, s), class_volume(e, s, SoundClass::Music),
                                        s.wady_fade, audible));
  }
}

}  // namespace zefr
