#include "platform/audio/mixer.h"

#include <algorithm>

namespace zefr {

Mixer::Mixer() = default;
Mixer::~Mixer() = default;

void Mixer::mix(int16_t* out, int frames) { std::fill(out, out + frames * kChannels, int16_t{0}); }

}  // namespace zefr
