// The gallery in a game built by the toolkit. A first run shows one picture, which the system
// save keeps as seen; the second run opens the pictures page (only that picture's entry is
// open), unlocks everything with FULLOPEN, views an entry's variations, replays a scene and
// comes back to its page, plays a track in the music room, and passes over a missing page
// and a broken one with the screen still answering.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "game_fixture.h"
#include "platform/audio/wav_reader.h"
#include "platform/png.h"
#include "sine_wav.h"

namespace zefr::e2e {
namespace {

constexpr int kRate = 44100;
constexpr int kTrackHz = 880;
constexpr double kAmplitude = 8000;

// A 24 px message font for the captions and counts, full volumes.
const std::string kConfig = std::string(kDefaultConfig) + "param_16 = 24\n" +
                            "param_209 = 255\nparam_210 = 255\nparam_211 = 255\n"
                            "param_212 = 255\nparam_213 = 255\n";

// Pages: 1 pictures (two entries, thumbnails, a plate over locked ones, the completion as a
// picture, the counts in a 16 px font), 2 scene replays (captions in a 40 px font), 3 the music
// room, 4 broken (a missing base picture, entry numbers out of range, an entry without pictures),
// 5 the counts from a digit picture. There is no page 9.
constexpr const char* kTable = R"(#RULE_VIEWER
:VIEW_0
TRACKS:500,400,TR1,TR2
:VIEW_1
TYPE:0
GRA:G_BASE,G_LIT
1:100,100
2:300,100
THM_SIZE:160,120
PLATE:G_PLATE
PER_NUM:100
PER_POS:600,40
CAPTION:100,300
SABUN_TYPE:2
SABUN_FONTSIZE:16
SABUN_POS:156,92
EXIT:680,540,780,590
SET:1
{
1:TH_A,CG_A1,CG_A2
2:TH_B,CG_B1
}
:VIEW_2
TYPE:1
GRA:G_BASE,G_LIT
1:100,100
THM_SIZE:200,60
PLATE:G_PLATE
CAPTION:100,300
CAP_FONTSIZE:40
{
1:12,REPLAY.START,THE SHORE,SHORE
}
:VIEW_3
TYPE:3
GRA:G_MUSIC,G_LIT
1:100,100
2:300,100
THM_SIZE:160,120
{
}
:VIEW_4
TYPE:0
GRA:NO_SUCH_BASE,G_LIT
60:10,10
{
1:
77:CG_A1
}
:VIEW_5
TYPE:0
GRA:G_BASE,G_LIT
1:100,100
THM_SIZE:160,120
SABUN_TYPE:1
SABUN_FONT:G_DIGITS
SABUN_POS:0,130
{
1:TH_A,CG_A1,CG_A2
}
)";

constexpr const char* kFirstRun =
    "@TITLEMODE 0\n"
    "@IF E5=1 @JMP second\n"
    "!E5=1\n"
    "@BG CG_B1\n"
    "@CLICK\n";

// Out of play (S1 = 0), as at a title, a right click leaves a page instead of opening the menu.
constexpr const char* kSecondRun =
    "!S1=0\n@VIEWER 1\n!V1=1\n@FULLOPEN\n@VIEWER 1\n!V1=2\n@VIEWER 2\n!V1=3\n@VIEWER 3\n!V1=4\n"
    "@VIEWER 9\n!V1=5\n@VIEWER 4\n!V1=6\n@VIEWER 5\n!V1=7\n@CLICK\n";

constexpr const char* kReplay =
    "!V2=7\n"
    ":START\n"
    "@BG CG_A2\n"
    "!V3=V3+1\n"
    "@CLICK\n"
    "@END\n";

const Pixel kThumbA = rgb(200, 40, 40), kThumbB = rgb(40, 200, 40), kPlate = rgb(90, 90, 90);
const Pixel kBase = rgb(20, 20, 60), kMusicBase = rgb(60, 20, 20), kLit = rgb(240, 200, 60);
const Pixel kReplayPicture = rgb(250, 250, 0);

// Each of the digit picture's eleven cells (0..9, ":") in a colour of its own.
Pixel digit_colour(int cell) {
  return rgb(10 + 20 * cell, 250 - 20 * cell, 128);
}

Image digit_picture() {
  Image digits(12, 11 * 16);
  for (int y = 0; y < digits.height; ++y)
    for (int x = 0; x < digits.width; ++x) digits.at(x, y) = digit_colour(y / 16);
  return digits;
}

GameSources gallery_game() {
  GameSources g;
  g.config = kConfig;
  g.scripts["_start"] = kFirstRun;
  g.scripts["second"] = kSecondRun;
  g.scripts["replay"] = kReplay;
  g.scripts["_view"] = kTable;
  const Pixel edge = rgb(230, 230, 230);
  g.pictures = {
      {"G_BASE", panel(800, 600, kBase, edge, 4)},
      {"G_LIT", panel(800, 600, kLit, edge, 4)},
      {"G_MUSIC", panel(800, 600, kMusicBase, edge, 4)},
      {"G_PLATE", panel(160, 120, kPlate, rgb(0, 0, 0), 2)},
      {"TH_A", panel(160, 120, kThumbA, edge, 2)},
      {"TH_B", panel(160, 120, kThumbB, edge, 2)},
      {"CG_A1", panel(800, 600, rgb(250, 120, 0), edge, 8)},
      {"CG_A2", panel(800, 600, kReplayPicture, edge, 8)},
      {"CG_B1", panel(800, 600, rgb(0, 120, 250), edge, 8)},
      {"G_DIGITS", digit_picture()},
      {"PERCENT033", panel(60, 30, rgb(255, 0, 255), edge, 1)},
      {"PERCENT100", panel(60, 30, rgb(0, 255, 255), edge, 1)},
      {"TR1", panel(120, 30, rgb(255, 255, 255), edge, 1)},
      {"TR2", panel(120, 30, rgb(0, 0, 0), edge, 1)},
  };
  g.kit_files = {
      {"zr_ogm.zfr", "BGM02.OGG", sine_wav(kTrackHz, kRate * 4, kRate, kAmplitude), "ogm"}};
  return g;
}

// The second run's moments: frame, what to do, and the shot whose golden shows it.
constexpr const char* kSecondEvents =
    "40 down right\n41 up right\n"           // leave the page; FULLOPEN, the page again
    "80 move 180 160\n81 click 180 160\n"    // entry 1: its first variation
    "110 click 400 300\n"                    // the second variation
    "130 click 400 300\n"                    // past the last: the page again
    "140 down right\n141 up right\n"         // leave; the replay page
    "160 move 200 130\n181 click 200 130\n"  // the replay, shown in by a slow fade
    "290 click 400 300\n"                    // the replay's script ends: back at its page
    "330 down right\n331 up right\n"         // leave; the music room
    "360 move 380 160\n361 click 380 160\n"  // track 2
    "460 down right\n461 up right\n"         // leave; no page 9; the broken page
    "500 down right\n501 up right\n"         // leave it; the digit counts
    "540 down right\n541 up right\n";        // leave it: the script goes on

class GalleryGame : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(game_.build(gallery_game()), "");
    game_.pin_test_font();
  }

  Image shot(int frame) const {
    std::optional<Image> image = game_.shot_image(frame);
    return image ? std::move(*image) : Image{};
  }

  TestGame game_{"gallery-game"};
};

