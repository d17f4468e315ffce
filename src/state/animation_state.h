// The moving pictures of a scenario: the full-screen animation of ANIM (a sequence of numbered
// JPEG files, or a movie) and the background sequence of BG_ANIM, which loops behind the
// sprites until the background is replaced.
#pragma once

#include <cstdint>
#include <string>

namespace zefr {

enum AnimationKind : int32_t { kAnimSequence = 0, kAnimNone = 1, kAnimMovie = 2 };

struct AnimationState {
  int32_t kind = kAnimSequence;  // the movie-type setting at the last ANIM
  std::string name;              // upper-cased, without ".MPG"
  std::string folder;            // ZR_JPG\, ZR_JPG2\ or ZR_JPG3\ .
  int32_t rate = 0;              // frames per second; not 0 while a sequence plays
  int32_t digits = 0;            // width of the frame numbers in the file names
  uint32_t start_ms = 0;
  int32_t current = 0;  // frame index on show, from 0
  int drawable = -1;
  int movie = -1;  // the movie's drawable while one is open
  bool movie_finished = false;

  // The background sequence.
  std::string background_name;  // as the script wrote it; saved with the game
  int32_t background_digits = 0;
  uint32_t background_start_ms = 0;
  int32_t background_last = 0;
  int32_t background_loop = 1;  // 0 when the name was written with a leading "!"
  int background_drawable = -1;
};

}  // namespace zefr
