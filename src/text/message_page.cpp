// Message lines into page items: glyphs placed by the page layout, the inline tags turned into
// control items, numbered actions, colour, speed, effect and ruby.
#include "text/message_page.h"

#include <algorithm>

#include "script/fields.h"
#include "state/system_values.h"
#include "text/layout_settings.h"
#include "text/message_display.h"
#include "text/message_glyphs.h"
#include "text/page_layout.h"
#include "text/speed_positions.h"
#include "text/window_fade.h"

namespace zefr {
namespace {

// Indices into the system values read through e.vars.s.
constexpr int kSvTextColour = 30;
constexpr int kSvAutoRequest = 20;
constexpr int kSvWindowShown = 14;

// Tags that queue a TextAction and place a control item whose action number points at it.
struct ActionTag {
  std::string_view tag;
  int kind;
};
constexpr ActionTag kActionTags[] = {
    {"SPR", kActionSprite},  {"CV", kActionVoice},      {"SE", kActionEffect},
    {"FACE", kActionFace},   {"BG", kActionBackground}, {"FLASH", kActionFlash},
    {"SHAKE", kActionShake}, {"NAME", kActionName},     {"MANP", kActionManpu},
};

// Tags that become a fixed control code. The first entry that matches wins, so "U CV" and "U SE"
// must come before the "U *" catch-all.
struct FixedTag {
  std::string_view tag;
  std::string_view argument;  // "*": any
  int code;
};
constexpr FixedTag kFixedTags[] = {
    {"U", "CV", kControlWaitVoice}, {"U", "SE", kControlWaitEffect},
    {"U", "*", kControlWaitSound},  {"SEOFF", "*", kControlStopEffect},
    {"P", "*", kControlPageBreak},  {"=", "*", kControlClickWait},
    {"W", "*", kControlDelay},      {"|", "*", kControlWaitText},
};

// Big glyphs by size mode: size numerator and denominator, and how far up they sit.
struct BigGlyph {
  int num, den, up_num, up_den;
};
// Indexed by size mode; add_glyph uses only modes 1 to 3. Example for mode 2 with font size 24:
// the glyph is rendered at 48 pixels and raised 24 * 3 / 2 = 36.
constexpr BigGlyph kBigGlyphs[] = {{1, 1, 0, 1}, {5, 3, 2, 3}, {2, 1, 3, 2}, {3, 1, 5, 2}};

int32_t sv(const Engine& e, int n) {
  return e.vars.s[size_t(n)];
}

// Each of three hex digits is scaled by 17 to 0-255, so "F80" gives 0xFF8800. Only uppercase
// digits are read; parse_tag uppercases tag arguments before they arrive here. Fewer than three
// digits or a non-hex digit returns `fallback`.
uint32_t hex_colour(std::string_view digits, uint32_t fallback) {
  if (digits.size() < 3) return fallback;
  uint32_t colour = 0;
  for (size_t i = 0; i < 3; ++i) {
    const char c = digits[i];
    const int v = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (v < 0) return fallback;
    colour = colour << 8 | uint32_t(v * 17);
  }
  return colour;
}

bool delay_shortened(const Engine& e) {
  // key_buffer & 1 selects which of the two key-state buffers is read.
  const auto& keys = e.input.key_states[size_t(e.input.key_buffer) & 1];
  return (e.input.buttons & kMouseRight) != 0 || keys[key::kLeftControl] != 0 ||
         keys[key::kRightControl] != 0;
}

// Lays out one line into the page, with the state a line carries.
class LineBuilder {
 public:
  // colour_ changes with tag C; line_colour_ keeps the line's own colour as its fallback.
  // `instant` places every glyph at speed 255.
  LineBuilder(Engine& e, uint32_t colour, bool instant = false)
      : e_(e), m_(e.message), colour_(colour), line_colour_(colour), instant_(instant) {}

