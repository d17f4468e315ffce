// Any bytes read as a "_FONTSET.ZFR" glyph atlas cache give an atlas or a reason, never a
// fault. The cell size and font name asked for are the file's own, so whole files get through.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "text/glyph_atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const int cell_width = size > 0 ? data[0] : 0, cell_height = size > 1 ? data[1] : 0;
  std::string name;
  for (size_t i = 2; i < size && i < 2 + zefr::kFontsetNameSize && data[i] != 0; ++i)
    name.push_back(char(data[i]));
  zefr::GlyphAtlas atlas;
  std::string error;
  if (!zefr::decode_fontset(bytes, cell_width, cell_height, name, atlas, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (!atlas.whole() || atlas.face(zefr::kAtlasCellCount - 1).size() != atlas.plane_bytes())
    std::abort();
  if (zefr::encode_fontset(atlas).size() != size) std::abort();
  return 0;
}
