// Games built by the toolkit with sprite and background sets: composite characters and
// backgrounds, BRING putting the line-up in depth, and events timed against a voice (SYNC)
// firing in the frames their times fall in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/audio/wav_header.h"
#include "platform/png.h"

namespace zefr::e2e {
namespace {

constexpr int kW = 800, kH = 600;

// Two bodies of one character, two faces and a part; backgrounds from a plain picture with a
// sun laid in at two places.
constexpr const char* kSprset =
    "#RULE_SPR\n"
    "PREFIX:ANN,ANN_\n"
    "{\n"
    "BODY:1,BODY\n"
    "BODY:2,BODY,40\n"
    "FACE:A,FACE_A,40,30\n"
    "FACE:B,FACE_B,40,30\n"
    "PARTS:R,RIBBON,20,0\n"
    "}\n";
constexpr const char* kBgset =
    "#RULE_BG\n"
    "#EVENING\n"
    "SKY\n"
    "SUN,560,60\n"
    "SUN,80,300\n";

Image filled(int w, int h, Pixel p) {
  return Image(w, h, p);
}

GameSources game(const std::string& script) {
  GameSources sources;
  sources.scripts["_start"] = script;
  sources.scripts["_sprset"] = kSprset;
  sources.scripts["_bgset"] = kBgset;
  sources.pictures["SKY"] = filled(kW, kH, rgb(60, 40, 120));
  sources.pictures["SUN"] = panel(120, 120, rgb(255, 200, 40), rgb(255, 120, 0), 8);
  sources.pictures["ANN_BODY"] = panel(160, 360, rgb(80, 160, 90), rgb(30, 80, 40), 6);
  sources.pictures["ANN_FACE_A"] = panel(80, 60, rgb(250, 220, 200), rgb(200, 60, 60), 4);
  sources.pictures["ANN_FACE_B"] = panel(80, 60, rgb(250, 220, 200), rgb(60, 60, 200), 4);
  sources.pictures["ANN_RIBBON"] = panel(40, 24, rgb(240, 80, 160), rgb(120, 20, 80), 3);
  sources.pictures["BG_PLAIN"] = filled(kW, kH, rgb(20, 20, 20));
  return sources;
}

TEST(SpriteSetsGame, CompositesAndDepthDrawAsGoldens) {
  TestGame g("sprite_sets_frames");
  ASSERT_EQ(g.build(game("@BG #EVENING\n"
                         "@SPR #ANN1AR,#ANN2BR,#ANN1B\n"
                         "@CLICK\n"
                         "@BRING 0,2,1\n"
                         "@CLICK\n")),
            "");
  RunOptions options;
  options.frames = 40;
  options.events = "20 click 400 300\n";
  options.shots = {10, 30};
  g.run_cleanly(options);
  EXPECT_EQ(compare_with_golden(g.shot(10), "sprite_sets", "composites"), "");
  EXPECT_EQ(compare_with_golden(g.shot(30), "sprite_sets", "bring-depth"), "");
}

// A voice of silence, `ms` long.
std::string silence(int ms) {
  const uint32_t samples = uint32_t(44100 * ms / 1000);
  const std::vector<uint8_t> header = wav_header(44100, 1, samples * 2);
  return std::string(header.begin(), header.end()) + std::string(samples * 2, '\0');
}

// The frame's pixel at (x, y), from the shot written for it.
Pixel pixel(TestGame& g, int frame, int x, int y) {
  const auto image = g.shot_image(frame);
  return image ? image->at(x, y) : Pixel{};
}

TEST(SpriteSetsGame, VoiceTimedEventsFireInTheFramesTheirTimesFallIn) {
  TestGame g("sprite_sets_sync");
  GameSources sources = game(
      "@BG BG_PLAIN,0\n"
      "@CV LINE\n"
      "@SYNC 800,T,#ANN1AR,0,0\n"
      "@SYNC 400,B,SKY,0\n"
      "@CLICK\n");
  sources.kit_files.push_back({"zr_cv.zfr", "LINE.OGG", silence(2000)});
  ASSERT_EQ(g.build(sources), "");
  std::vector<int> shots;
  for (int f = 20; f <= 60; ++f) shots.push_back(f);
  RunOptions options;
  options.frames = 61;
  options.shots = shots;
  g.run_cleanly(options);
  // The first frame in which the corner leaves the plain background for the sky, and the
  // first in which the character starts to fade in over it (more green than either ground).
  auto first = [&](auto shows) {
    for (int f : shots)
      if (shows(pixel(g, f, 10, 10), pixel(g, f, 400, 400))) return f;
    return -1;
  };
  const int sky = first([](Pixel corner, Pixel) { return corner == rgb(60, 40, 120); });
  const int character = first([](Pixel, Pixel middle) { return middle.g > 40; });
  // The voice starts in frame 1; a frame is 1000 / 60 ms, so 400 ms have passed in frame 25
  // and 800 ms in frame 49, where the line-up's fade begins.
  EXPECT_EQ(sky, 25);
  EXPECT_EQ(character, 49);
}

}  // namespace
}  // namespace zefr::e2e
