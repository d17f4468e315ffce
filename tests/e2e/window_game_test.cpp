// The message window seen by a player: the three layouts, a window fading in half-way, the
// click-wait mark's animation and the button bar with a hovered button. Frames are compared
// exactly; the text is drawn with the pinned IPA Gothic font.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "game_fixture.h"
#include "platform/png.h"

namespace zefr::e2e {
namespace {

// An 800 x 600 game: a 760 x 160 window at (20, 420) with a 24 px font, 30 characters by 4
// lines; full-screen text at (60, 60); the name plate above the window's left corner; the
// click-wait mark (4 frames, 2 frames a step, ping-pong) at (720, 120) in the window; quick
// buttons 1, 3 and 7 on the window's lower edge, drawn with hover pictures.
const std::string kConfig = std::string(kDefaultConfig) +
                            "param_14 = 1\n"
                            "param_16 = 24\n"
                            "param_17 = 24\n"
                            "param_18 = 32\n"
                            "param_19 = 30\n"
                            "param_20 = 4\n"
                            "param_21 = 760\n"
                            "param_22 = 160\n"
                            "param_23 = 20\n"
                            "param_24 = 420\n"
                            "param_25 = 740\n"
                            "param_26 = 140\n"
                            "param_27 = 20\n"
                            "param_28 = 10\n"
                            "param_29 = 60\n"
                            "param_30 = 60\n"
                            "param_31 = 680\n"
                            "param_32 = 480\n"
                            "param_37 = 26\n"
                            "param_38 = 10\n"
                            "param_39 = 24\n"
                            "param_40 = 36\n"
                            "param_43 = 720\n"
                            "param_44 = 120\n"
                            "param_45 = 20\n"
                            "param_46 = -44\n"
                            "param_47 = 240\n"
                            "param_48 = 40\n"
                            "param_49 = 12\n"
                            "param_50 = 6\n"
                            "param_51 = 1\n"
                            "param_53 = 500\n"
                            "param_69 = 128\n"
                            "param_55 = 570\n"
                            "param_71 = 128\n"
                            "param_59 = 640\n"
                            "param_75 = 128\n"
                            "param_92 = 1\n"
                            "param_183 = 0x00FFFFFF\n"
                            "window_skin_field = 0xA4\n";

// Four 16 x 16 frames side by side: a yellow square sinking 2 pixels a frame.
Image click_mark_strip() {
  Image img(64, 16);
  for (int k = 0; k < 4; ++k)
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) img.at(k * 16 + 4 + x, k * 2 + y) = rgb(255, 220, 0);
  return img;
}

GameSources window_game(const std::string& script) {
  GameSources sources;
  sources.config = kConfig;
  sources.scripts["_start"] = script;
  sources.pictures["SYS_TW"] = panel(760, 160, rgb(20, 40, 120, 200), rgb(200, 200, 255), 3);
  sources.pictures["SYS_NP"] = panel(240, 40, rgb(120, 60, 20, 230), rgb(255, 200, 120), 3);
  sources.pictures["SYS_CLICKW"] = click_mark_strip();
  sources.pictures["CUSTOM"] = panel(460, 120, rgb(20, 100, 40, 200), rgb(160, 255, 160), 3);
  const Pixel looks[3][2] = {{rgb(90, 90, 90), rgb(200, 200, 200)},
                             {rgb(60, 140, 220), rgb(230, 250, 255)},
                             {rgb(230, 120, 20), rgb(255, 230, 160)}};
  for (int n : {1, 3, 7})
    for (int k = 0; k < 3; ++k) {
      char name[16];
      std::snprintf(name, sizeof name, "SYS_QB%02d%c", n, "ABC"[k]);
      sources.pictures[name] = panel(60, 24, looks[k][0], looks[k][1], 3);
    }
  return sources;
}

const char* const kSpeech = "【ミナ】\n「灯台の手紙を見つけたの。」\n";

// Runs `script` with the events `events` and checks the frames `shots` against the goldens
// named `names`.
void expect_frames(const std::string& name, const std::string& script, const std::string& events,
                   const std::vector<int>& shots, const std::vector<std::string>& names) {
  TestGame game("window_" + name);
  ASSERT_EQ(game.build(window_game(script)), "");
  game.pin_test_font();
  RunOptions options;
  options.frames = shots.back() + 1;
  options.shots = shots;
  options.events = events;
  game.run_cleanly(options);
  for (size_t i = 0; i < shots.size(); ++i)
    EXPECT_EQ(compare_with_golden(game.shot(shots[i]), "window", names[i]), "");
}

TEST(WindowGame, StandardLayoutWithNamePlateButtonsAndClickWaitMark) {
  expect_frames("standard", kSpeech, "", {90}, {"layout-standard"});
}

TEST(WindowGame, FullScreenTextDrawsNoFrame) {
  expect_frames("full_screen", std::string("@TW_MODE 1\n") + kSpeech, "", {90},
                {"layout-full-screen"});
}

TEST(WindowGame, CustomWindowFromChangeWindow) {
  expect_frames("custom",
                std::string("@CHG_TW CUSTOM,170,240,20,20,420,80,10,-44,420,90\n") + kSpeech, "",
                {90}, {"layout-custom"});
}

TEST(WindowGame, TheWindowFadesInOverTenFrames) {
  expect_frames("fade", "@WIN_OPEN 600\n", "", {5, 12}, {"fade-half-way", "fade-done"});
}

TEST(WindowGame, TheClickWaitMarkSinksAndRisesAgain) {
  expect_frames(
      "click_mark", kSpeech, "", {90, 92, 94, 96},
      {"click-mark-frame90", "click-mark-frame92", "click-mark-frame94", "click-mark-frame96"});
}

TEST(WindowGame, AHoveredButtonShowsItsHoverPicture) {
  expect_frames("hover", kSpeech, "40 move 610 560\n", {90}, {"buttons-hover"});
}

// A composite face (a head with a mouth laid in) left of the text, its foot 8 pixels above the
// window's lower edge; it narrows the text, which starts right of it and breaks earlier.
TEST(WindowGame, AFaceBesideTheWindowNarrowsTheText) {
  GameSources sources = window_game(
      "@FACE #FMINA1A\n【ミナ】\n「灯台の手紙を見つけたの。灯台の手紙を見つけたの。」\n");
  sources.config += "face_field_3 = 30\nface_field_4 = -8\nface_field_5 = 1\n";
  sources.scripts["_sprset"] =
      "#RULE_SPR\nPREFIX:FMINA,FACE_\n{\nBODY:1,HEAD\nFACE:A,MOUTH,40,90\n}\n";
  sources.pictures["FACE_HEAD"] = panel(140, 180, rgb(250, 220, 200), rgb(90, 60, 40), 6);
  sources.pictures["FACE_MOUTH"] = panel(60, 12, rgb(200, 80, 80), rgb(120, 40, 40), 2);
  TestGame game("window_face");
  ASSERT_EQ(game.build(sources), "");
  game.pin_test_font();
  RunOptions options;
  options.frames = 120;
  options.shots = {119};
  game.run_cleanly(options);
  EXPECT_EQ(compare_with_golden(game.shot(119), "window", "face-narrows-text"), "");
}

// Buttons 2 (hide the window) and 16 (panic) beside the others, for the quick-action games.
const std::string kMoreButtons = "param_54 = 430\nparam_70 = 128\nparam_68 = 360\nparam_84 = 128\n";
constexpr int kSkipX = 550, kHideX = 480, kPanicX = 410, kButtonY = 560;  // screen centres

GameSources quick_action_game(const std::string& script) {
  GameSources sources = window_game(script);
  sources.config += kMoreButtons;
  for (const char* name : {"SYS_QB02A", "SYS_QB16A"})
    sources.pictures[name] = panel(60, 24, rgb(90, 90, 90), rgb(200, 200, 200), 3);
  return sources;
}

struct Played {
  std::map<std::string, std::string> state;
  std::vector<Image> shots;
};

// Plays `sources` for `frames` frames with `events`; the state at the end and the frames
// `shots`.
Played play(const std::string& name, const GameSources& sources, const std::string& events,
            int frames, const std::vector<int>& shots = {},
            const std::vector<uint8_t>& panic_bmp = {}) {
  Played played;
  TestGame game("window_" + name);
  EXPECT_EQ(game.build(sources), "");
  if (!panic_bmp.empty())
    std::ofstream(game.game_dir() / "PANIC.BMP", std::ios::binary)
        .write(reinterpret_cast<const char*>(panic_bmp.data()), std::streamsize(panic_bmp.size()));
  RunOptions options;
  options.frames = frames;
  options.events = events;
  options.shots = shots;
  options.dump_state = true;
  game.run_cleanly(options);
  played.state = read_state_dump(game.dump_path());
  for (int frame : shots) {
    auto image = game.shot_image(frame);
    played.shots.push_back(image ? *image : Image{});
  }
  return played;
}

std::string value(const Played& p, const std::string& name) {
  const auto it = p.state.find(name);
  return it == p.state.end() ? "0" : it->second;
}

TEST(WindowGame, TheSkipButtonSkipsToTheEndOfTheScript) {
  const std::string script =
      std::string("!G65=2\n") + kSpeech + "「二つ目。」\n「三つ目。」\n!V1=7\n";
  const Played before = play("skip_not_pressed", quick_action_game(script), "", 140);
  EXPECT_EQ(value(before, "V1"), "0");
  EXPECT_EQ(value(before, "wait_kind"), "1");
  const Played after =
      play("skip", quick_action_game(script),
           "100 click " + std::to_string(kSkipX) + " " + std::to_string(kButtonY) + "\n", 140);
  EXPECT_EQ(value(after, "S8"), "1");
  EXPECT_EQ(value(after, "V1"), "7");
}

// Under the first skip rule the skip button cannot be used on unread text: it is drawn dimmed
// and a press on it is taken without skipping, so it does not read on either.
TEST(WindowGame, OnUnreadTextTheSkipButtonTakesThePressWithoutSkipping) {
  const Played played =
      play("skip_unread", quick_action_game(kSpeech),
           "100 click " + std::to_string(kSkipX) + " " + std::to_string(kButtonY) + "\n", 140);
  EXPECT_EQ(value(played, "S8"), "0");
  EXPECT_EQ(value(played, "wait_kind"), "1") << "the page still waits for its click";
}

TEST(WindowGame, TheHideButtonClosesTheWindowUntilTheNextClick) {
  const std::string events = "100 click " + std::to_string(kHideX) + " " +
                             std::to_string(kButtonY) + "\n150 click 400 300\n";
  const Played played = play("hide", quick_action_game(kSpeech), events, 200, {140, 199});
  ASSERT_EQ(played.shots.size(), 2u);
  ASSERT_FALSE(played.shots[0].empty());
  const Pixel black{0, 0, 0, 255};
  EXPECT_EQ(played.shots[0].at(100, 500), black) << "the window has faded out";
  EXPECT_NE(played.shots[1].at(100, 500), black) << "the click showed it again";
  EXPECT_EQ(value(played, "overlay"), "0");
  EXPECT_EQ(value(played, "S14"), "1");
  EXPECT_EQ(value(played, "wait_kind"), "1") << "showing the window does not advance the page";
}

// A 24-bit BMP of w x h in one colour, bottom-up, rows padded to 4 bytes.
std::vector<uint8_t> bmp(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  const int row = (w * 3 + 3) / 4 * 4;
  std::vector<uint8_t> out;
  auto put = [&out](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
  };
  out.push_back('B');
  out.push_back('M');
  put(uint32_t(54 + row * h), 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(uint32_t(w), 4);
  put(uint32_t(h), 4);
  put(1, 2);
  put(24, 2);
  put(0, 4);
  put(uint32_t(row * h), 4);
  put(2835, 4);
  put(2835, 4);
  put(0, 4);
  put(0, 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      out.push_back(b);
      out.push_back(g);
      out.push_back(r);
    }
    for (int k = w * 3; k < row; ++k) out.push_back(0);
  }
  return out;
}

TEST(WindowGame, ThePanicButtonShowsThePanicPictureUntilAClick) {
  const std::string events = "100 click " + std::to_string(kPanicX) + " " +
                             std::to_string(kButtonY) + "\n150 click 400 300\n";
  const Played played = play("panic", quick_action_game(kSpeech), events, 200, {120, 199},
                             bmp(800, 600, 255, 0, 255));
  ASSERT_EQ(played.shots.size(), 2u);
  ASSERT_FALSE(played.shots[0].empty());
  EXPECT_EQ(played.shots[0].at(100, 500), (Pixel{255, 0, 255, 255}));
  EXPECT_EQ(played.shots[0].at(799, 0), (Pixel{255, 0, 255, 255}));
  EXPECT_NE(played.shots[1].at(100, 500), (Pixel{255, 0, 255, 255}));
  EXPECT_EQ(value(played, "overlay"), "0");
  EXPECT_EQ(value(played, "wait_kind"), "1");
}

TEST(WindowGame, WithoutAPanicPictureThePanicButtonChangesNothing) {
  const Played played = play(
      "no_panic", quick_action_game(kSpeech),
      "100 click " + std::to_string(kPanicX) + " " + std::to_string(kButtonY) + "\n", 140, {120});
  ASSERT_EQ(played.shots.size(), 1u);
  EXPECT_EQ(value(played, "overlay"), "0");
  EXPECT_NE(played.shots[0].at(100, 500), (Pixel{0, 0, 0, 255}));
}

}  // namespace
}  // namespace zefr::e2e
