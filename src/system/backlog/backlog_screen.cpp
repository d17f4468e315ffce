// The backlog screen: opened over the scene with its backdrop, its lines built once from the
// history, the visible rows rendered into a canvas whenever the position changes, and drawn
// with the scroll bar, its buttons and knob, the exit button and a replay mark per voice.
#include <algorithm>

#include "archive/picture_load.h"
#include "graphics/compositing.h"
#include "script/fields.h"
#include "sound/sound.h"
#include "state/system_values.h"
#include "system/backlog/backlog.h"
#include "system/backlog/backlog_layout.h"
#include "system/backlog/backlog_screen.h"
#include "text/layout_settings.h"
#include "text/message_display.h"

namespace zefr {

using namespace backlog;

namespace {

constexpr int kOpenSound = 5;
constexpr int kCloseSound = 6;
constexpr int kNoConfigurationEither = 3;  // S0: the system screens are not offered

// Frees only a live handle and always leaves -1, so a second call frees nothing.
void free_handle(Engine& e, int& drawable) {
  if (drawable >= 0) e.kit.free_drawable(drawable);
  drawable = -1;
}

// An empty image leaves the handle at -1, which the drawing code skips.
void remake(Engine& e, int& drawable, const Image& image) {
  free_handle(e, drawable);
  if (!image.empty()) drawable = e.kit.make_drawable(image);
}

// A picture that fails to load comes back empty, which the screen treats as absent.
Image picture(const Engine& e, std::string_view name) {
  LoadedPicture loaded = load_picture_quiet(e.archives, name);
  return loaded.ok() ? std::move(loaded.image) : Image{};
}

// BLOG_DARK r,g,b,a (a fill instead of the backdrop picture), BLOG_TYPE (the buttons lit by
// one highlight picture) and BLOG_EXIT x1,y1,x2,y2 from the system definitions' lines, which
// start-up keeps.
struct Definitions {
  Pixel dark{};
  bool highlight = false;
  std::array<int32_t, 4> exit{};
};

Definitions read_definitions(const Engine& e) {
  Definitions d;
  // Each matching line overwrites the earlier value, so the last line of a key wins; absent keys
  // keep zero.
  for (const std::string& line : e.system_menus.system_lines) {
    const std::string_view key = field(line, 0);
    // Fields 3, 2 and 1 fill the pixel's first three members and field 4 the last; when its alpha
    // is 0 the screen opens with the backdrop picture instead of a fill.
    if (key == "BLOG_DARK")
      d.dark = {uint8_t(field_number(line, 3)), uint8_t(field_number(line, 2)),
                uint8_t(field_number(line, 1)), uint8_t(field_number(line, 4))};
    else if (key == "BLOG_TYPE")
      d.highlight = field_number(line, 1) != 0;
    else if (key == "BLOG_EXIT")
      for (int i = 0; i < 4; ++i) d.exit[size_t(i)] = field_number(line, i + 1);
  }
  return d;
}

// The message window's line rules at the width of the screen's text: bytes per line
// text width / font size x 2 - 2, the last two bytes left for a mark that hangs at the edge.
LayoutMetrics line_wrap(const Engine& e, const Layout& l) {
  // The current message font size, or game parameter 16 when the font has none.
  const int size = e.message.font.size > 0 ? e.message.font.size : e.params.param[16];
  LayoutMetrics wrap = message_layout_metrics(e);
  // Example: text width 800 at size 32 gives 25 - 1 = 24; a text narrower than one character gives
  // 0 or less, which backlog_lines raises to 1.
  wrap.line_length = size > 0 ? l.text_w / size - 1 : 1;
  return wrap;
}

}  // namespace

void render_backlog_rows(Engine& e) {
  BacklogScreen& s = e.backlog.screen;
  const Layout l = layout(e);
  // The canvas is at least 1 by 1 and is replaced on every render, so no row carries over.
  s.canvas = Image(std::max(l.text_w, 1), std::max(l.text_h, 1));
  s.row_voices = {};
  const int lines = int(s.lines.size());
  const int top = std::max(0, lines + 1 - s.visible_rows - s.position);
  const uint32_t colour = uint32_t(e.vars.s[kSvBacklogColour]) & 0xFFFFFF;
  const Image& separator = part(e, kSeparator).image;
  for (int r = 0; r < s.visible_rows && top + r < lines; ++r) {
    const BacklogLine& line = s.lines[size_t(top + r)];
    // Blank lines draw nothing and note no voice.
    if (line.text.empty() && line.voices.empty()) continue;
    if (line.speaker) {
      // The separator goes 16 pixels below the top of the previous row, never on the first two
      // rows.
      if (r > 1 && !separator.empty())
        copy_picture(s.canvas, 0, (r - 1) * l.line_height + 16, separator);
      int row = r;
      // The comma-separated voices go onto consecutive rows from the speaker's row, skipping empty
      // pieces: "a,,b" on row 3 puts a on row 3 and b on row 4.
      for (size_t pos = 0; pos <= line.voices.size() && row < kBacklogRowsMax;) {
        const size_t comma = std::min(line.voices.find(',', pos), line.voices.size());
        if (comma > pos) s.row_voices[size_t(row++)] = line.voices.substr(pos, comma - pos);
        pos = comma + 1;
      }
    }
    draw_text_onto_picture(e.message.atlas, line.text, 0, r * l.line_height, colour, s.canvas);
  }
  const int over = overflow(s);
  // With enough lines top is overflow + 1 - position, so position 1 puts the knob at the bottom of
  // its travel and the last position at the top; overflow 20, travel 200, top 10 gives 100.
  s.knob_offset = over > 0 ? (l.knob_range - l.knob_top) * top / over : 0;
  remake(e, s.canvas_drawable, s.canvas);
}

void open_backlog_screen(Engine& e) {
  // S save restriction 3 keeps the screen from opening at all, without a sound.
  if (e.vars.s[kSvSaveRestriction] == kNoConfigurationEither) return;
  BacklogScreen& s = e.backlog.screen;
  const Layout l = layout(e);
  const Definitions d = read_definitions(e);
  play_interface_sound(e, e.sound, kOpenSound);
  e.modes.overlay = kOverlayBacklogFull;
  // The record is reset before filling, and position 1 shows the newest lines.
  s = {};
  s.position = 1;
  s.highlight_buttons = d.highlight;
  s.exit = d.exit;
  s.backdrop = d.dark.a != 0 ? Image(e.params.screen_width, e.params.screen_height, d.dark)
                             : picture(e, "sys_bl_base");
  remake(e, s.backdrop_drawable, s.backdrop);
  if (d.highlight) {
    s.highlight = picture(e, "sys_bl_om");
    remake(e, s.highlight_drawable, s.highlight);
  }
  // Example: text height 420 and line height 40 give 10 rows, capped at kBacklogRowsMax.
  s.visible_rows = std::clamp((l.text_h - 20) / l.line_height, 0, kBacklogRowsMax);
  // The lines are built only here; scrolling renders the same list again.
  s.lines = backlog_lines(e.message.backlog, line_wrap(e, l), l.blank_lines);
  render_backlog_rows(e);
}

void close_backlog_screen(Engine& e) {
  BacklogScreen& s = e.backlog.screen;
  play_interface_sound(e, e.sound, kCloseSound);
  // The drawables are freed before the reset, which would otherwise lose their handles.
  free_handle(e, s.backdrop_drawable);
  free_handle(e, s.canvas_drawable);
  free_handle(e, s.highlight_drawable);
  s = {};
  // Closing also stops skip mode and its S flag.
  e.modes.skip_mode = 0;
  e.vars.s[kSvSkipActive] = 0;
  e.modes.overlay = kOverlayNone;
}

void draw_backlog_screen(Engine& e) {
  const BacklogScreen& s = e.backlog.screen;
  const Layout l = layout(e);
  Kit& kit = e.kit;
  const int ox = e.input.display_origin_x, oy = e.input.display_origin_y;
  auto draw = [&](int drawable, int x, int y) {
    if (drawable >= 0) kit.draw(drawable, ox + x, oy + y, true);
  };
  auto pick = [&](Part normal, Part hovered, bool lit) {
    const int d = part(e, hovered).drawable;
    // A hover picture that did not load falls back to the normal one.
    return lit && d >= 0 ? d : part(e, normal).drawable;
  };
  kit.set_blend(BlendMode::None, 255);
  draw(s.backdrop_drawable, 0, 0);
  const int bx = l.bar_x + l.buttons_x;
  draw(part(e, kBar).drawable, l.bar_x, l.bar_y);
  // With BLOG_TYPE the buttons keep their normal pictures and one highlight picture is drawn 2
  // pixels up and left over the hovered one.
  if (s.highlight_buttons) {
    draw(part(e, kUp).drawable, bx, l.bar_y + l.up_y);
    draw(part(e, kDown).drawable, bx, l.bar_y + l.down_y);
    if (s.hovered == kBacklogHoverUp || s.hovered == kBacklogHoverDown)
      draw(s.highlight_drawable, bx - 2,
           l.bar_y + (s.hovered == kBacklogHoverUp ? l.up_y : l.down_y) - 2);
  } else {
    draw(pick(kUp, kUpHovered, s.hovered == kBacklogHoverUp), bx, l.bar_y + l.up_y);
    draw(pick(kDown, kDownHovered, s.hovered == kBacklogHoverDown), bx, l.bar_y + l.down_y);
  }
  draw(part(e, kKnob).drawable, l.bar_x + l.knob_x, l.bar_y + l.knob_top + s.knob_offset);
  draw(s.canvas_drawable, l.text_x, l.text_y);
  draw(pick(kExit, kExitHovered, s.hovered == kBacklogHoverExit), s.exit[0], s.exit[1]);
  // Only rows holding a voice get a mark; its hover value is kBacklogHoverVoice plus the row.
  for (int r = 0; r < s.visible_rows; ++r) {
    if (s.row_voices[size_t(r)].empty()) continue;
    draw(pick(kMark, kMarkHovered, s.hovered == kBacklogHoverVoice + r), l.mark_x,
         l.text_y + l.line_height * r);
  }
}

void remake_backlog_drawables(Engine& e) {
  BacklogScreen& s = e.backlog.screen;
  if (e.modes.overlay != kOverlayBacklogFull) return;
  // The lost handles are forgotten, not freed, before new ones are made from the kept images.
  s.backdrop_drawable = s.canvas_drawable = s.highlight_drawable = -1;
  remake(e, s.backdrop_drawable, s.backdrop);
  remake(e, s.canvas_drawable, s.canvas);
  remake(e, s.highlight_drawable, s.highlight);
}

}  // namespace zefr
