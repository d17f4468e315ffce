// Drawing a gallery page each frame: the base picture, the number display, the caption, the
// viewer, and the highlights cut from the lit or frame picture, fading out after the pointer.
#include <algorithm>
#include <cstdio>
#include <string>

#include "extras/char_viewer/char_viewer.h"
#include "extras/gallery/gallery.h"
#include "extras/gallery/gallery_parts.h"

namespace zefr {

using namespace gallery;

namespace {

// Fade alpha is the remaining fade count times the step. Entries start at 16 frames and others at
// 8 in gallery_input, so both begin at 256, which cut() caps to 255. An entry with 12 frames left
// draws at 192.
constexpr int kEntryFadeStep = 16, kOtherFadeStep = 32;
constexpr int kSvMusicPlaying = 808;

// Page coordinates are shifted by the display origin, so every piece is given in page space.
struct Painter {
  Engine& e;
  int ox, oy;

  void whole(int d, int x, int y) const {
    if (d < 0) return;
    e.kit.set_blend(BlendMode::None, 255);
    e.kit.draw(d, ox + x, oy + y, true);
  }
  // Source and destination share the same rectangle, so the sheet is laid out like the page. Alpha
  // 255 or more draws opaque; zero or less draws nothing.
  void cut(int d, const GalleryRect& r, int alpha) const {
    if (d < 0 || r.empty() || alpha <= 0) return;
    e.kit.set_blend(alpha < 255 ? BlendMode::Alpha : BlendMode::None, std::min(alpha, 255));
    e.kit.draw_cut(d, ox + r.x1, oy + r.y1, r.x1, r.y1, r.x2 - r.x1, r.y2 - r.y1, true);
  }
};

// A number right-aligned in `places` digits from the digit picture: ten cells stacked, blanks
// keep their place.
void draw_number(const Painter& p, int value, int places, GalleryPoint at) {
  // The digit picture's height is split into ten stacked cells, 0 at the top.
  const GalleryState& g = p.e.gallery;
  const Image& digits = g.images[kGalleryDigits];
  const int d = g.drawables[kGalleryDigits];
  if (d < 0 || digits.height < 10) return;
  const int cell = digits.height / 10;
  char text[16];
  // "%*d" pads with spaces on the left. Spaces, and any '-', advance x without drawing, so 7 in 3
  // places puts its digit two widths right of at.x. A value wider than `places` simply draws more
  // digits.
  std::snprintf(text, sizeof text, "%*d", places, value);
  p.e.kit.set_blend(BlendMode::None, 255);
  int x = at.x;
  for (const char* c = text; *c != 0; ++c, x += digits.width)
    if (*c >= '0' && *c <= '9')
      p.e.kit.draw_cut(d, p.ox + x, p.oy + at.y, 0, (*c - '0') * cell, digits.width, cell, true);
}

void draw_number_display(const Painter& p) {
  const GalleryPage& page = p.e.gallery.page;
  // Nothing is drawn here when there is no digit picture name, when the value is "100"
  // (show_sub_page then blends the completion picture into the base), or when x is not positive.
  if (page.percent.empty() || page.percent == "100" || page.percent_at.x <= 0) return;
  if (!page.total_shown) {
    // The integer percentage truncates: 7 of 9 seen shows 77, and an empty page shows 0.
    draw_number(p, page.total > 0 ? page.seen * 100 / page.total : 0, 3, page.percent_at);
    return;
  }
  // Both numbers use the digit count of the total, clamped to 1..4, so their right edges line up.
  // With a total of 120 and 5 seen, "  5" and "120" are drawn.
  const int places = std::clamp(int(std::to_string(page.total).size()), 1, 4);
  draw_number(p, page.seen, places, page.percent_at);
  draw_number(p, page.total, places, page.total_at);
}

void draw_highlights(const Painter& p) {
  const GalleryState& g = p.e.gallery;
  // The frame picture, when present, supplies the hover highlights instead of the lit picture.
  const int sheet =
      g.drawables[kGalleryFrame] >= 0 ? g.drawables[kGalleryFrame] : g.drawables[kGalleryLit];
  for (int code = 1; code < kGalleryHoverCodes; ++code) {
    const int f = g.fading[size_t(code)];
    // The hovered code is drawn fully lit. Other codes fade by their counter, but a nonzero
    // fade_type gives alpha 0, so a highlight vanishes as soon as the pointer leaves.
    if (code == g.hovered)
      p.cut(sheet, hover_rect(p.e, code), 255);
    else if (f > 0)
      p.cut(sheet, hover_rect(p.e, code),
            g.page.fade_type != 0
                ? 0
                : f * (code <= kGalleryEntries ? kEntryFadeStep : kOtherFadeStep));
  }
  // The current sub-page tab comes from the lit picture and the current page tab from the
  // highlight sheet. hover_rect gives an empty rectangle for a sub-page tab with no sub-page, and
  // an empty rectangle draws nothing.
  p.cut(g.drawables[kGalleryLit], hover_rect(p.e, kGalleryHoverSubPageTab + g.sub_page), 255);
  p.cut(sheet, hover_rect(p.e, kGalleryHoverPageTab + g.page.number), 255);
}

void draw_music_room(const Painter& p) {
  const GalleryState& g = p.e.gallery;
  if (p.e.vars.s[kSvMusicPlaying] == 0 && p.e.sound.music_state != 2) return;
  const int lit = g.drawables[kGalleryLit];
  // pulse runs 0..63 and folds into a triangle 0..31..0, so the playing track's alpha swings from
  // 0 to 248. For example, pulse 40 gives phase 23 and alpha 184.
  const int phase = g.pulse < 32 ? g.pulse : 63 - g.pulse;
  if (g.track >= 1 && g.track <= kGalleryEntries) p.cut(lit, hover_rect(p.e, g.track), 8 * phase);
  // Music state 2, which the Play button treats as paused, lights the pause button; any other
  // state lights play.
  const int button = p.e.sound.music_state == 2 ? kGalleryPause : kGalleryPlay;
  p.cut(lit, hover_rect(p.e, kGalleryHoverButton + button), 255);
}

}  // namespace

void draw_gallery(Engine& e) {
  if (e.modes.scene != kSceneGallery) return;
  // The character viewer draws the whole scene itself, so nothing of the page is drawn under it.
  if (char_viewer_open(e)) return draw_char_viewer(e);
  const GalleryState& g = e.gallery;
  const Painter p{e, e.input.display_origin_x, e.input.display_origin_y};
  p.whole(g.drawables[kGalleryBase], 0, 0);
  const bool counted = g.page.type == kGalleryPicturePage || g.page.type == kGalleryReplayPage;
  if (counted) draw_number_display(p);
  if (counted && g.page.caption_at.x != 0)
    p.whole(g.drawables[kGalleryCaption], g.page.caption_at.x, g.page.caption_at.y);
  // The picture viewer covers the page: the base, number display and caption stay beneath it, but
  // no highlights are drawn.
  if (g.viewer.open) return draw_viewer(e);
  // Hidden UI leaves only the base, the number display and the caption.
  if (g.ui_hidden) return;
  if (g.page.type == kGalleryMusicPage)
    p.whole(g.drawables[kGalleryLabel], g.page.tracks_at.x, g.page.tracks_at.y);
  draw_highlights(p);
  if (g.page.type == kGalleryMusicPage) draw_music_room(p);
  // The blend mode is reset so drawing after the gallery does not inherit an alpha blend.
  e.kit.set_blend(BlendMode::None, 255);
}

}  // namespace zefr
