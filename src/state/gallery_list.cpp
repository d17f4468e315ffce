/*
 * Maps picture names to gallery numbers through the gallery's upper-cased name index, and records
 * sightings in the save's seen bits.
 */
#include "state/gallery_list.h"

#include "script/sjis.h"

namespace zefr {

int gallery_picture_index(const Engine& e, std::string_view name) {
  const auto& index = e.gallery.picture_index;
  const auto found = index.find(sjis::to_upper(name));
  return found == index.end() ? -1 : found->second;
}

void mark_picture_seen(Engine& e, std::string_view name) {
  const int n = gallery_picture_index(e, name);
  // An unlisted picture sets neither bit.
  if (n < 0) return;
  set_bit(e.save.seen, size_t(n), true);
  set_bit(e.vars.e, kGallerySeenMark, true);
}

}  // namespace zefr
