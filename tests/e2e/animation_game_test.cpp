// ANIM and MANPU in games built by the toolkit: a picture sequence holds the script until its
// last frame or a click, a movie's sound is heard from the frame it starts for as long as it
// runs, and an effect that holds the script lets it go at its hold or at a click.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game_fixture.h"
#include "platform/audio/wav_reader.h"
#include "platform/image.h"
#include "platform/jpeg.h"
#include "platform/movie/movie_encoder.h"
#include "platform/png.h"

namespace zefr::e2e {
namespace {

constexpr int kFrameSamples = 44100 / 60;  // one headless frame at 60 Hz

Pixel sequence_colour(int k) {
  return rgb(40 * k, 200 - 30 * k, 120);
}

std::string bytes_of(const std::vector<uint8_t>& v) {
  return {v.begin(), v.end()};
}

// A game whose script runs `script`; six frames of OPEN in zr_jpg, a movie INTRO in zr_anim
// (one second of ten pictures and a 440 Hz tone), and the picture DONE.
GameSources animation_game(const std::string& script) {
  GameSources g;
  g.config = kDefaultConfig;
  g.scripts["_start"] = script;
  g.pictures["DONE"] = panel(800, 600, rgb(250, 250, 250), rgb(250, 250, 250), 0);
  for (int k = 1; k <= 6; ++k)
    g.kit_files.push_back({"zr_jpg.zfr", "OPEN" + std::to_string(k) + ".JPG",
                           bytes_of(write_jpeg(Image(80, 60, sequence_colour(k)), 95))});
  MovieSource clip;
  clip.fps = 10;
  for (int k = 1; k <= 10; ++k) clip.frames.emplace_back(64, 48, sequence_colour(k % 6));
  for (int i = 0; i < 44100; ++i) {
    const auto v = int16_t(10000 * std::sin(2 * std::numbers::pi * 440 * i / 44100));
    clip.audio.insert(clip.audio.end(), {v, v});
  }
  std::vector<uint8_t> movie;
  std::string error;
  EXPECT_TRUE(encode_ogg_movie(clip, movie, error)) << error;
  g.kit_files.push_back({"zr_anim.zfr", "INTRO.OGV", bytes_of(movie), "anim"});
  return g;
}

Pixel pixel(const TestGame& game, int frame, int x, int y) {
  const auto image = game.shot_image(frame);
  return image ? image->at(x, y) : Pixel{};
}

Pixel centre(const TestGame& game, int frame) {
  return pixel(game, frame, 400, 300);
}

bool near(Pixel a, Pixel b) {
  return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
}

TEST(AnimationGame, ASequenceHoldsTheScriptUntilItsLastFrameOrAClick) {
  struct Case {
    std::string name;
    std::string events;
    int shown_until;  // a frame on which the sequence is still shown
    int done_from;    // a frame on which the script has gone on to DONE
  };
  // 30 pictures a second: six pictures take 12 frames of 16 ms.
  const Case cases[] = {{"to the end", "", 10, 16}, {"clicked away", "4 click 400 300\n", 3, 6}};
  for (const Case& c : cases) {
    TestGame game("anim_" + c.name.substr(0, 2));
    ASSERT_EQ(game.build(animation_game("@ANIM OPEN\n@BG DONE,0\n@SLEEP 5000\n")), "");
    RunOptions options;
    options.frames = 20;
    options.events = c.events;
    options.shots = {c.shown_until, c.done_from};
    game.run_cleanly(options);
    EXPECT_FALSE(near(centre(game, c.shown_until), rgb(250, 250, 250))) << c.name;
    EXPECT_TRUE(near(centre(game, c.done_from), rgb(250, 250, 250))) << c.name;
  }
}

TEST(AnimationGame, TheMovieIsSeenAndHeardForItsSecondAndTheScriptGoesOnAfterIt) {
  TestGame game("anim_movie");
  ASSERT_EQ(game.build(animation_game(
                "!G52=2\n!G90=255\n!G93=255\n@SLEEP 160\n@ANIM INTRO\n@BG DONE,0\n@SLEEP 5000\n")),
            "");
  RunOptions options;
  options.frames = 100;
  options.audio = true;
  options.shots = {40, 90};
  game.run_cleanly(options);
  EXPECT_FALSE(near(centre(game, 40), rgb(250, 250, 250)));
  EXPECT_TRUE(near(centre(game, 90), rgb(250, 250, 250)));

  const std::optional<DecodedSound> sound = game.heard();
  ASSERT_TRUE(sound);
  int first = -1, last = -1;
  for (int f = 0; (f + 1) * kFrameSamples <= sound->frames(); ++f) {
    double energy = 0;
    for (int i = f * kFrameSamples; i < (f + 1) * kFrameSamples; ++i)
      energy += std::pow(sound->samples[size_t(i * sound->channels)], 2);
    if (std::sqrt(energy / kFrameSamples) < 3000) continue;
    if (first < 0) first = f;
    last = f;
  }
  // The script sleeps ten frames, then the movie starts: its second of sound follows at once.
  EXPECT_NEAR(first, 11, 2);
  EXPECT_NEAR(last - first, 60, 3);
}

// An effect with DEVOTE holds the script for its 32 updates whatever the player does; with
// CLICK a click lets the script go at once. The effect stays on screen either way.
TEST(AnimationGame, AManpuEffectHoldsTheScriptUntilItsHoldOrAClick) {
  struct Case {
    std::string effect;
    std::string events;
    int held_at, free_at;
  };
  const Case cases[] = {{"WAIT", "", 25, 40},
                        {"WAIT", "5 click 400 300\n", 25, 40},
                        {"TAP", "5 click 400 300\n", 4, 8}};
  int n = 0;
  for (const Case& c : cases) {
    TestGame game("manpu_" + std::to_string(n++));
    GameSources g = animation_game("@MANPU " + c.effect + ",0\n@BG DONE,0\n@SLEEP 5000\n");
    g.scripts["_object"] =
        "#RULE_ETC\n:WAIT\nTYPE:ABS,DEVOTE\nGRA:DROP\nX400,Y300,P1,W30,H\n"
        ":TAP\nTYPE:ABS,CLICK\nGRA:DROP\nX400,Y300,P1,W30,H\n";
    g.pictures["DROP"] = panel(20, 20, rgb(255, 0, 0), rgb(255, 0, 0), 0);
    ASSERT_EQ(game.build(g), "");
    RunOptions options;
    options.frames = 45;
    options.events = c.events;
    options.shots = {c.held_at, c.free_at};
    game.run_cleanly(options);
    EXPECT_EQ(centre(game, c.held_at), rgb(255, 0, 0)) << c.effect;
    EXPECT_EQ(centre(game, c.free_at), rgb(255, 0, 0)) << c.effect;
    EXPECT_NE(pixel(game, c.held_at, 5, 5), rgb(250, 250, 250)) << c.effect << c.events;
    EXPECT_EQ(pixel(game, c.free_at, 5, 5), rgb(250, 250, 250)) << c.effect << c.events;
  }
}

}  // namespace
}  // namespace zefr::e2e
