// The message display: message lines laid out into the page's items, typed out at the text
// speed, the actions inside the text, the name plate, and finished pages recorded into the
// backlog history.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/image.h"
#include "state/engine.h"

namespace zefr {

// --- font ------------------------------------------------------------------------------
// Picks the font file for engine.settings.font_name (the engine place's "FONT_FILE" wins when
// set) and fills engine.message.font; false when no font at all can be found. A "FONT_FILE"
// naming no usable font is passed over, and `warning` says so with its path.
bool choose_message_font(Engine& engine, std::string& warning);
// The atlas of the chosen font, its cells rendered as pages first need them, and the kana
// drawables; the font's settings are written back to the game's place. A note says which
// font file renders the glyphs, or why none does.
void load_glyph_atlas(Engine& engine, std::string& note);
// 0: forget the item drawables and make the kana drawables; 1 and 2: free and remake them.
void build_kana_drawables(Engine& engine, int mode);

// Draws `text` (Shift-JIS) into `picture` with atlas glyphs from (x, y): the face masked by
// `colour` (0xRRGGBB) as colour, the edge as alpha, OR-ed in. Blanks and control codes are
// skipped; drawing stops before a character would pass the right edge.
void draw_text_onto_picture(const GlyphAtlas& atlas, std::string_view text, int x, int y,
                            uint32_t colour, Image& picture);
// The same, centred across the picture; tags are skipped, "[C" + 3 hex digits changes the
// colour of what follows.
void draw_centred_text_onto_picture(const GlyphAtlas& atlas, std::string_view text, int y,
                                    uint32_t colour, Image& picture);
// Bytes of `text` outside [ ] tags.
int text_length_without_tags(std::string_view text);

// --- the page --------------------------------------------------------------------------
// "＄０".."＄３" and then "$0".."$3" replaced by the player names 1 to 4.
std::string substitute_names(const Engine& engine, std::string text);
// Appends one message line, laid out from the current line and column, in `colour`
// (0xAARRGGBB; the alpha byte is ignored).
void message_line(Engine& engine, const std::string& line, int32_t colour);
// Frees the items, records the page into the backlog and starts an empty page.
void clear_page(Engine& engine);
// A voice a command started while this page shows: recorded with the page.
void note_page_voice(Engine& engine, const std::string& name);
// The last voice of the page now showing (commands, then tags), "" when it has none.
std::string last_page_voice(const Engine& engine);
// Lays `lines` out again at once (a loaded game, the configuration preview, the backlog): full
// speed, only double-byte characters and tags, up to the window's line count.
void relayout_page(Engine& engine, const std::vector<std::string>& lines, int32_t colour);
// Shows the page at once, up to the first item that still waits.
void finish_typing(Engine& engine);
// A click while the page types: the in-text click wait goes on, or the first pending timed
// wait is cut short.
void message_click_notice(Engine& engine);
// The auto-mode countdown for `bytes` of text, when auto mode runs.
void set_auto_wait(Engine& engine, int bytes);
// The auto-mode countdown for the bytes gathered since the last click wait (cumulative waits).
void auto_wait_from_gathered(Engine& engine);

// --- name plate ------------------------------------------------------------------------
// Shows `name` on the plate in `colour` (-1 white); "" hides it.
void show_name(Engine& engine, const std::string& name, int32_t colour);
// Draws the plate now shown again with the atlas as it stands (after a font change).
void redraw_name_plate(Engine& engine);
// A plate now shown stays only until the next message line.
void name_plate_until_message(Engine& engine);
void hide_name_plate(Engine& engine);

// --- drawing ---------------------------------------------------------------------------
// One reveal step of the page and its drawing, inside the window group at `window_alpha`
// (0..255). The window skin draws the frame and the click-wait mark around it.
void draw_message_text(Engine& engine, int window_alpha);

// The page's glyphs as they show, drawn as if the window's top-left were at (x, y) on the
// screen, without a reveal step (the configuration screen's text sample).
void draw_page_text_at(Engine& engine, int x, int y);

// Where the click-wait mark goes in layouts that follow the text: the screen position just
// after the last revealed character, or {-1, -1} when the page is empty.
struct TextEnd {
  int x = -1, y = -1;
};
TextEnd message_text_end(const Engine& engine);

}  // namespace zefr
