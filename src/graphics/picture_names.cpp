// Picture names: upper-casing, the picture-variant table, colour literals and composites.
#include "graphics/layer_values.h"
#include "graphics/picture_store.h"

namespace zefr::gfx {

// Only ASCII a to z change; every other byte is copied as is.
std::string upper(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return out;
}

std::string normalise_name(const Engine& e, std::string_view name) {
  std::string out = upper(name);
  const auto& variants = e.layers.variants;
  // Only the first 100 variants are read, each paired with the S value at kSvVariantSelectors + i.
  // A variant applies when its selector is non-zero, its key is non-empty and the key occurs in
  // the name. The first alternative found in the name is then replaced at its first occurrence by
  // alternative number selector, counted from 1. With selector 2 and alternatives {"A", "B"}, the
  // first "A" becomes "B". A selector out of range leaves the name unchanged.
  for (size_t i = 0; i < variants.size() && i < 100; ++i) {
    const int32_t selector = e.vars.s[size_t(kSvVariantSelectors) + i];
    const PictureVariant& v = variants[i];
    if (selector == 0 || v.key.empty() || out.find(v.key) == std::string::npos) continue;
    // The first key that applies decides, even when none of its alternatives occurs.
    for (const std::string& alt : v.alternatives) {
      const size_t at = alt.empty() ? std::string::npos : out.find(alt);
      if (at == std::string::npos) continue;
      if (selector < 1 || size_t(selector) > v.alternatives.size()) return out;
      out.replace(at, alt.size(), v.alternatives[size_t(selector) - 1]);
      return out;
    }
    return out;
  }
  return out;
}

namespace {
// A digit d gives d * 16, so 'F' gives 240; lower-case letters give 255.
uint8_t hex_channel(char c) {
  if (c >= '0' && c <= '9') return uint8_t((c - '0') * 16);
  if (c >= 'A' && c <= 'F') return uint8_t((c - 'A' + 10) * 16);
  return 255;
}
}  // namespace

std::optional<Pixel> colour_literal(std::string_view name) {
  if ((name.size() != 4 && name.size() != 5) || name[0] != 'S') return std::nullopt;
  // The digits go in reverse: the first digit after 'S' fills the third colour byte. "S0F0" gives
  // {0, 240, 0, 255}.
  Pixel p{hex_channel(name[3]), hex_channel(name[2]), hex_channel(name[1]), 255};
  if (name.size() == 5) p.a = hex_channel(name[4]);
  return p;
}

bool is_composite(std::string_view name) {
  return !name.empty() && name[0] == '#';
}

}  // namespace zefr::gfx
