// The gallery's requests that need the interpreter or the menus: opening a page from VIEWER,
// a click's choice (a scene replay), the replay's end back at the page, leaving from the side
// menu.
#pragma once

#include "extras/gallery/gallery.h"

namespace zefr {

// Opens page n (VIEWER n) with the window menu the page offers.
void open_gallery_page(Engine& engine, int page);
void run_gallery_choice(Engine& engine, const GalleryChoice& choice);
// The replay ends (its script ended or jumped away, EXIT_KAISO, the confirmed question): the
// script that opened the gallery waits at the page again.
void end_gallery_replay(Engine& engine);
// The side menu's "leave the gallery": from a page to the title, from a replay by the question.
void leave_gallery_for_title(Engine& engine);

}  // namespace zefr
