// Characters the message display draws from pictures instead of the font: the heart that
// stands in for ◆ (0x819F) when the game asks for it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/image.h"
#include "state/message_state.h"

namespace zefr {

inline constexpr uint16_t kHeartCode = 0x819F;

// A picture as the face plane of a `width` x `height` cell: scaled with linear interpolation
// to `w` x `h` at (`left`, `top`), its brightest channel as the grey.
std::vector<uint8_t> picture_glyph(const Image& picture, int width, int height, int left, int top,
                                   int w, int h);

// Puts the heart picture into the atlas cell of ◆ (face and edge planes); an empty picture
// leaves the atlas as the font made it.
void apply_special_glyphs(GlyphAtlas& atlas, const Image& heart);

}  // namespace zefr