  void build(std::string_view line) {
    const LayoutMetrics metrics = message_layout_metrics(e_);
    // The cursor is loaded from and written back to the message state, so each line continues
    // where the previous one ended.
    LayoutCursor cursor{m_.line, m_.column, m_.size_mode, m_.squeezed};
    // Once the page is full nothing more of the line can show: its layout stops there.
    lay_out_message_line(line, metrics, cursor, [&](const LayoutItem& item) {
      if (item.kind == LayoutItem::Kind::glyph)
        add_glyph(item);
      else
        add_tag(item, metrics.indent);
      // Returning false stops the layout once the page holds kPageItemLimit items.
      return room();
    });
    m_.line = cursor.line;
    m_.column = cursor.column;
    m_.size_mode = cursor.size_mode;
    m_.squeezed = cursor.squeezed;
  }

 private:
  bool room() const { return int(m_.items.size()) < kPageItemLimit; }
  int face_width() const { return e_.layers.face.shown ? e_.layers.face.width : 0; }
  // Layout columns are half-width units (a full-width character takes two), so the pitch is
  // halved; glyphs start right of a shown face picture.
  int column_x(int column) const { return column * sv(e_, kSvColumnPitch) / 2 + face_width(); }

  void add_glyph(const LayoutItem& at) {
    if (!room()) return;
    PageItem item;
    item.colour = colour_;
    item.x = column_x(at.column);
    item.y = at.line * sv(e_, kSvLinePitch) + 12;
    item.line = at.line + 1;
    item.effect = m_.effect_override;
    item.code = at.code;
    if (at.size_mode > 0 && at.size_mode < 4) {
      const BigGlyph big = kBigGlyphs[size_t(at.size_mode)];
      const int size = m_.font.size;
      place_picture(item, sized_glyph_picture(m_.font, at.code, size * big.num / big.den));
      item.y -= size * big.up_num / big.up_den;
      item.line = 0;
      item.speed = 10;
      item.value = m_.accumulator;
    } else {
      // Each typed glyph raises the accumulator, and its starting value is the accumulator after
      // that raise. The reveal subtracts the speed every frame, so later glyphs appear later.
      // Example at speed 100: item.speed is 33 and the accumulator grows by 53. Speed 255 adds
      // nothing.
      const int speed = instant_ ? 255 : glyph_speed(e_);
      if (speed >= 255) {
        item.speed = 255;
      } else {
        item.speed = speed / 4 + 8;
        m_.accumulator += (255 - speed) / 3 + 2;
      }
      item.value = m_.accumulator;
      // Kana draw the shared kana drawables, chosen by kind, and own no drawable.
      if (at.code >= kKanaFirst && at.code <= kKanaLast) {
        item.kind = kItemKana + (at.code - kKanaFirst);
        item.width = m_.atlas.cell_width;
        item.height = m_.atlas.cell_height;
      } else {
        place_picture(item, atlas_glyph_picture(m_.atlas, at.code));
      }
    }
    m_.items.push_back(item);
  }

  // Blank pictures get no drawable; the item still takes its place.
  void place_picture(PageItem& item, const Image& picture) {
    item.width = picture.width;
    item.height = picture.height;
    const bool blank = std::all_of(picture.pixels.begin(), picture.pixels.end(),
                                   [](const Pixel& p) { return p.a == 0; });
    if (!blank) item.drawable = e_.kit.make_drawable(picture);
  }

  // A control item's value is a countdown in milliseconds that the reveal lowers by 16 each frame;
  // 1 makes it run on the first frame it is reached.
  void add_control(int code, int value) {
    if (!room()) return;
    PageItem item;
    item.kind = kItemControl;
    item.action = code;
    item.value = value;
    m_.items.push_back(item);
  }

