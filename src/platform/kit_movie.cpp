// Movies: not built yet. Each operation says so once on stderr and reports failure.
#include <cstdio>

#include "platform/kit.h"
#include "platform/kit_state.h"

namespace zefr {
namespace {

int not_built(bool& reported) {
  if (!reported) std::fputs("zefr: movie playback: not built yet\n", stderr);
  reported = true;
  return -1;
}

}  // namespace

int Kit::movie_start(std::string_view) {
  return not_built(state_->movie_reported);
}
void Kit::movie_pause() {
  not_built(state_->movie_reported);
}
int Kit::movie_playing() {
  return not_built(state_->movie_reported);
}
void Kit::movie_volume(int) {
  not_built(state_->movie_reported);
}

}  // namespace zefr
