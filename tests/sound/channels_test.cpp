/*
 * Tests the sound layer, which starts effects, loops, voices, interface sounds and music on the
 * mixer of a headless Kit through an Engine. A path resolver serves files from an in-memory map
 * holding generated WAV tones, and music can instead come from a WADY archive written to a
 * temporary file. Tests advance time in two ways. `mix` runs only the mixer, which ends one-shots
 * and wraps loops, while `update_sound` once per game frame applies fades, ducking, focus and
 * volumes. Volumes and switches are G variables of the Engine. `apply_mute_settings` and
 * `apply_volumes` re-apply them to whatever is playing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "platform/audio/mixer.h"
#include "platform/headless/headless_backend.h"
#include "platform/input.h"
#include "sound/sound.h"
#include "sound/wady.h"

namespace zefr {
namespace {

// A 16-bit mono WAV of a 440 Hz tone at the mixer rate.
std::vector<uint8_t> tone_wav(int frames) {
  // The 44-byte header gives a RIFF size of 36 + data bytes and a fmt chunk of PCM, one channel,
  // 44100 Hz, 88200 bytes a second, block size 2 and 16 bits.
  std::vector<uint8_t> w;
  // Writes the low `n` bytes of `v`, least significant first, the byte order WAV uses.
  auto put = [&](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) w.push_back(uint8_t(v >> (8 * i)));
  };
  w.insert(w.end(), {'R', 'I', 'F', 'F'});
  put(36 + uint32_t(frames) * 2, 4);
  w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put(16, 4), put(1, 2), put(1, 2), put(44100, 4), put(88200, 4), put(2, 2), put(16, 2);
  w.insert(w.end(), {'d', 'a', 't', 'a'});
  put(uint32_t(frames) * 2, 4);
  for (int i = 0; i < frames; ++i)
    put(uint16_t(int16_t(std::lround(8000 * std::sin(i * 0.0627)))), 2);
  return w;
}

class SoundChannels : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    kit = std::make_unique<Kit>(make_headless_backend({}, error));
    // The resolver answers only paths present in `files`, so a name never added reads as a missing
    // sound.
    kit->set_path_resolver([this](std::string_view path, std::vector<uint8_t>& out) {
      const auto it = files.find(std::string(path));
      if (it == files.end()) return false;
      out = it->second;
      return true;
    });
    engine = std::make_unique<Engine>(*kit);
    // Each voice and effect volume gets its own prefix, "zr_cvN\" and "zr_seN\", but only voice
    // volume 0 is marked present.
    for (int i = 0; i < kKitVolumes; ++i) {
      engine->archives.voice[size_t(i)].prefix = "zr_cv" + std::to_string(i) + "\\";
      engine->archives.sound_effect[size_t(i)].prefix = "zr_se" + std::to_string(i) + "\\";
    }
    engine->archives.voice[0].present = true;
    for (int n = 90; n <= 94; ++n) g(n) = 256;  // the player's volumes, all full
    // Volumes are set before `init_sound`, which replaces a volume group that is all zero with the
    // game's defaults.
    init_sound(*engine, s);
  }
  void add_effect(const std::string& name, int frames) {
    files["zr_se0\\" + name + ".ogg"] = tone_wav(frames);
  }
  void add_voice(const std::string& name, int frames) {
    files["zr_cv0\\" + name + ".ogg"] = tone_wav(frames);
  }
  void mix(int frames) {
    // Advances the mixer by `frames` stereo frames, two samples each, without `update_sound`. Only
    // mixer-side playback moves on, not fades or ducking.
    std::vector<int16_t> out(size_t(frames) * 2);
    kit->mixer().mix(out.data(), frames);
  }
  // Gives a direct reference into the G bank, which holds the volumes and sound switches.
  int& g(int n) { return engine->vars.g[size_t(n)]; }
  void TearDown() override {
    // Only removes the WADY file if `use_wady_music` wrote one.
    if (!wady_path.empty()) std::remove(wady_path.c_str());
  }
  // Music from the WADY music archive instead of Ogg files: tracks 1 and 2, five seconds of a
  // steady level each.
  void use_wady_music() {
    std::vector<int16_t> samples(size_t(44100) * 5, 1000);
    std::vector<uint8_t> wady;
    std::string error;
    ASSERT_TRUE(encode_wady(samples, 1, 44100, {}, wady, error)) << error;
    wady_path = ::testing::TempDir() + "sound_channels_bgm.zfr";
    std::FILE* f = std::fopen(wady_path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(wady.data(), 1, wady.size(), f);
    std::fclose(f);
    ArchiveVolume& music = engine->archives.music;
    music.path = wady_path;
    music.present = true;
    // Both entries span the whole archive file from offset 0, so M01 and M02 play the same data.
    // `index` maps each name to its entry, and music_mode 1 takes music from this archive.
    music.entries = {{"M01", 0, uint32_t(wady.size())}, {"M02", 0, uint32_t(wady.size())}};
    music.index = {{"M01", 0}, {"M02", 1}};
    engine->archives.music_mode = 1;
  }
  // Whether anything comes out of the mixer over `frames` frames of the game.
  bool heard(int frames) {
    bool any = false;
    std::vector<int16_t> out(size_t(kFrameSamples) * 2);
    // Each game frame first runs `update_sound` and then mixes one frame's worth of samples. Any
    // nonzero sample counts as heard.
    for (int i = 0; i < frames; ++i) {
      update_sound(*engine, s);
      kit->mixer().mix(out.data(), kFrameSamples);
      any = any || std::ranges::any_of(out, [](int16_t v) { return v != 0; });
    }
    return any;
  }
  // 44100 / 60 = 735 samples per channel for each game frame.
  static constexpr int kFrameSamples = 44100 / 60;

  std::map<std::string, std::vector<uint8_t>> files;
  std::string wady_path;
  std::unique_ptr<Kit> kit;
  std::unique_ptr<Engine> engine;
  SoundState s;
};

TEST_F(SoundChannels, OneShotEndsAfterExactlyItsLength) {
  // The effect still plays after 999 of its 1000 frames and ends on the 1000th mixed frame, with
  // no `update_sound` call needed.
  add_effect("HIT", 1000);
  play_effect(*engine, s, "HIT");
  mix(999);
  EXPECT_TRUE(effect_playing(*engine, s));
  mix(1);
  EXPECT_FALSE(effect_playing(*engine, s));
}

TEST_F(SoundChannels, MissingEffectIsReportedAndLeavesNothing) {
  // A missing file leaves s.effect at kNoHandle and adds one diagnostics entry.
  play_effect(*engine, s, "NOPE");
  EXPECT_EQ(s.effect, kNoHandle);
  EXPECT_EQ(engine->diagnostics.entries().size(), 1u);
}

TEST_F(SoundChannels, FadeInReachesFullAfterTheFramesItsStepGives) {
  add_effect("RAIN", 4000);
  fade_in_loop(*engine, s, "RAIN", 2, 600);  // 10 frames of 0x1999
  EXPECT_EQ(s.loops[2].level, 0);
  // Ten steps of kFullLevel / 10 stop short of kFullLevel by the rounding of that division.
  for (int i = 0; i < 10; ++i) update_sound(*engine, s);
  EXPECT_EQ(s.loops[2].level, 10 * (kFullLevel / 10));
  // The eleventh update clamps the level to kFullLevel and clears `change`.
  update_sound(*engine, s);
  EXPECT_EQ(s.loops[2].level, kFullLevel);
  EXPECT_EQ(s.loops[2].change, 0);
}

TEST_F(SoundChannels, FadeOutFreesTheChannelWhenTheLevelIsGone) {
  add_effect("RAIN", 4000);
  play_loop(*engine, s, "RAIN", 0);
  EXPECT_EQ(s.current_loop, "RAIN");
  // After the first of the two frames the handle still exists. The second brings the level to
  // zero, and then the handle, the channel name and current_loop are all cleared.
  fade_out_loop(*engine, s, 0, 120);  // 2 frames
  update_sound(*engine, s);
  EXPECT_NE(s.loops[0].handle, kNoHandle);
  update_sound(*engine, s);
  EXPECT_EQ(s.loops[0].handle, kNoHandle);
  EXPECT_TRUE(s.loops[0].name.empty());
  EXPECT_TRUE(s.current_loop.empty());
}

TEST_F(SoundChannels, CrossFadeAlternatesChannelsZeroAndOne) {
  add_effect("A", 4000);
  add_effect("B", 4000);
  add_effect("C", 4000);
  // Cross-fades alternate between channels 1 and 0. The first goes to channel 1, the second fades
  // in on channel 0 while channel 1 fades out, and the third returns to channel 1.
  cross_fade_loop(*engine, s, "A", 600);
  EXPECT_EQ(s.crossfade_toggle, 1);
  EXPECT_EQ(s.loops[1].name, "A");
  cross_fade_loop(*engine, s, "B", 600);
  EXPECT_EQ(s.loops[0].name, "B");
  EXPECT_LT(s.loops[1].change, 0);
  EXPECT_GT(s.loops[0].change, 0);
  cross_fade_loop(*engine, s, "C", 600);
  EXPECT_EQ(s.loops[1].name, "C");
}

TEST_F(SoundChannels, LoopRestartsAtItsStartAndKeepsPlaying) {
  add_effect("HUM", 500);
  play_loop(*engine, s, "HUM", 3);
  mix(1700);
  EXPECT_EQ(kit->sound_playing(s.loops[3].handle), 1);
  // 1700 frames of a 500-frame loop are three full passes plus 200 frames: 1700 − 3 · 500.
  EXPECT_EQ(kit->mixer().position(s.loops[3].handle), 1700 - 3 * 500);
}

TEST_F(SoundChannels, VoiceDucksBackgroundVoicesUntilItEnds) {
  add_voice("BG1", 10000);
  add_voice("BG2", 10000);
  add_voice("LINE", 100);
  // Names separated by '.' fill one background slot each.
  play_background_voice(*engine, s, "BG1.BG2");
  ASSERT_NE(s.background[0], kNoHandle);
  ASSERT_NE(s.background[1], kNoHandle);
  EXPECT_EQ(play_voice(*engine, s, "LINE"), VoiceResult::Played);
  // While LINE plays, `update_sound` turns both background voices down to 0. After its 100 frames
  // are mixed, the next update restores them to 255.
  update_sound(*engine, s);
  EXPECT_EQ(kit->mixer().volume(s.background[0]), 0);
  EXPECT_EQ(kit->mixer().volume(s.background[1]), 0);
  mix(100);
  update_sound(*engine, s);
  EXPECT_EQ(kit->mixer().volume(s.background[0]), 255);
}

TEST_F(SoundChannels, VolumeIsMasterTimesClassTimesCharacterGain) {
  add_voice("aki_001", 1000);
  // Key AKI in slot 3 gives this voice the gain in G13. The mixer volume is class G92 × master G90
  // / 256 × G13 / 256 = 256 · 128 / 256 · 128 / 256 = 64.
  s.voice_table.character_keys[3] = "AKI";
  g(13) = 128;
  g(90) = 128;
  g(92) = 256;
  EXPECT_EQ(play_voice(*engine, s, "aki_001"), VoiceResult::Played);
  EXPECT_EQ(kit->mixer().volume(s.voice), 256 * 128 / 256 * 128 / 256);
  // Bit 3 of G45 matches the key's slot 3, and setting it makes `play_voice` return NotPlayed.
  g(45) = 1 << 3;  // that character muted
  EXPECT_EQ(play_voice(*engine, s, "aki_001"), VoiceResult::NotPlayed);
}

TEST_F(SoundChannels, SplitVolumesSwapLoopAndInterfaceClasses) {
  add_effect("SSE01", 1000);
  add_effect("HUM", 1000);
  g(93) = 200;
  g(94) = 100;
  // With sound_switch 0, loops take G94 (100) and interface sounds G93 (200). With 1 the two swap.
  for (int split : {0, 1}) {
    engine->params.sound_switch = split;
    play_loop(*engine, s, "HUM", 2);
    play_interface_sound(*engine, s, 1);
    // The ring position has already moved past the entry just written, so (position + 3) % 4 is
    // that entry.
    const int ring = (s.ring_position + 3) % 4;
    EXPECT_EQ(kit->mixer().volume(s.loops[2].handle), split ? 200 : 100);
    EXPECT_EQ(kit->mixer().volume(s.ring[size_t(ring)]), split ? 100 : 200);
  }
}

TEST_F(SoundChannels, FourInterfaceSoundsOverlap) {
  add_effect("SSE01", 10000);
  // Interface sound 1 plays the file SSE01. Four plays fill the four ring entries and wrap the
  // position to 0.
  for (int i = 0; i < 4; ++i) play_interface_sound(*engine, s, 1);
  for (int h : s.ring) EXPECT_EQ(kit->sound_playing(h), 1);
  EXPECT_EQ(s.ring_position, 0);
  // The fifth play reuses entry 0 and moves the position to 1.
  play_interface_sound(*engine, s, 1);  // the fifth takes the first entry's place
  EXPECT_EQ(kit->sound_playing(s.ring[0]), 1);
  EXPECT_EQ(s.ring_position, 1);
}

TEST(SoundFocus, InactiveWindowSilencesUnlessBackgroundSoundIsOn) {
  const std::string events = ::testing::TempDir() + "sound_focus_events.txt";
  std::FILE* f = std::fopen(events.c_str(), "w");
  ASSERT_TRUE(f);
  // The first pump below leaves the window unfocused, and after a present the next pump gives
  // focus back, as the two ASSERTs check.
  std::fputs("0 focus 0\n1 focus 1\n", f);
  std::fclose(f);
  std::string error;
  HeadlessOptions options;
  options.events_path = events;
  Kit kit(make_headless_backend(options, error));
  // Any path resolves to the same tone, so the loop "HUM" plays without an entry in a map.
  kit.set_path_resolver([](std::string_view, std::vector<uint8_t>& out) {
    out = tone_wav(10000);
    return true;
  });
  Engine engine(kit);
  engine.archives.sound_effect[0].prefix = "zr_se\\";
  for (int n = 90; n <= 94; ++n) engine.vars.g[size_t(n)] = 256;
  SoundState s;
  init_sound(engine, s);
  play_loop(engine, s, "HUM", 1);
  ASSERT_EQ(kit.mixer().volume(s.loops[1].handle), 255);
  InputState input;
  kit.backend().pump(input);
  ASSERT_FALSE(kit.has_focus());
  update_sound(engine, s);
  EXPECT_EQ(kit.mixer().volume(s.loops[1].handle), 0);
  // G57 keeps sound audible while the window has no focus.
  engine.vars.g[57] = 1;
  update_sound(engine, s);
  EXPECT_EQ(kit.mixer().volume(s.loops[1].handle), 255);

  // Back in focus without background sound: the master volume returns one step per ms.
  engine.vars.g[57] = 0;
  update_sound(engine, s);
  EXPECT_EQ(kit.mixer().volume(s.loops[1].handle), 0);
  kit.backend().present(kit.back_buffer());
  kit.backend().pump(input);
  ASSERT_TRUE(kit.has_focus());
  // On regaining focus the master rises from 0 by one step per ms: about 100 after 100 ms, and
  // capped at 255 by 256 ms.
  update_sound(engine, s);
  EXPECT_EQ(kit.mixer().volume(s.loops[1].handle), 0);
  kit.sleep_ms(100);
  update_sound(engine, s);
  EXPECT_NEAR(kit.mixer().volume(s.loops[1].handle), 100, 1);
  kit.sleep_ms(156);
  update_sound(engine, s);
  EXPECT_EQ(kit.mixer().volume(s.loops[1].handle), 255);
}

TEST_F(SoundChannels, MusicRequestForThePlayingTrackDoesNothingAndFadeTakesItsFrames) {
  files["zr_ogm\\BGM03.OGG"] = tone_wav(44100);
  // Track 3 is read as "zr_ogm\BGM03.OGG" and recorded in S808. Asking for the same track again
  // keeps the same handle.
  play_music(*engine, s, 3);
  const int first = s.music;
  ASSERT_NE(first, kNoHandle);
  EXPECT_EQ(engine->vars.s[808], 3);
  play_music(*engine, s, 3);
  EXPECT_EQ(s.music, first);
  // S808 is zeroed at once. The handle survives 49 updates at reduced volume and is freed on the
  // 50th.
  play_music(*engine, s, -60);  // 3000 / 60: fifty frames
  EXPECT_EQ(engine->vars.s[808], 0);
  for (int i = 0; i < 49; ++i) update_sound(*engine, s);
  EXPECT_NE(s.music, kNoHandle);
  EXPECT_LT(kit->mixer().volume(s.music), 255);
  update_sound(*engine, s);
  EXPECT_EQ(s.music, kNoHandle);
}

TEST_F(SoundChannels, MusicLoopStartComesFromTheTrackValueInMilliseconds) {
  files["zr_ogm\\BGM02.OGG"] = tone_wav(44100);
  // Track 2's value is music_track_values[1]: 500 ms is 22050 frames at 44100 Hz, so after 44100 +
  // 100 frames the position has wrapped to 22050 + 100.
  engine->params.music_track_values[1] = 500;
  play_music(*engine, s, 2);
  mix(44100 + 100);
  EXPECT_EQ(kit->mixer().position(s.music), 22050 + 100);
}

TEST_F(SoundChannels, UnsetVolumesTakeTheGameParameterDefaults) {
  for (int n = 0; n < 100; ++n) g(n) = 0;
  // Defaults are params 209–213 for G90–G94, params 214–245 for G10–G41, and sound_channel_values
  // from G71 on, with index 9 going to G80.
  for (int i = 0; i < 5; ++i) engine->params.param[size_t(209 + i)] = 100 + i;
  for (int i = 0; i < 32; ++i) engine->params.param[size_t(214 + i)] = 200 + i;
  for (int i = 0; i < 16; ++i) engine->params.sound_channel_values[size_t(i)] = 50 + i;
  init_sound(*engine, s);
  EXPECT_EQ(g(90), 100);
  EXPECT_EQ(g(94), 104);
  EXPECT_EQ(g(10), 200);
  EXPECT_EQ(g(41), 231);
  EXPECT_EQ(g(71), 50);
  EXPECT_EQ(g(80), 59);
  // A group with any value set is the player's and stays as it is.
  g(91) = 7;
  // G91 is still 7, so that group counts as set and is left alone.
  g(90) = g(92) = g(93) = g(94) = 0;
  // G10 stays 0 because G11–G41 still hold the defaults from the first `init_sound`.
  g(10) = 0;
  init_sound(*engine, s);
  EXPECT_EQ(g(91), 7);
  EXPECT_EQ(g(90), 0);
  EXPECT_EQ(g(10), 0);
}

// The per-class table layout: G71 + slot volumes, slot 0 the master, G81 mute bits.
TEST_F(SoundChannels, TableLayoutReadsSlotVolumesAndMuteBits) {
  add_effect("HIT", 10000);
  add_voice("LINE", 10000);
  // sound_layout 1 selects the table layout, where G71 is the master and G72 on are slot volumes.
  engine->params.sound_layout = 1;
  for (int n = 71; n <= 80; ++n) g(n) = 256;
  g(90) = g(92) = g(93) = 0;  // the old layout's volumes no longer count
  g(71) = 128;                // master
  g(74) = 64;                 // effect slot
  play_effect(*engine, s, "HIT");
  ASSERT_NE(s.effect, kNoHandle);
  // Effect slot G74 (64) times master G71 (128) over 256 gives 32. The voice slot is still 256 and
  // gives 128.
  EXPECT_EQ(kit->mixer().volume(s.effect), 64 * 128 / 256);
  EXPECT_EQ(play_voice(*engine, s, "LINE"), VoiceResult::Played);
  EXPECT_EQ(kit->mixer().volume(s.voice), 256 * 128 / 256);

  struct Case {
    int mute_bits;
    bool voice_plays, effect_plays;
  };
  const Case cases[] = {
      {0, true, true},
      {1 << 0, false, false},  // the global mute
      {1 << 2, false, true},   // the voice slot
      {1 << 3, true, false},   // the effect slot
  };
  // Each case stops the old effect first, so s.effect shows only whether the new one started.
  for (const Case& c : cases) {
    g(81) = c.mute_bits;
    stop_effect(*engine, s);
    play_effect(*engine, s, "HIT");
    EXPECT_EQ(play_voice(*engine, s, "LINE") == VoiceResult::Played, c.voice_plays) << c.mute_bits;
    EXPECT_EQ(s.effect != kNoHandle, c.effect_plays) << c.mute_bits;
  }
  g(81) = 0;
  g(73) = 0;  // a voice volume of 0 keeps voices from starting in this layout
  EXPECT_EQ(play_voice(*engine, s, "LINE"), VoiceResult::NotPlayed);
}

// The old layout's switches: G53 everything, G96 voices and music, G97 effects, G98 interface
// sounds and cross-fades; loops only G53.
TEST_F(SoundChannels, OldLayoutSwitchesKeepTheirClassesSilent) {
  add_effect("HIT", 10000);
  add_effect("SSE01", 10000);
  add_effect("HUM", 10000);
  add_voice("LINE", 10000);
  struct Case {
    int setting;
    bool voice, effect, interface, loop, cross_fade;
  };
  const Case cases[] = {
      {53, false, false, false, false, false},
      {96, false, true, true, true, true},
      {97, true, false, true, true, true},
      {98, true, true, false, true, false},
  };
  // Each case starts from `init_sound`, sets one switch and tries every class. It then clears the
  // switch and stops everything, so the next case starts silent. crossfade_toggle == 1 shows that
  // the cross-fade started.
  for (const Case& c : cases) {
    init_sound(*engine, s);
    g(c.setting) = 1;
    play_effect(*engine, s, "HIT");
    play_interface_sound(*engine, s, 1);
    play_loop(*engine, s, "HUM", 3);
    cross_fade_loop(*engine, s, "HUM", 600);
    EXPECT_EQ(play_voice(*engine, s, "LINE") == VoiceResult::Played, c.voice) << c.setting;
    EXPECT_EQ(s.effect != kNoHandle, c.effect) << c.setting;
    EXPECT_EQ(s.ring[0] != kNoHandle, c.interface) << c.setting;
    EXPECT_EQ(s.loops[3].handle != kNoHandle, c.loop) << c.setting;
    EXPECT_EQ(s.crossfade_toggle == 1, c.cross_fade) << c.setting;
    g(c.setting) = 0;
    stop_all_sound(*engine, s);
  }
}

TEST_F(SoundChannels, PanicPictureSilencesUntilTheVolumesAreRestored) {
  add_effect("HUM", 10000);
  play_loop(*engine, s, "HUM", 0);
  // The panic overlay makes `apply_volumes` set the loop to 0, and leaving it restores 255.
  engine->modes.overlay = kOverlayPanic;
  apply_volumes(*engine, s);
  EXPECT_EQ(kit->mixer().volume(s.loops[0].handle), 0);
  engine->modes.overlay = kOverlayNone;
  apply_volumes(*engine, s);
  EXPECT_EQ(kit->mixer().volume(s.loops[0].handle), 255);
}

TEST_F(SoundChannels, StoppedVoiceFadesOverThirtyThreeMillisecondsThenIsFreed) {
  add_voice("LINE", 44100);
  add_voice("BG1", 44100);
  play_background_voice(*engine, s, "BG1");
  ASSERT_EQ(play_voice(*engine, s, "LINE"), VoiceResult::Played);
  const int handle = s.voice;
  // `stop_voice` clears s.voice and brings the background voice back at once, while the old handle
  // keeps fading on its own.
  stop_voice(*engine, s);
  EXPECT_EQ(s.voice, kNoHandle);
  EXPECT_EQ(kit->mixer().volume(s.background[0]), 255);  // back at once
  // 44100 · 33 / 1000 is 1455 frames. One frame short of that the handle still plays, and two more
  // end it.
  mix(44100 * 33 / 1000 - 1);
  EXPECT_TRUE(kit->mixer().playing(handle));
  mix(2);
  EXPECT_FALSE(kit->mixer().playing(handle));
  // The next update drops the ended handle from `fading` and frees it, which source_rate 0 shows.
  update_sound(*engine, s);
  EXPECT_TRUE(s.fading.empty());
  EXPECT_EQ(kit->mixer().source_rate(handle), 0);  // freed
}

TEST_F(SoundChannels, SeoffAllStopsEveryLoopAndFadesTheEffect) {
  add_effect("HUM", 44100);
  add_effect("HIT", 44100);
  play_loop(*engine, s, "HUM", 0);
  play_loop(*engine, s, "HUM", 5);
  play_effect(*engine, s, "HIT");
  // 255 selects every loop channel. Names and current_loop are cleared, and both loops and the
  // effect move into `fading`, three entries.
  stop_loop(*engine, s, 255);
  for (const LoopChannel& c : s.loops) {
    EXPECT_EQ(c.handle, kNoHandle);
    EXPECT_TRUE(c.name.empty());
  }
  EXPECT_EQ(s.effect, kNoHandle);
  EXPECT_TRUE(s.current_loop.empty());
  EXPECT_EQ(s.fading.size(), 3u);
  // 2205 frames outlast the fade, so the next update empties `fading`.
  mix(44100 / 20);
  update_sound(*engine, s);
  EXPECT_TRUE(s.fading.empty());
}

TEST_F(SoundChannels, NinthPooledSoundTakesTheFirstEntry) {
  add_effect("POP", 44100);
  // Each play takes the next pool entry, and once every entry is used the next play starts afresh
  // in entry 0.
  for (int i = 0; i < kPoolSize; ++i) play_pooled(*engine, s, "POP");
  for (int h : s.pool) EXPECT_EQ(kit->sound_playing(h), 1);
  // The name matches regardless of case, and entry 0 keeps the stored name "POP".
  play_pooled(*engine, s, "pop");
  EXPECT_EQ(kit->sound_playing(s.pool[0]), 1);
  EXPECT_EQ(kit->mixer().position(s.pool[0]), 0);  // started afresh there
  EXPECT_EQ(s.pool_names[0], "POP");
  // "OFF" stops every pool entry.
  play_pooled(*engine, s, "OFF");
  for (int h : s.pool) EXPECT_EQ(h, kNoHandle);
}

TEST_F(SoundChannels, VoiceVariantsAndTheSecondLocationSetting) {
  engine->archives.voice[1].present = true;
  // OLD exists only in voice volume 1, whose prefix is "zr_cv1\".
  files["zr_cv1\\OLD.ogg"] = tone_wav(1000);
  add_voice("LINE", 1000);
  add_voice("LINEX", 2000);
  EXPECT_EQ(play_voice(*engine, s, "LINE"), VoiceResult::Played);
  EXPECT_EQ(s.voice_name, "LINE");
  engine->vars.s[6] = 1;  // the alternate take NAME + "X" when there is one
  EXPECT_EQ(play_voice(*engine, s, "LINE"), VoiceResult::Played);
  mix(1500);
  // LINEX lasts 2000 frames, so it is still playing after 1500 where LINE would have ended.
  EXPECT_TRUE(voice_playing(*engine, s));  // the longer take plays
  EXPECT_EQ(play_voice(*engine, s, "OLD"), VoiceResult::Played);
  g(59) = 1;  // voices of the second location stay silent, without a report
  EXPECT_EQ(play_voice(*engine, s, "OLD"), VoiceResult::NotPlayed);
  EXPECT_TRUE(engine->diagnostics.entries().empty());
  // A voice found nowhere gives Missing and exactly one diagnostics entry.
  EXPECT_EQ(play_voice(*engine, s, "NONE"), VoiceResult::Missing);
  EXPECT_EQ(engine->diagnostics.entries().size(), 1u);
}

TEST_F(SoundChannels, MuteSettingsSilenceLoopsKeepingTheirNameAndBringThemBack) {
  add_effect("RAIN", 44100);
  play_loop(*engine, s, "RAIN", 0);
  g(53) = 1;
  // G53 frees the loop's handle but keeps current_loop, so clearing the switch and re-applying
  // restarts "RAIN" on channel 0.
  apply_mute_settings(*engine, s);
  EXPECT_EQ(s.loops[0].handle, kNoHandle);
  EXPECT_EQ(s.current_loop, "RAIN");
  g(53) = 0;
  apply_mute_settings(*engine, s);
  ASSERT_NE(s.loops[0].handle, kNoHandle);
  EXPECT_EQ(s.loops[0].name, "RAIN");
  const int restarted = s.loops[0].handle;
  apply_mute_settings(*engine, s);  // a loop already playing is left alone
  EXPECT_EQ(s.loops[0].handle, restarted);
  g(98) = 1;  // the loop switch of the old layout
  apply_mute_settings(*engine, s);
  EXPECT_EQ(s.loops[0].handle, kNoHandle);
  EXPECT_EQ(s.current_loop, "RAIN");
}

// A track asked for while music was switched off starts once it is switched on again; a
// track already playing is not restarted.
TEST_F(SoundChannels, MusicRequestedWhileMutedStartsWhenUnmuted) {
  files["zr_ogm\\BGM04.OGG"] = tone_wav(44100);
  // With G96 set, `play_music` records track 4 in S808 without starting it, and unmuting later
  // starts it from S808.
  g(96) = 1;
  play_music(*engine, s, 4);
  EXPECT_EQ(s.music, kNoHandle);
  EXPECT_EQ(engine->vars.s[808], 4);
  g(96) = 0;
  apply_mute_settings(*engine, s);
  ASSERT_NE(s.music, kNoHandle);
  const int playing = s.music;
  apply_mute_settings(*engine, s);
  EXPECT_EQ(s.music, playing);
  EXPECT_EQ(engine->vars.s[808], 4);
}

// The player's music switch (G95), everything off (G53) and the table layout's music bit:
// while any is set no music is heard, whatever its form and whatever the game does meanwhile;
// switching music on brings back the track that should be playing, a paused one at its place,
// one asked for meanwhile from its start.
TEST_F(SoundChannels, MusicOffSilencesEveryFormUntilSwitchedOn) {
  enum class Form { Ogg, Wady };
  enum class Meanwhile { Nothing, SameTrack, OtherTrack, Reload, FadeOut, Stop, RoomResume };
  enum class Back { AtItsPlace, FromStart, Nothing };
  struct Case {
    Form form;
    int setting, value;  // what switches music off
    Meanwhile meanwhile;
    Back back;
  };
  const Case cases[] = {
      {Form::Ogg, 95, 1, Meanwhile::Nothing, Back::AtItsPlace},
      {Form::Wady, 95, 1, Meanwhile::Nothing, Back::AtItsPlace},
      {Form::Ogg, 53, 1, Meanwhile::Nothing, Back::AtItsPlace},
      {Form::Wady, 53, 1, Meanwhile::Nothing, Back::AtItsPlace},
      {Form::Ogg, 81, 1 << 1, Meanwhile::Nothing, Back::AtItsPlace},
      {Form::Ogg, 95, 1, Meanwhile::SameTrack, Back::AtItsPlace},
      {Form::Ogg, 95, 1, Meanwhile::OtherTrack, Back::FromStart},
      {Form::Wady, 95, 1, Meanwhile::OtherTrack, Back::FromStart},
      {Form::Ogg, 95, 1, Meanwhile::Reload, Back::FromStart},
      {Form::Wady, 95, 1, Meanwhile::Reload, Back::FromStart},
      {Form::Ogg, 95, 1, Meanwhile::FadeOut, Back::Nothing},
      {Form::Wady, 95, 1, Meanwhile::FadeOut, Back::Nothing},
      {Form::Ogg, 95, 1, Meanwhile::Stop, Back::Nothing},
      {Form::Ogg, 95, 1, Meanwhile::RoomResume, Back::AtItsPlace},
      {Form::Wady, 95, 1, Meanwhile::RoomResume, Back::AtItsPlace},
  };
  files["zr_ogm\\BGM01.OGG"] = tone_wav(44100);
  files["zr_ogm\\BGM02.OGG"] = tone_wav(44100);
  use_wady_music();
  for (const Case& c : cases) {
    // `what` labels failures with the form, the switch and the meanwhile action.
    const std::string what = std::to_string(int(c.form)) + "/" + std::to_string(c.setting) + "/" +
                             std::to_string(int(c.meanwhile));
    engine->archives.music_mode = c.form == Form::Wady ? 1 : 0;
    // Switch 81 is tested in the table layout, where music is silenced by bit 1 of G81.
    engine->params.sound_layout = c.setting == 81 ? 1 : 0;
    // Full slot volumes, which the table layout reads, are set again for every case.
    for (int n = 71; n <= 80; ++n) g(n) = 256;
    auto position = [&] {
      // Position is read from the WADY stream or the Ogg handle, whichever the case's form plays.
      return kit->mixer().position(c.form == Form::Wady ? s.wady_stream : s.music);
    };
    play_music(*engine, s, 1);
    EXPECT_TRUE(heard(10)) << what;
    const int64_t place = position();
    // A position past 0 proves playback moved during the ten frames, so "at its place" below is a
    // real check.
    ASSERT_GT(place, 0) << what;

    g(c.setting) = c.value;
    // From here the action taken meanwhile must stay silent for 30 frames, whichever it is.
    apply_mute_settings(*engine, s);
    switch (c.meanwhile) {
      case Meanwhile::Nothing:
        break;
      case Meanwhile::SameTrack:
        play_music(*engine, s, 1);
        break;
      case Meanwhile::OtherTrack:
        play_music(*engine, s, 2);
        break;
      case Meanwhile::Reload:  // as loading a saved game restarts its music
        play_music(*engine, s, 0);
        play_music(*engine, s, 1);
        break;
      case Meanwhile::FadeOut:
        play_music(*engine, s, -300);
        break;
      case Meanwhile::Stop:
        play_music(*engine, s, 0);
        break;
      case Meanwhile::RoomResume:
        resume_music(*engine, s);
        break;
    }
    EXPECT_FALSE(heard(30)) << what;

    g(c.setting) = 0;
    // Unmuting must resume a paused track at its old position, start a newly asked-for track from
    // 0, or leave nothing if the music was stopped.
    apply_mute_settings(*engine, s);
    switch (c.back) {
      case Back::AtItsPlace:
        EXPECT_EQ(position(), place) << what;
        break;
      case Back::FromStart:
        EXPECT_EQ(position(), 0) << what;
        break;
      case Back::Nothing:
        EXPECT_EQ(s.music, kNoHandle) << what;
        EXPECT_EQ(s.wady_stream, -1) << what;
        break;
    }
    EXPECT_EQ(heard(2), c.back != Back::Nothing) << what;
    // S808 ends as 2 after another track was asked for, 0 when nothing should come back, and 1
    // otherwise.
    EXPECT_EQ(engine->vars.s[808], c.meanwhile == Meanwhile::OtherTrack ? 2
                                   : c.back == Back::Nothing            ? 0
                                                                        : 1)
        << what;
    // Stopping everything keeps one case's music from leaking into the next.
    stop_all_sound(*engine, s);
  }
}

TEST_F(SoundChannels, GalleryPauseStopsLoopsUntilResumed) {
  add_effect("RAIN", 44100);
  play_loop(*engine, s, "RAIN", 0);
  // Pausing frees the loop handle, and resuming restarts the loop under the same name.
  pause_for_gallery(*engine, s);
  EXPECT_EQ(s.loops[0].handle, kNoHandle);
  resume_after_gallery(*engine, s);
  EXPECT_NE(s.loops[0].handle, kNoHandle);
  EXPECT_EQ(s.loops[0].name, "RAIN");
}

TEST_F(SoundChannels, TableLayoutMuteBitsStopTheVoiceAndTheEffect) {
  add_effect("HIT", 44100);
  add_voice("LINE", 44100);
  engine->params.sound_layout = 1;
  for (int n = 71; n <= 80; ++n) g(n) = 256;
  play_effect(*engine, s, "HIT");
  ASSERT_EQ(play_voice(*engine, s, "LINE"), VoiceResult::Played);
  g(81) = 1 << 3;  // the effect slot
  // In the table layout bit 3 of G81 stops the effect and leaves the voice, and bit 2 then stops
  // the voice.
  apply_mute_settings(*engine, s);
  EXPECT_EQ(s.effect, kNoHandle);
  EXPECT_NE(s.voice, kNoHandle);
  g(81) = 1 << 2;  // the voice slot
  apply_mute_settings(*engine, s);
  EXPECT_EQ(s.voice, kNoHandle);
}

TEST_F(SoundChannels, CrossFadeLevelsMeetAfterTheirFrames) {
  add_effect("A", 44100);
  add_effect("B", 44100);
  // 600 ms is 10 frames for both the outgoing channel 1 and the incoming channel 0.
  cross_fade_loop(*engine, s, "A", 600);
  cross_fade_loop(*engine, s, "B", 600);  // steps of 0x10000 / 10 = 0x1999 each way
  for (int i = 0; i < 10; ++i) update_sound(*engine, s);
  EXPECT_EQ(s.loops[1].level, kFullLevel - 10 * 0x1999);  // 6 left: one frame more
  EXPECT_EQ(s.loops[0].level, 10 * 0x1999);
  EXPECT_NE(s.loops[1].handle, kNoHandle);
  // The eleventh update takes channel 1 to zero and frees it, and clamps channel 0 to kFullLevel
  // with volume 255.
  update_sound(*engine, s);
  EXPECT_EQ(s.loops[1].handle, kNoHandle);  // "A" has faded out and is freed
  EXPECT_TRUE(s.loops[1].name.empty());
  EXPECT_EQ(s.loops[0].level, kFullLevel);
  EXPECT_EQ(s.loops[0].change, 0);
  EXPECT_EQ(kit->mixer().volume(s.loops[0].handle), 255);
}

// Streamed music from the music archive: the switch G95 pauses it, and a fade-out grows by its
// speed each frame until it passes 1000.
TEST_F(SoundChannels, StreamedMusicPausesAndFadesOutInItsFrames) {
  use_wady_music();
  play_music(*engine, s, 1);
  // music_state is 1 while the stream plays, 2 while G95 pauses it and 0 once a fade-out has ended
  // it.
  ASSERT_NE(s.wady_stream, -1);
  EXPECT_EQ(s.music_state, 1);
  g(95) = 1;
  apply_mute_settings(*engine, s);
  EXPECT_EQ(s.music_state, 2);
  EXPECT_FALSE(kit->mixer().playing(s.wady_stream));
  g(95) = 0;
  apply_mute_settings(*engine, s);
  EXPECT_EQ(s.music_state, 1);
  EXPECT_TRUE(kit->mixer().playing(s.wady_stream));

  play_music(*engine, s, -100);  // 100, 200, ... past 1000 on the tenth frame
  // After nine updates the fade has reached 900, so the stream still exists. The tenth passes 1000
  // and frees it.
  for (int i = 0; i < 9; ++i) update_sound(*engine, s);
  EXPECT_NE(s.wady_stream, -1);
  update_sound(*engine, s);
  EXPECT_EQ(s.wady_stream, -1);
  EXPECT_EQ(s.music_state, 0);
}

TEST_F(SoundChannels, LoopsDuckWhileAVoiceSpeaksWhenTheScriptAsks) {
  add_effect("RAIN", 44100);
  add_voice("LINE", 1000);
  play_loop(*engine, s, "RAIN", 2);
  ASSERT_EQ(play_voice(*engine, s, "LINE"), VoiceResult::Played);
  update_sound(*engine, s);
  // S2 = 3 scales loops to 255 · 7 / 10 = 178 while a voice speaks. Once the 1000-frame voice has
  // been mixed to its end, the next update restores 255.
  EXPECT_EQ(kit->mixer().volume(s.loops[2].handle), 255);  // S2 = 0: no ducking
  engine->vars.s[2] = 3;
  update_sound(*engine, s);
  EXPECT_EQ(kit->mixer().volume(s.loops[2].handle), 255 * 7 / 10);
  mix(1000);
  update_sound(*engine, s);
  EXPECT_EQ(kit->mixer().volume(s.loops[2].handle), 255);
}

}  // namespace
}  // namespace zefr