  void add_tag(const LayoutItem& at, bool indent) {
    const LayoutTag& tag = at.tag;
    const std::string_view arg = tag.argument;
    if (tag.name == "~") return add_ruby(at, indent);
    // Tags S, E, C and P change the line state and still go on to the fixed-tag table, so P also
    // places a page break. A speed override of 0 means none (see glyph_speed).
    if (tag.name == "S") m_.speed_override = std::clamp(parse_number(arg), 0, 255);
    if (tag.name == "E") m_.effect_override = std::clamp(parse_number(arg), 0, 6);
    if (tag.name == "C") colour_ = hex_colour(arg, line_colour_);
    if (tag.name == "P") m_.speed_override = 0;
    for (const FixedTag& fixed : kFixedTags) {
      if (tag.name != fixed.tag || (fixed.argument != "*" && arg != fixed.argument)) continue;
      int value = 1;
      if (fixed.code == kControlDelay) {
        // Example: "W 400" waits 400, or 100 while right mouse or a control key is held; the wait
        // is never below 1.
        value = std::max(1, parse_number(arg));
        if (delay_shortened(e_)) value = std::max(1, value / 4);
      }
      return add_control(fixed.code, value);
    }
    for (const ActionTag& action : kActionTags) {
      if (tag.name != action.tag) continue;
      // Past kTextActionLimit, or when the page is full, the tag is dropped. The control's action
      // number is the one-based index of the action just pushed.
      if (int(m_.actions.size()) >= kTextActionLimit || !room()) return;
      m_.actions.push_back(
          {action.kind, std::string(field(arg, 0)), field_number(arg, 1), field_number(arg, 2)});
      return add_control(int(m_.actions.size()), 1);
    }
  }

  void add_ruby(const LayoutItem& at, bool indent) {
    // Zero parameters fall back to 10 and 7; a base of 10 gives ruby glyphs 8 pixels high.
    const int base = e_.params.message_value_a != 0 ? e_.params.message_value_a : 10;
    const int offset = e_.params.message_value_b != 0 ? e_.params.message_value_b : 7;
    const int size = base * 4 / 5;
    // Matches lay_out_line, which moves a non-hanging glyph from column 0 to column 2 when
    // indenting.
    const int column = indent && at.column == 0 ? 2 : at.column;
    const std::string_view ruby = at.tag.argument;
    for (size_t pos = 0; pos < ruby.size() && room();) {
      const SjisCharacter c = sjis_character_at(ruby, pos);
      // Ruby advances 5 pixels per byte, so a two-byte character moves 10. Blanks, the full-width
      // space 0x8140 and control codes take their place without a glyph.
      const int x = column_x(column) + 5 * int(pos);
      pos += c.length;
      if (c.code == ' ' || c.code == 0x8140 || c.code < 32) continue;
      PageItem item;
      // Ruby uses the colour in the system value, not the line colour or a C tag.
      item.colour = uint32_t(sv(e_, kSvTextColour)) & 0xFFFFFF;
      item.x = x;
      item.y = at.line * sv(e_, kSvLinePitch) - offset + 12;
      item.speed = 10;
      item.value = m_.accumulator;
      item.code = c.code;
      place_picture(item, sized_glyph_picture(m_.font, c.code, size));
      m_.items.push_back(item);
    }
  }

