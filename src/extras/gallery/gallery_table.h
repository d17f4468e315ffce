// Reading the gallery table: the picture list and replay scenes of the whole table (once, at
// start-up), and one page's block with the common block's tabs and music buttons (each time
// the page opens). Pure: lines in, records and problems out.
//
// A page block holds key lines (TYPE, GRA, entry places "n:x,y", buttons, tabs, SET...) and
// sub-page blocks between "{" and "}" lines holding the entry lines; lines starting with "#"
// are passed over.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "state/gallery_state.h"

namespace zefr::gallery {

struct PictureList {
  std::vector<std::string> pictures;                     // upper-cased, table order
  std::vector<std::pair<int32_t, std::string>> replays;  // E flag, scene
};

// Every variation of every picture page in table order (at most kGalleryPictureLimit), and
// every replay entry (at most kGalleryReplays).
PictureList read_picture_list(std::span<const std::string> lines);

// The variation name without its viewing marks, and the first mark.
GalleryVariation read_variation(std::string_view field);

// Page `number` from the common block ":VIEW_0" and its own block. Entry numbers outside
// 1..50, tabs beyond the last and pages without sub-pages are told in `problems` and left out.
GalleryPage read_page(int number, std::span<const std::string> common,
                      std::span<const std::string> block, std::vector<std::string>& problems);

}  // namespace zefr::gallery
