// The drawable caches of background parts, sprite bodies and sprite parts: drawables made from
// stored pictures, each with an age that drops on every request and is refreshed by use.
#include "graphics/layer_values.h"
#include "graphics/picture_store.h"

namespace zefr::gfx {

namespace {

// Counts every live entry down by one; entries already at 0 are passed over. An entry that reaches
// zero loses its drawable, name and picture, which turns it into a free entry with an empty name.
void age_entries(Engine& e, DrawableCache& cache) {
  for (CachedDrawable& c : cache.entries) {
    if (c.age == 0) continue;
    if (--c.age == 0) {
      free_drawable(e, c.drawable);
      c.name.clear();
      c.source = {};
    }
  }
}

// Empty names never match, so a freed entry is never a hit.
int find(const DrawableCache& cache, const std::string& name) {
  for (size_t i = 0; i < cache.entries.size(); ++i)
    if (!cache.entries[i].name.empty() && cache.entries[i].name == name) return int(i);
  return -1;
}

// On a failed load the entry is left as it was and -1 comes back.
int fill(Engine& e, DrawableCache& cache, int index, const std::string& name) {
  SharedImage picture = load_stored_picture(e, name);
  if (!picture) return -1;
  CachedDrawable& c = cache.entries[size_t(index)];
  c.name = name;
  c.source = std::move(picture);
  remake_drawable(e, c.drawable, c.source);
  c.age = cache.age_on_use;
  return index;
}

}  // namespace

void empty_cache(Engine& e, DrawableCache& cache) {
  for (CachedDrawable& c : cache.entries) {
    free_drawable(e, c.drawable);
    c = {};
  }
}

// An empty name empties the whole cache. Aging runs before the lookup, so a hit is refreshed only
// after every entry, itself included, has dropped by one.
int request_cached(Engine& e, DrawableCache& cache, const std::string& name) {
  if (name.empty()) {
    empty_cache(e, cache);
    return -1;
  }
  age_entries(e, cache);
  if (const int hit = find(cache, name); hit >= 0) {
    cache.entries[size_t(hit)].age = cache.age_on_use;
    return hit;
  }
  // Takes the entry of lowest age, the first in order on ties, so freed entries at age 0 are taken
  // before any live one.
  int youngest = 0;
  for (size_t i = 1; i < cache.entries.size(); ++i)
    if (cache.entries[i].age < cache.entries[size_t(youngest)].age) youngest = int(i);
  return fill(e, cache, youngest, name);
}

// Unlike request_cached, this never evicts: a new name needs a free entry. When none is left, an
// error is reported and -1 returned, and this check comes before the lookup.
int request_sprite_part(Engine& e, const std::string& name) {
  DrawableCache& cache = e.layers.sprite_parts;
  if (name.empty()) {
    empty_cache(e, cache);
    return -1;
  }
  age_entries(e, cache);
  int free_entry = -1;
  for (size_t i = 0; i < cache.entries.size() && free_entry < 0; ++i)
    if (cache.entries[i].name.empty()) free_entry = int(i);
  if (free_entry < 0) {
    e.diagnostics.report(DiagnosticKind::kRuntime, "", 0, "エンジンの設計ミス");
    return -1;
  }
  if (const int hit = find(cache, name); hit >= 0) {
    cache.entries[size_t(hit)].age = cache.age_on_use;
    return hit;
  }
  return fill(e, cache, free_entry, name);
}

}  // namespace zefr::gfx
