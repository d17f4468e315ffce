// Glyph pictures of the message display: atlas cells turned into pictures, glyphs rendered on
// demand at other sizes (big glyphs and ruby), and the shared kana drawables.
#pragma once

#include <cstdint>

#include "platform/image.h"
#include "state/message_state.h"

namespace zefr {

// A cell of the atlas as a picture: the face byte in the three colour channels, the edge byte
// as alpha. Empty when the atlas has no cell for `code`.
Image atlas_glyph_picture(const GlyphAtlas& atlas, uint16_t code);

// `code` rendered at `size` pixels into a (size + 12) x (size + 20) picture, its edge blurred
// twice. Empty when the font cannot be opened at that size.
Image sized_glyph_picture(const MessageFont& font, uint16_t code, int size);

// The character at `pos` of a Shift-JIS text and its length in bytes (0 at the end).
struct SjisCharacter {
  uint16_t code = 0;
  size_t length = 0;
};
SjisCharacter sjis_character_at(std::string_view text, size_t pos);

}  // namespace zefr
