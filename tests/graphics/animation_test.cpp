// Picture sequences (ANIM) and background sequences (BG_ANIM): found by probing the numbered
// files, shown by the clock, ended by their last file or a click, restarted in a loop.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "archive/kit_paths.h"
#include "graphics/animation.h"
#include "layers_fixture.h"
#include "platform/jpeg.h"
#include "platform/movie/movie_encoder.h"
#include "state/system_values.h"
#include "support/golden.h"

namespace zefr::graphics_test {
namespace {

// Frame k of every sequence here: a colour of its own and a bar whose place moves with k.
Image numbered(int k) {
  // Red rises and blue falls by 20 a frame, so k up to 12 stays within a byte (k = 12 gives red
  // 240, blue 10), and the white bar covers columns 4k to 4k + 3, cut at the width.
  Image img(kW, kH, rgb(uint8_t(20 * k), 90, uint8_t(250 - 20 * k)));
  for (int y = 0; y < kH; ++y)
    for (int x = 4 * k; x < 4 * k + 4 && x < kW; ++x) img.at(x, y) = rgb(255, 255, 255);
  return img;
}

class Animation : public LayersTest {
 protected:
  void SetUp() override {
    LayersTest::SetUp();
    // Set up before any start call, so the files put_file writes under dir_ can be found when
    // start_animation probes for them.
    register_path_resolver(*kit_, e().archives);
    // Each test plays picture sequences unless it sets another movie type first, as the movie and
    // other-type tests do.
    e().vars.g[kGsMovieType] = kAnimSequence;
  }
  void put_file(const std::string& folder, const std::string& name, const std::vector<uint8_t>& b) {
    std::filesystem::create_directories(dir_ / folder);
    std::ofstream(dir_ / folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  }
  // Frames first..last of NAME in `folder`, numbered with `digits` digits.
  void put_sequence(const std::string& folder, const std::string& name, int first, int last,
                    int digits) {
    for (int k = first; k <= last; ++k) {
      char number[16];
      // Pads k with zeros to `digits` places: k = 3 with digits 2 gives 03, so the file is
      // NAME03.JPG.
      std::snprintf(number, sizeof number, "%0*d", digits, k);
      put_file(folder, name + number + ".JPG", write_jpeg(numbered(k), 95));
    }
  }
  // The frame index the sequence shows after `ms` more milliseconds.
  int after(int ms) {
    // Advances the kit clock, draws once and reads the index, which is 0 for the first file.
    kit_->sleep_ms(ms);
    draw_animation(e());
    return e().animation.current;
  }
  std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (const Diagnostic& d : e().diagnostics.entries()) out.push_back(d.message);
    return out;
  }
};

TEST_F(Animation, ASequenceIsFoundInTheThirdFolderWithItsDigitCount) {
  // The script name is lower case with an extension, yet OPEN01.JPG and the rest in the third
  // folder are found; the folder is kept upper case with a trailing backslash.
  put_sequence("zr_jpg3", "OPEN", 1, 12, 2);
  ASSERT_TRUE(start_animation(e(), "open.mpg"));
  EXPECT_EQ(e().animation.folder, "ZR_JPG3\\");
  EXPECT_EQ(e().animation.digits, 2);
  EXPECT_EQ(e().modes.busy, 1);
  EXPECT_TRUE(animation_playing(e()));
}

TEST_F(Animation, ATwoDigitSequenceWithoutATenthFileIsNotFound) {
  // SHORT01 to SHORT09 exist but SHORT10 does not, so no two-digit sequence is accepted: the miss
  // is reported and busy stays 0.
  put_sequence("zr_jpg", "SHORT", 1, 9, 2);
  EXPECT_FALSE(start_animation(e(), "SHORT"));
  EXPECT_EQ(messages(), (std::vector<std::string>{"ANIM:SHORT がない"}));
  EXPECT_EQ(e().modes.busy, 0);
  EXPECT_FALSE(animation_playing(e()));
}

TEST_F(Animation, FramesFollowTheClockAtTheGameRateAndTheLastFileEndsTheSequence) {
  put_sequence("zr_jpg", "RUN", 1, 6, 1);
  e().vars.s[kSvSequenceRate] = 15;
  ASSERT_TRUE(start_animation(e(), "RUN"));
  // At 15 frames a second a frame lasts 1000 / 15 ≈ 66.7 ms: 60 ms is still index 0, 70 ms index
  // 1, and 270 ms index 4, passing over 2 and 3.
  EXPECT_EQ(after(60), 0);
  EXPECT_EQ(after(10), 1) << "at 15 frames a second a frame stays about 67 ms";
  EXPECT_EQ(after(200), 4) << "a slow frame skips pictures rather than slowing down";
  // At 470 ms the index is past RUN6, the last file, so the draw returns false, busy drops to 0
  // and playing ends.
  kit_->sleep_ms(200);
  EXPECT_FALSE(draw_animation(e())) << "frame 7 is missing: the sequence is over";
  EXPECT_EQ(e().modes.busy, 0);
  EXPECT_FALSE(animation_playing(e()));

  // Rate 0 gives 33.3 ms frames, so 100 ms reaches index 3.
  e().vars.s[kSvSequenceRate] = 0;
  ASSERT_TRUE(start_animation(e(), "RUN"));
  EXPECT_EQ(after(100), 3) << "rate 0 means 30 frames a second";
}

TEST_F(Animation, ADamagedFrameIsReportedAndTheSequenceGoesOn) {
  put_sequence("zr_jpg", "HURT", 1, 4, 1);
  std::vector<uint8_t> cut = write_jpeg(numbered(2), 95);
  cut.resize(cut.size() / 2);
  put_file("zr_jpg", "HURT2.JPG", cut);
  ASSERT_TRUE(start_animation(e(), "HURT"));
  const int first = e().animation.drawable;
  // With no rate set, 40 ms passes one 33 ms frame and lands on the cut HURT2; 80 ms reaches
  // HURT3, which draws.
  EXPECT_EQ(after(40), 1);
  EXPECT_EQ(e().animation.drawable, first) << "the last good frame stays on screen";
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_TRUE(messages()[0].starts_with("ANIM:ZR_JPG\\HURT2.JPG damaged JPEG")) << messages()[0];
  EXPECT_EQ(after(40), 2);
  EXPECT_NE(e().animation.drawable, first);
  EXPECT_TRUE(animation_playing(e()));
}

TEST_F(Animation, AClickEndsTheSequenceUnlessTheGameForbidsIt) {
  put_sequence("zr_jpg", "RUN", 1, 6, 1);
  ASSERT_TRUE(start_animation(e(), "RUN"));
  // With the flag at 1 the skip is ignored; at 0 it ends the sequence, clears busy and puts
  // drawable back to -1.
  e().vars.s[kSvUnskippableAnimation] = 1;
  skip_animation(e());
  EXPECT_TRUE(animation_playing(e()));
  e().vars.s[kSvUnskippableAnimation] = 0;
  skip_animation(e());
  EXPECT_FALSE(animation_playing(e()));
  EXPECT_EQ(e().modes.busy, 0);
  EXPECT_EQ(e().animation.drawable, -1);
}

TEST_F(Animation, OtherMovieTypesPlayNothingAndHoldNothing) {
  put_sequence("zr_jpg", "RUN", 1, 6, 1);
  for (int type : {1, 3}) {
    e().vars.g[kGsMovieType] = type;
    EXPECT_FALSE(start_animation(e(), "RUN")) << type;
    EXPECT_FALSE(animation_playing(e())) << type;
    EXPECT_EQ(e().modes.busy, 0) << type;
  }
}

TEST_F(Animation, TheSequenceFillsTheFrameMidWay) {
  put_sequence("zr_jpg", "RUN", 1, 6, 1);
  set_background(e(), "BG1", -1, false);
  ASSERT_TRUE(start_animation(e(), "RUN"));
  // 75 ms at 33.3 ms a frame is index 2, RUN3, drawn over BG1 and compared with the stored
  // picture.
  kit_->sleep_ms(75);
  compose();
  EXPECT_EQ(e().animation.current, 2);
  EXPECT_EQ(test_support::compare_with_golden(frame(), "graphics", "sequence-mid-way"), "");
}

TEST_F(Animation, AMovieShowsItsPictureByTheClockAndEndsByItselfOrByAClick) {
  MovieSource clip;
  clip.fps = 10;
  for (int k = 1; k <= 10; ++k) clip.frames.push_back(numbered(k));
  std::vector<uint8_t> movie;
  std::string error;
  ASSERT_TRUE(encode_ogg_movie(clip, movie, error)) << error;
  put_file("zr_anim", "INTRO.OGV", movie);
  // Four bytes that are no movie, for the error case at the end.
  put_file("zr_anim", "NOTE.OGV", {'n', 'o', 't', 'e'});
  set_background(e(), "BG2", -1, false);
  e().vars.g[kGsMovieType] = kAnimMovie;

  EXPECT_FALSE(start_animation(e(), "intro")) << "a movie brings no effect of its own";
  EXPECT_EQ(e().modes.busy, 1);
  EXPECT_TRUE(animation_playing(e()));
  kit_->sleep_ms(350);
  compose();
  EXPECT_EQ(test_support::compare_with_golden(frame(), "graphics", "movie-frame"), "");
  // 1150 ms is past the one-second movie: the first compose ends it and clears busy, the second
  // closes it, and BG2's blue shows again.
  kit_->sleep_ms(800);
  compose();
  EXPECT_EQ(e().modes.busy, 0) << "the movie ended by itself";
  compose();
  EXPECT_EQ(e().animation.movie, -1) << "and is closed after the next frame";
  EXPECT_EQ(frame().at(1, 1), rgb(0, 0, 200));

  // A skip closes the movie at once, with no extra compose needed.
  start_animation(e(), "INTRO");
  skip_animation(e());
  EXPECT_FALSE(animation_playing(e()));
  EXPECT_EQ(e().animation.movie, -1);

  EXPECT_EQ(messages(), std::vector<std::string>{});
  // NOTE.OGV exists but is not a movie, so it is reported; a name with no file adds no message.
  start_animation(e(), "note");
  EXPECT_EQ(messages(), (std::vector<std::string>{"ANIM:NOTE.OGV not a movie"}));
  EXPECT_FALSE(animation_playing(e()));
  start_animation(e(), "missing");
  EXPECT_EQ(messages().size(), 1u) << "a missing movie is no error";
}

TEST_F(Animation, ABackgroundSequenceLoopsFromItsRunningFolderUntilBgReplacesIt) {
  put_sequence("zr_jpg", "SEA", 1, 1, 1);
  // SEA has one file in zr_jpg and three in zr_anim; the three-file loop below shows zr_anim is
  // the folder played.
  put_sequence("zr_anim", "SEA", 1, 3, 1);
  set_background(e(), "BG2", -1, false);
  // Starts the frame clock now, so each 33 ms sleep below moves the sequence one file on.
  e().timing.frame_start = kit_->now_ms();
  start_background_sequence(e(), "SEA", 1, -1);
  EXPECT_EQ(e().vars.s[150], 5);
  EXPECT_EQ(e().animation.background_name, "SEA");
  std::vector<int> shown;
  // The six reads give 1, 2, 0, 1, 2, 0: after SEA3 the missing SEA4 sends the loop back to index
  // 0.
  for (int k = 0; k < 6; ++k) {
    kit_->sleep_ms(33);
    compose();
    shown.push_back(e().animation.background_last);
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 0, 1, 2, 0})) << "file 4 is missing: back to file 1";

  // A new background stops the sequence: s[150] returns to 0, the name is cleared and the frame
  // shows BG1's gradient.
  set_background(e(), "BG1", -1, false);
  EXPECT_EQ(e().vars.s[150], 0);
  EXPECT_EQ(e().animation.background_name, "") << "a saved game brings the picture back";
  compose();
  EXPECT_EQ(frame().at(1, 1), gradient(kW, kH).at(1, 1));
}

TEST_F(Animation, AMissingBackgroundSequenceLeavesTheBackgroundAsItWas) {
  set_background(e(), "BG2", -1, false);
  // NONE has no files: the miss is reported, s[150] stays 0 and BG2's blue is still drawn.
  start_background_sequence(e(), "NONE", 1, -1);
  EXPECT_EQ(messages(), (std::vector<std::string>{"ANIM:NONE がない"}));
  EXPECT_EQ(e().vars.s[150], 0);
  compose();
  EXPECT_EQ(frame().at(1, 1), rgb(0, 0, 200));
}

}  // namespace
}  // namespace zefr::graphics_test