  Engine& e_;
  MessageState& m_;
  uint32_t colour_;
  uint32_t line_colour_;
  bool instant_;
};

// What an instant re-layout shows: the characters and tags, without the backslash sequences
// that only steered the typing.
std::string without_backslash_sequences(std::string_view line) {
  // Tags are copied whole. A single-byte backslash is dropped together with the character after
  // it; a backslash byte that is the trail of a two-byte character is kept, because the walk moves
  // by whole characters.
  std::string kept;
  for (size_t pos = 0; pos < line.size();) {
    if (line[pos] == '[') {
      const size_t end = line.find(']', pos);
      const size_t stop = end == std::string_view::npos ? line.size() : end + 1;
      kept += line.substr(pos, stop - pos);
      pos = stop;
      continue;
    }
    const SjisCharacter c = sjis_character_at(line, pos);
    if (c.length == 1 && line[pos] == '\\') {
      pos += 1 + sjis_character_at(line, pos + 1).length;
      continue;
    }
    kept += line.substr(pos, c.length);
    pos += c.length;
  }
  return kept;
}

// An empty page: the items freed and the page state back to its start.
void reset_page(Engine& engine) {
  // The accumulator and lines are left alone; each caller sets them.
  MessageState& m = engine.message;
  free_page_items(engine);
  m.actions.clear();
  m.first_item = m.line = m.column = m.size_mode = 0;
  m.speed_override = m.effect_override = m.in_text_click = 0;
  m.squeezed = false;
  m.voice_timer = 0;
}

// While one of these overlays is open, message_line still lays out the line but skips the backlog,
// typing, plate and window steps.
bool system_screen_open(const Engine& e) {
  const int32_t overlay = e.modes.overlay;
  return overlay == kOverlayBacklogFull || overlay == kOverlayBacklogScroll ||
         overlay == kOverlayConfig || overlay == kOverlaySaveLoad;
}

}  // namespace

int glyph_speed(const Engine& e) {
  // A tag S override beats skip mode.
  if (e.message.speed_override != 0) return e.message.speed_override;
  if (e.modes.skip_mode != 0) return 255;
  return player_text_speed(e);
}

void message_line(Engine& engine, const std::string& line, int32_t colour) {
  MessageState& m = engine.message;
  Modes& modes = engine.modes;
  if (!system_screen_open(engine)) {
    // The requested auto mode is copied only when auto mode is off.
    if (engine.vars.s[kSvAutoRequest] != 0 && modes.auto_mode == 0)
      modes.auto_mode = engine.vars.s[kSvAutoRequest];
    m.lines.push_back(line);
    modes.text_typing = 1;
    if (m.name_plate.state == 2) hide_name_plate(engine);
    // Speed 255 shows the window at once; otherwise it opens as WIN_OPEN 0 does.
    if (player_text_speed(engine) == 255)
      engine.vars.s[kSvWindowShown] = 1;
    else if (engine.vars.s[kSvWindowShown] == 0)
      open_window(engine, 0);
  }
  LineBuilder(engine, uint32_t(colour) & 0xFFFFFF).build(line);
  // With the text-wait parameter set, byte counts gather until auto_wait_from_gathered; otherwise
  // the auto wait is set from this line alone.
  if (engine.params.param[kParamTextWaitMode] != 0)
    m.gathered_bytes += int(line.size());
  else
    set_auto_wait(engine, int(line.size()));
  // The reveal starts at the speed of the page's first visible item.
  if (size_t(m.first_item) < m.items.size()) m.speed = m.items[size_t(m.first_item)].speed;
}

void set_auto_wait(Engine& engine, int bytes) {
  Modes& modes = engine.modes;
  // Example: 45 bytes with auto_mode 2 gives (3 + 5) * 3 = 24.
  if (modes.auto_mode != 0) modes.auto_countdown = (bytes / 15 + 5) * (modes.auto_mode + 1);
}

void auto_wait_from_gathered(Engine& engine) {
  set_auto_wait(engine, engine.message.gathered_bytes);
  engine.message.gathered_bytes = 0;
}

void free_page_items(Engine& engine) {
  for (PageItem& item : engine.message.items)
    if (item.kind == kItemGlyph && item.drawable >= 0) engine.kit.free_drawable(item.drawable);
  engine.message.items.clear();
}

void clear_page(Engine& engine) {
  MessageState& m = engine.message;
  reset_page(engine);
  // Typing starts the accumulator at 255 so the first glyph begins hidden; skipping or instant
  // speed starts it at 0.
  m.accumulator = engine.modes.skip_mode != 0 || player_text_speed(engine) > 254 ? 0 : 255;
  engine.modes.text_typing = 0;
  // The backlog is recorded before the lines and voices are cleared below.
  if (engine.vars.s[kSvPlayState] != 0 && engine.modes.scene != kSceneGallery)
    record_backlog(engine);
  m.lines.clear();
  m.last_speaker.clear();
  m.page_voices.clear();
  constexpr int kParamNamePlateMode = 41;
  constexpr int kSvHidePlateAtPage = 40;
  // A shown plate is hidden now when the parameter or the system value asks; otherwise it stays
  // until the next message line.
  if (m.name_plate.state == 1) {
    if (engine.params.param[kParamNamePlateMode] != 0 || engine.vars.s[kSvHidePlateAtPage] == 1)
      hide_name_plate(engine);
    else
      m.name_plate.state = 2;
  }
}

void relayout_page(Engine& engine, const std::vector<std::string>& lines, int32_t colour) {
  MessageState& m = engine.message;
  reset_page(engine);
  m.accumulator = 0;
  m.lines = lines;
  for (const std::string& line : lines) {
    // Lines past the window's line count are not laid out.
    if (m.line >= sv(engine, kSvLineCount)) break;
    LineBuilder(engine, uint32_t(colour) & 0xFFFFFF, true).build(without_backslash_sequences(line));
  }
  m.speed = 255;
}

}  // namespace zefr