// Equal but for the rounding of a blend (a plate is blended over the page).
bool same(Pixel a, Pixel b) {
  return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1;
}

// Rows of the band `height` high below (x, y) holding white text.
int text_rows(const Image& image, int x, int y, int height) {
  int rows = 0;
  for (int row = y; row < y + height; ++row)
    for (int column = x; column < x + 600; ++column)
      if (image.at(column, row) == rgb(255, 255, 255)) {
        ++rows;
        break;
      }
  return rows;
}

TEST_F(GalleryGame, PagesShowWhatWasSeenAndReplayAndPlay) {
  game_.play_recorded(20, "", {});  // the first run: CG_B1 shown, kept as seen by the system save

  const std::vector<int> frames = {30, 70, 100, 120, 170, 280, 320, 350, 410, 490, 530, 570};
  game_.play_recorded(580, kSecondEvents, frames);
  const struct {
    int frame;
    const char* golden;
  } goldens[] = {
      {30, "pictures-seen-from-save"},
      {70, "pictures-all-open"},
      {100, "viewer-first-variation"},
      {120, "viewer-second-variation"},
      {170, "replay-page-hovered"},
      {280, "replay-running"},
      {320, "back-at-the-replay-page"},
      {410, "music-room-playing"},
      {490, "broken-page"},
      {530, "counts-from-digit-picture"},
  };
  for (const auto& g : goldens)
    EXPECT_EQ(compare_with_golden(game_.shot(g.frame), "gallery", g.golden), "") << g.golden;

  // Only the picture the save marked seen opens its entry; FULLOPEN opens both.
  const Image before = shot(30), after = shot(70);
  EXPECT_TRUE(same(before.at(180, 160), kPlate)) << "entry 1: nothing seen";
  EXPECT_TRUE(same(before.at(380, 160), kThumbB)) << "entry 2: its picture seen in run 1";
  EXPECT_TRUE(same(after.at(180, 160), kThumbA));
  EXPECT_TRUE(same(after.at(380, 160), kThumbB));
  EXPECT_TRUE(same(shot(170).at(20, 20), kBase)) << "the replay page";
  EXPECT_TRUE(same(shot(170).at(110, 110), kLit)) << "its entry lit under the pointer";
  EXPECT_GT(text_rows(shot(170), 100, 300, 100), 24) << "the caption in CAP_FONTSIZE's 40 px";
  EXPECT_TRUE(same(shot(280).at(20, 20), kReplayPicture)) << "the replay's own picture";
  EXPECT_TRUE(same(shot(320).at(20, 20), kBase)) << "back at the replay page";
  EXPECT_TRUE(same(shot(350).at(20, 20), kMusicBase));
  const Image digits = shot(530);
  for (const auto& [x, cell] : {std::pair{106, 2}, {118, 10}, {130, 2}})
    EXPECT_TRUE(same(digits.at(x, 238), digit_colour(cell)))
        << "\"2:2\" from the digit picture, at " << x;
  EXPECT_FALSE(same(shot(570).at(20, 20), kBase)) << "every page left";

  auto state = read_state_dump(game_.dump_path());
  EXPECT_EQ(state["V1"], "7") << "the script went on past every page, the missing one too";
  EXPECT_EQ(state["V3"], "1") << "the replay ran once, from its label";
  EXPECT_EQ(state.count("V2"), 0u) << "the replay started at its label";
  EXPECT_EQ(state["play_state"], "0");

  const std::optional<DecodedSound> heard = game_.heard();
  ASSERT_TRUE(heard);
  EXPECT_LT(tone_level(*heard, kTrackHz, 340, 360), kAmplitude / 10) << "silent before the click";
  EXPECT_GT(tone_level(*heard, kTrackHz, 375, 455), kAmplitude / 2) << "track 2 plays";
}

}  // namespace
}  // namespace zefr::e2e
