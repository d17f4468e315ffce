// The gallery: the pages of the gallery table (pictures with their variations and viewer,
// scene replays, a display-only list, the music room), opened by VIEWER over the script that
// waits for it. The picture list that numbers the seen-picture flags is read at start-up.
// State: Engine::gallery; scene kSceneGallery. What needs the interpreter (starting a scene
// replay) comes back to the caller as a choice; core carries it out.
#pragma once

#include <string>

#include "state/engine.h"

namespace zefr {

// Start-up: the picture list and the replay scenes of the table "_VIEW", when the game has one.
void load_gallery_list(Engine& engine);

// FULLOPEN: every picture seen and every replay scene's flag set.
void unlock_gallery(Engine& engine);

// VIEWER n: opens page n (0: the page shown last, the first at first); a character page opens
// the character viewer. False, with nothing opened, without the table or the page's block.
bool open_gallery(Engine& engine, int page);

// Leaves the page for the script that opened it: the title picture S000 comes back, scene 1.
void leave_gallery(Engine& engine);
// Frees the page without touching the layers (the scene reset clears them itself).
void close_gallery(Engine& engine);

// What a click asks of the caller.
struct GalleryChoice {
  bool left = false;    // the page was left (or left for another page)
  bool replay = false;  // start the replay of `scene`
  std::string scene;    // SCRIPT or SCRIPT:LABEL
};

void gallery_hover(Engine& engine);
GalleryChoice gallery_click(Engine& engine, int buttons);
// A button let go: ends the character viewer's scroll drag.
void gallery_release(Engine& engine);
void gallery_wheel(Engine& engine, int wheel);
void gallery_frame(Engine& engine);
void draw_gallery(Engine& engine);
void remake_gallery_drawables(Engine& engine);

// The picture viewer over the page, and its end from the side menu.
bool gallery_viewer_open(const Engine& engine);
void end_picture_view(Engine& engine);

}  // namespace zefr
