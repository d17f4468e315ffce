// The picture store: decoded pictures kept as a ring of places within a memory budget, with
// the colour filter (tone and negative) applied as they are loaded.
#include <utility>

#include "archive/picture_load.h"
#include "graphics/layer_values.h"
#include "graphics/picture_store.h"

namespace zefr::gfx {

namespace {

// The name a filtered picture gets, so that it is never found again by name.
constexpr std::string_view kFilteredName = "$$$$$";

// Clears every place and resets the size total, the ring position and the count of places in use.
void empty_store(PictureStore& store) {
  for (StoredPicture& p : store.places) p = {};
  store.total_kb = 0;
  store.ring = 0;
  store.in_use = 0;
}

// Removes the place at the ring, wrapping to 0 when the ring is past the used places. Later places
// shift down, so the used places stay packed at 0..in_use-1. Callers must ensure in_use is above
// 0.
void free_place_for_room(PictureStore& store) {
  if (store.ring >= store.in_use) store.ring = 0;
  store.total_kb -= store.places[size_t(store.ring)].kb;
  for (int i = store.ring; i + 1 < store.in_use; ++i)
    store.places[size_t(i)] = std::move(store.places[size_t(i) + 1]);
  store.places[size_t(store.in_use) - 1] = {};
  --store.in_use;
  if (store.ring > store.in_use) store.ring = store.in_use;
}

// Bits 24 to 26 choose the method and the low three bytes are factors out of 256. Method 0 turns
// the pixel grey and scales it; method 1 scales each byte, so a factor of 128 halves 200 to 100.
// Other methods leave the picture unchanged.
void apply_tone(Image& img, int32_t tone) {
  const int method = (tone >> 24) & 7;
  const int fr = (tone >> 16) & 0xFF, fg = (tone >> 8) & 0xFF, fb = tone & 0xFF;
  for (Pixel& p : img.pixels) {
    if (method == 0) {
      const int grey = (p.r + p.g + p.b) / 3;
      p = {uint8_t(grey * fb / 256), uint8_t(grey * fg / 256), uint8_t(grey * fr / 256), p.a};
    } else if (method == 1) {
      p = {uint8_t(p.b * fb / 256), uint8_t(p.g * fg / 256), uint8_t(p.r * fr / 256), p.a};
    }
  }
}

// Inverts the three colour bytes and keeps alpha.
void apply_negative(Image& img) {
  for (Pixel& p : img.pixels) p = {uint8_t(255 - p.b), uint8_t(255 - p.g), uint8_t(255 - p.r), p.a};
}

}  // namespace

// Compares the current tone and negative S values with the ones recorded at the last flush.
bool colour_filter_changed(const Engine& e) {
  return e.vars.s[kSvTone] != e.layers.store.tone ||
         e.vars.s[kSvNegative] != e.layers.store.negative;
}

SharedImage load_stored_picture(Engine& e, const std::string& name) {
  PictureStore& store = e.layers.store;
  // An empty name empties the store and returns nothing.
  if (name.empty()) {
    empty_store(store);
    return {};
  }
  const int32_t tone = sv(e, kSvTone), negative = sv(e, kSvNegative);
  // The store and the three caches hold pictures filtered with the old values, so they are all
  // flushed.
  if (colour_filter_changed(e)) {
    empty_store(store);
    empty_cache(e, e.layers.background_parts);
    empty_cache(e, e.layers.sprite_bodies);
    empty_cache(e, e.layers.sprite_parts);
    store.tone = tone;
    store.negative = negative;
  }
  // Places are looked up by name only when tone is 0 or negative is non-zero; tone-filtered
  // pictures are stored under kFilteredName, so they never match.
  if (tone == 0 || negative != 0)
    for (int i = 0; i < store.in_use; ++i)
      if (store.places[size_t(i)].name == name) return store.places[size_t(i)].image;

  // Evicts places before loading while the total is over budget or all places are used.
  const int budget = e.vars.g[kGLowMemory] != 0 ? kLowMemoryBudgetKb : kPictureBudgetKb;
  while (store.in_use > 0 && (store.total_kb > budget || store.in_use == kPictureStorePlaces))
    free_place_for_room(store);

  LoadedPicture loaded = load_picture(e.archives, name);
  if (!loaded.ok()) {
    report_missing(e, name);
    return {};
  }
  Image& image = loaded.image;
  std::string stored_name = name;
  if (tone != 0) {
    apply_tone(image, tone);
    stored_name = kFilteredName;
  }
  if (negative & 1) {
    apply_negative(image);
    stored_name = kFilteredName;
  }
  // Size in KB at 4 bytes per pixel, computed in 64 bits; 640 x 480 gives 1200.
  const int kb = int(int64_t(image.width) * image.height * 4 / 1024);
  StoredPicture entry{std::move(stored_name), SharedImage(std::move(image)), kb};
  // The new picture goes into the place at the ring. An occupied place's size is subtracted first,
  // and in_use grows only when the ring is past the used places; the ring then advances, wrapping
  // at kPictureStorePlaces.
  StoredPicture& place = store.places[size_t(store.ring)];
  if (store.ring < store.in_use) store.total_kb -= place.kb;
  place = std::move(entry);
  store.total_kb += place.kb;
  if (store.ring >= store.in_use && store.in_use < kPictureStorePlaces) ++store.in_use;
  SharedImage result = place.image;
  store.ring = (store.ring + 1) % kPictureStorePlaces;
  return result;
}

}  // namespace zefr::gfx
