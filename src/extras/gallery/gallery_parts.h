// What the gallery's files share: pictures and drawables, the sub-page being shown, the places
// of what the pointer can be over, and the picture viewer.
#pragma once

#include <string_view>

#include "state/engine.h"

namespace zefr::gallery {

// A picture of the page by name, as the layers load theirs; empty (and told) when missing.
Image page_picture(Engine& e, std::string_view name);
void set_drawable(Engine& e, GalleryPicture which, Image image);
void free_drawables(Engine& e);

// Numbers the page's variations in the picture list and counts what of each entry was seen.
void prepare_page(const Engine& e, GalleryPage& page);
const GallerySubPage& sub_page(const Engine& e);
// Shows sub-page k: the entries' states and the page's pictures with them drawn in.
void show_sub_page(Engine& e, int k);
// The caption of the hovered entry, redrawn when the hovered entry changes.
void render_caption(Engine& e);
// The current track's label of the music room.
void render_track_label(Engine& e);
int track_count(const Engine& e);

// The rectangle of hover code `code`, empty when the page has none there.
GalleryRect hover_rect(const Engine& e, int code);

// The viewer over the page: opened on an entry, stepped by clicks, panned and zoomed.
void open_viewer(Engine& e, int entry);
void next_variation(Engine& e);
void close_viewer(Engine& e);
void viewer_pointer(Engine& e);
void viewer_wheel(Engine& e, int wheel);
void viewer_frame(Engine& e);
void draw_viewer(Engine& e);

}  // namespace zefr::gallery
