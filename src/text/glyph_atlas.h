// The glyph atlas: every character of the message font pre-rendered into a fixed cell, as a
// face plane (grey 0..255) and an edge plane (the face blurred, used as alpha), and its cache
// file "_FONTSET.ZFR".
//
// Cells: single-byte code c (32..223) is cell c - 32; double-byte code (hi, lo) is cell
// 192 + (hi - 0x81) x 191 + (lo - 0x40).
//
// "_FONTSET.ZFR":
//   0    1    cell width
//   1    1    cell height
//   2    120  font name (Shift-JIS), zero-padded
//   122  6    zero
//   128  ...  per cell: the face plane, then the edge plane, each row by row
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "state/message_state.h"

namespace zefr {

class GlyphRenderer;

constexpr size_t kFontsetHeaderSize = 128;
constexpr size_t kFontsetNameSize = 120;
constexpr std::string_view kFontsetFileName = "_FONTSET.ZFR";
// The header keeps the cell size in one byte each, so the font size has this ceiling.
constexpr int kMaxAtlasFontSize = 255 - 22;

// Cell width and height for base font size `size`: (size + 12) x (size + 22).
inline int atlas_cell_width(int size) {
  return size + 12;
}
inline int atlas_cell_height(int size) {
  return size + 22;
}

// The cell of Shift-JIS code `code`, or -1 when the atlas has none for it.
int atlas_cell(uint16_t code);

// The edge plane of a `width` x `height` face plane: four passes of a 3 x 3 blur (corners 1/2,
// sides 1, centre 2, scaled by 512 then 384 / 2048) over the interior pixels.
void make_edge_plane(std::span<const uint8_t> face, int width, int height, std::span<uint8_t> edge);

// Renders every character of the atlas with `renderer`.
GlyphAtlas build_glyph_atlas(const GlyphRenderer& renderer, int cell_width, int cell_height,
                             std::string font_name);

std::vector<uint8_t> encode_fontset(const GlyphAtlas& atlas);

// Checks a cache file's header and its size against the atlas asked for; on success `out`
// has the cell size and font name and its planes still to be filled from the body.
bool check_fontset_header(std::span<const uint8_t> header, uint64_t file_size, int cell_width,
                          int cell_height, std::string_view font_name, GlyphAtlas& out,
                          std::string& error);

// Reads a cache file. Fails, with `error` saying why, unless the file is whole and its cell
// size and font name are the ones asked for.
bool decode_fontset(std::span<const uint8_t> bytes, int cell_width, int cell_height,
                    std::string_view font_name, GlyphAtlas& out, std::string& error);

// Where the cache lives: beside the game, and the fallback for a game folder that cannot be
// written: $XDG_CACHE_HOME/zefr/<game-id>/ (else ~/.cache/zefr/<game-id>/; empty when neither
// is known).
struct FontsetPlaces {
  std::string beside_game;
  std::string user_cache;
};
FontsetPlaces fontset_places(const std::string& game_dir, const std::string& game_id);

struct AtlasOutcome {
  bool built = false;  // rendered now rather than read from a cache
  std::string path;    // the cache file read or written; empty when none could be written
  std::string note;    // why a cache was not used or not written, for the log
};

// The atlas for the font: read from the first place whose cache matches, otherwise built with
// `build` and written beside the game, or under the user cache when that fails. A cache that is
// damaged or made for another font or size is never used.
GlyphAtlas obtain_glyph_atlas(const FontsetPlaces& places, int cell_width, int cell_height,
                              const std::string& font_name,
                              const std::function<GlyphAtlas()>& build, AtlasOutcome& outcome);

}  // namespace zefr
