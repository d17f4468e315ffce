// The confirmation panel: a modal yes/no question with a message, the quick-save notice that
// fades out by itself, and the player-name entry. While it is open it takes every press and
// the script waits.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "script/sjis.h"
#include "sound/sound.h"
#include "state/system_values.h"
#include "system/menus/menu_internal.h"
#include "system/menus/menu_text.h"
#include "text/interface_pictures.h"
#include "text/message_display.h"

namespace zefr {
namespace {

constexpr int kYesOffsetX = 197, kYesOffsetY = 198, kNoOffsetX = 199, kNoOffsetY = 200;
// Indices into e.params.param; place_buttons adds these four values to the yes and no buttons'
// positions.
constexpr int kTextTop = 203;
// A zero value at this param index makes text_canvas put the text block's centre a quarter of the
// way down the panel.
constexpr int kOpeningFrames = 6, kBlinkFrames = 20;
// The panel grows in for 6 frames; after a yes it blinks for 20 frames before draw_panel closes
// it.
constexpr int kNameBytes = 12;
constexpr int kSoundConfirm = 1, kSoundCancel = 2, kSoundHover = 4, kSoundOpen = 5;
constexpr int kWindowMenuAllOff = 3;

// The order matches kPictureNames and the panel's drawables slots; load_pictures depends on each
// yes picture sitting exactly 4 slots before its single-button counterpart (kYes1 + 4 == kSingle1,
// kYes2 + 4 == kSingle2).
enum PanelPicture { kBackdrop, kPanel, kYes1, kYes2, kNo1, kNo2, kSingle1, kSingle2 };
constexpr std::array<std::string_view, 8> kPictureNames = {
    "sys_panel_back", "sys_panel",    "sys_panel_y1", "sys_panel_y2",
    "sys_panel_n1",   "sys_panel_n2", "sys_panel_o1", "sys_panel_o2"};

// Panels of these kinds show one button, drawn and hit-tested at the no position; panel_hover
// never lights yes for them.
bool single_button(int kind) {
  return kind == kPanelName || kind == kPanelCantSave;
}

void play(Engine& e, int sound) {
  play_interface_sound(e, e.sound, sound);
}

// The message's lines: split at each "\n" written in the text (or a real line break).
std::vector<std::string> message_lines(std::string_view text) {
  // Starting with one empty line means text without breaks gives one line, and an empty text gives
  // a single empty line.
  std::vector<std::string> lines(1);
  for (size_t pos = 0; pos < text.size();) {
    const size_t n = sjis::char_length(text, pos);
    // A backslash counts as a break only when it is a whole single-byte character followed by 'n',
    // so a trail byte of a double-byte character is never taken for it; "A\nB" (written) gives "A"
    // and "B".
    if (text[pos] == '\n' || (n == 1 && text[pos] == '\\' && pos + 1 < text.size() &&
                              text[pos + 1] == 'n')) {
      lines.emplace_back();
      pos += text[pos] == '\n' ? 1 : 2;
      continue;
    }
    lines.back().append(text.substr(pos, n));
    pos += n;
  }
  return lines;
}

void load_pictures(Engine& e, ConfirmationPanel& p) {
  for (size_t i = 0; i < kPictureNames.size(); ++i) {
    const Image image = load_skin_image(e, kPictureNames[i]);
    // A picture that fails to load leaves -1 in its slot.
    p.drawables[i] = image.empty() ? -1 : e.kit.make_drawable(image);
  }
  // A missing yes picture borrows a copy of the single-button picture as its own drawable, so
  // close_panel can free each slot on its own.
  for (int i : {kYes1, kYes2})
    if (p.drawables[size_t(i)] < 0 && p.drawables[size_t(i + 4)] >= 0)
      p.drawables[size_t(i)] = e.kit.make_drawable(*e.kit.drawable(p.drawables[size_t(i + 4)]));
}

// A text message drawn into a transparent canvas the panel's size, its lines centred as a
// block about the text top.
Image text_canvas(const Engine& e, const ConfirmationPanel& p, std::string_view text) {
  Image canvas(p.width, p.height);
  const GlyphAtlas& atlas = e.message.atlas;
  // Glyph size is the atlas cell width less 12; a line's width is estimated as bytes × size / 2,
  // so a double-byte character counts one full size.
  const int size = atlas.cell_width - 12;
  const int top = e.params.param[kTextTop] != 0 ? e.params.param[kTextTop] : p.height / 4;
  const std::vector<std::string> lines = message_lines(text);
  const int n = int(lines.size());
  for (int k = 0; k < n; ++k) {
    const std::string& line = lines[size_t(k)];
    // Example: panel 400 wide, size 20, a 10-byte line is 100 wide, so x = (400 − 100) / 2 = 150.
    const int x = (p.width - int(line.size()) * size / 2) / 2;
    // Lines are 32 apart around the top value: with n = 2 and top = 100, they start at y = 84 and
    // 116.
    const int y = k * 32 + top - n * 16 + 16;
    draw_text_onto_picture(atlas, line, x, y, 0xFFFFFF, canvas);
  }
  return canvas;
}

void place_buttons(Engine& e, ConfirmationPanel& p) {
  const auto& param = e.params.param;
  // Both buttons' hit boxes use the size of the first no picture.
  e.kit.drawable_size(p.drawables[kNo1], p.button_w, p.button_h);
  // A size below zero is clamped to 0, and a zero-sized box never passes inside().
  p.button_w = std::max(p.button_w, 0);
  p.button_h = std::max(p.button_h, 0);
  // Buttons sit 16 pixels above the panel's bottom edge, before their param offsets.
  const int bottom = p.y + p.height - p.button_h - 16;
  // Yes is centred on the panel's quarter point and no on its three-quarter point.
  p.yes_x = p.x + p.width / 4 + param[kYesOffsetX] - p.button_w / 2;
  p.yes_y = bottom + param[kYesOffsetY];
  p.no_x = p.x + 3 * p.width / 4 + param[kNoOffsetX] - p.button_w / 2;
  p.no_y = bottom + param[kNoOffsetY];
  // For zero offsets the average of the two x positions puts the single button centred on the
  // panel; the name panel keeps the three-quarter position.
  if (p.kind == kPanelCantSave) p.no_x = (p.yes_x + p.no_x) / 2;
}

bool inside(const ConfirmationPanel& p, int x, int y, int bx, int by) {
  // The box is half-open: a point on its right or bottom edge is outside.
  return x >= bx && x < bx + p.button_w && y >= by && y < by + p.button_h;
}

void free_message(Engine& e, ConfirmationPanel& p) {
  if (p.message >= 0) e.kit.free_drawable(p.message);
  p.message = -1;
}

// A name is kept only when it is made of double-byte characters.
bool double_byte_only(std::string_view name) {
  // Steps two bytes at a time; each pair must start with a lead byte and have a following byte, so
  // "A" fails and an empty name passes.
  for (size_t i = 0; i < name.size(); i += 2)
    if (!sjis::is_lead_byte(uint8_t(name[i])) || i + 1 >= name.size()) return false;
  return true;
}

// The name is stored before close_panel resets the panel, since the slot comes from p.name_index.
void finish_name(Engine& e, std::string name) {
  ConfirmationPanel& p = e.system_menus.panel;
  auto& names = e.params.param_text;
  names[size_t(p.name_index)] = std::move(name);
  save_player_names(e);
  close_panel(e);
}

// The name typed so far, confirmed: empty means the default; single-byte characters are
// refused and the entry goes on with its text.
void accept_name(Engine& e) {
  ConfirmationPanel& p = e.system_menus.panel;
  std::string name = e.kit.text_entry_text(p.text_entry);
  // The default name of slot k is at param_text[k + 10]; open_panel clamps name_index so this
  // index stays in range.
  if (name.empty()) name = e.params.param_text[size_t(p.name_index + 10)];
  if (!double_byte_only(name)) {
    // A refused name keeps the panel open and gives the entry back its focus with the text
    // unchanged.
    e.kit.text_entry_activate(p.text_entry);
    return;
  }
  finish_name(e, std::move(name));
}

void poll_name_entry(Engine& e) {
  ConfirmationPanel& p = e.system_menus.panel;
  // Result 1 checks the typed text through accept_name; 2 stores the default name without the
  // double-byte check; 0 keeps waiting.
  switch (e.kit.text_entry_poll(p.text_entry)) {
    case 1:
      return accept_name(e);
    case 2:
      return finish_name(e, e.params.param_text[size_t(p.name_index + 10)]);
    case 0:
      return;
    default:  // the entry was lost: a new one
      p.text_entry = e.kit.text_entry_create(kNameBytes);
      e.kit.text_entry_activate(p.text_entry);
      return;
  }
}

void draw_at(Engine& e, int picture, int x, int y) {
  e.kit.draw(e.system_menus.panel.drawables[size_t(picture)], x, y, true);
}

// A drawable is made and freed each frame for the typed text, drawn 80 right of the panel and 20
// above its three-quarter line.
void draw_entry_text(Engine& e, const ConfirmationPanel& p, int ox, int oy) {
  const std::string text = e.kit.text_entry_text(p.text_entry);
  Image canvas(p.width, kMenuTextSize + 8);
  draw_menu_text(e, canvas, text, 0, 2, Pixel{255, 255, 255, 255}, p.width);
  const int d = e.kit.make_drawable(canvas);
  e.kit.draw(d, ox + p.x + 80, oy + p.y + 3 * p.height / 4 - 20, true);
  e.kit.free_drawable(d);
}

void draw_buttons(Engine& e, ConfirmationPanel& p, int ox, int oy) {
  if (p.kind == kPanelName) {
    draw_at(e, p.hovered == 2 ? kSingle2 : kSingle1, ox + p.no_x, oy + p.no_y);
    return draw_entry_text(e, p, ox, oy);
  }
  if (p.kind == kPanelCantSave)
    return draw_at(e, p.hovered == 2 ? kSingle2 : kSingle1, ox + p.no_x, oy + p.no_y);
  draw_at(e, p.hovered == 2 ? kNo2 : kNo1, ox + p.no_x, oy + p.no_y);
  // In the chosen phase the counter counts here, so yes is hidden on counter values 4–7, 12–15 and
  // so on while no stays drawn.
  if (p.phase == kPhaseChosen && (++p.counter & 4) != 0) return;
  draw_at(e, p.hovered == 1 ? kYes2 : kYes1, ox + p.yes_x, oy + p.yes_y);
}

void draw_message(Engine& e, const ConfirmationPanel& p, int ox, int oy) {
  int x = ox + p.x, y = oy + p.y;
  if (p.picture_message) {
    const SystemMenus& m = e.system_menus;
    int w = 0, h = 0;
    e.kit.drawable_size(p.message, w, h);
    // A picture message is offset by the system menus' picture offsets and, when picture_centred
    // is set, shifted left by half its width.
    x += m.picture_offset_x - (m.picture_centred != 0 ? w / 2 : 0);
    y += m.picture_offset_y;
  }
  e.kit.draw(p.message, x, y, true);
}

// The notice's alpha by frames since it opened; 0 ends it.
int notice_alpha(int counter) {
  if (counter <= 7) return counter * 32;
  if (counter <= 23) return 255;
  if (counter <= 31) return 1023 - 32 * counter;
  return 0;
}

}  // namespace

void open_panel(Engine& e, int kind, std::string_view message, int name_index) {
  // Out-of-range kinds are ignored; any earlier panel is closed first so its drawables are freed
  // before the slots are refilled.
  if (kind <= kPanelNone || kind >= kPanelKinds) return;
  close_panel(e);
  ConfirmationPanel& p = e.system_menus.panel;
  play(e, kSoundOpen);
  set_window_menu_state(e, kWindowMenuAllOff);
  finish_typing(e);
  // Opening a panel stops every skip mode and the typing of the current text.
  e.modes.skip_mode = e.modes.skip_chosen = e.modes.control_skip = 0;
  e.vars.s[kSvSkipActive] = 0;

  p.kind = kind;
  p.hovered = 0;
  p.name_index = std::clamp(name_index, 0, kHeroNames - 1);
  load_pictures(e, p);
  // The panel picture fixes the panel's size; a missing one gives 0 × 0 and no text canvas is
  // made.
  e.kit.drawable_size(p.drawables[kPanel], p.width, p.height);
  p.width = std::max(p.width, 0);
  p.height = std::max(p.height, 0);
  p.x = (e.params.screen_width - p.width) / 2;
  p.y = (e.params.screen_height - p.height) / 2;

  // An empty message takes the kind's stored message; a leading '>' makes the rest a skin picture
  // name shown in place of drawn text.
  const std::string text =
      message.empty() ? panel_message_for_drawing(e.system_menus, kind) : std::string(message);
  p.picture_message = text.starts_with('>');
  if (p.picture_message) {
    const Image image = load_skin_image(e, std::string_view(text).substr(1));
    p.message = image.empty() ? -1 : e.kit.make_drawable(image);
  } else if (p.width > 0 && p.height > 0) {
    p.message = e.kit.make_drawable(text_canvas(e, p, text));
  }

  place_buttons(e, p);
  // The pointer moves one pixel inside the yes button; the display origin is added for
  // set_mouse_position, while the button's hit test does not add it.
  if (e.vars.g[kGsPointerToChoice] != 0)
    e.kit.set_mouse_position(p.yes_x + 1 + e.input.display_origin_x,
                             p.yes_y + 1 + e.input.display_origin_y);
  p.counter = 0;
  // The name entry and the quick-save notice start waiting at once, without the growing animation.
  p.phase = kind == kPanelName || kind == kPanelQuickSaved ? kPhaseWaiting : kPhaseOpening;
  if (kind == kPanelName) {
    p.text_entry = e.kit.text_entry_create(kNameBytes);
    e.kit.text_entry_activate(p.text_entry);
  }
  e.modes.confirmation_open = kind;
}

void panel_hover(Engine& e) {
  ConfirmationPanel& p = e.system_menus.panel;
  // Only a waiting panel with buttons follows the pointer; no wins where both boxes hold the
  // point.
  if (p.kind == kPanelNone || p.kind == kPanelQuickSaved || p.phase != kPhaseWaiting) return;
  const int x = e.input.mouse_x, y = e.input.mouse_y;
  int hovered = 0;
  if (!single_button(p.kind) && inside(p, x, y, p.yes_x, p.yes_y)) hovered = 1;
  if (inside(p, x, y, p.no_x, p.no_y)) hovered = 2;
  // The sound plays on moving onto a new button, not on leaving one.
  if (hovered != p.hovered && hovered != 0) play(e, kSoundHover);
  p.hovered = hovered;
}

int panel_press(Engine& e, int buttons) {
  ConfirmationPanel& p = e.system_menus.panel;
  // During the blink or the return to the title, presses are taken but change nothing.
  if (p.kind == kPanelNone || p.phase == kPhaseChosen || p.phase == kPhaseTitle) return 0;
  // A press during the opening ends it at once and takes the hover, so the same press can already
  // choose.
  if (p.phase == kPhaseOpening) {
    p.phase = kPhaseWaiting;
    panel_hover(e);
  }
  // A right press cancels any open panel, the notice and the name entry included.
  if ((buttons & kMouseRight) != 0) {
    play(e, kSoundCancel);
    close_panel(e);
    return 0;
  }
  if ((buttons & kMouseLeft) == 0) return 0;
  if (p.hovered == 2) {
    if (p.kind == kPanelName) {
      accept_name(e);
      return 0;
    }
    play(e, kSoundCancel);
    close_panel(e);
    return 0;
  }
  if (p.hovered != 1) return 0;
  // The kind is returned for the caller to act on; the panel itself blinks and closes later in
  // draw_panel.
  const int kind = p.kind;
  p.phase = kPhaseChosen;
  p.counter = 0;
  if (kind != kPanelTitle) play(e, kSoundConfirm);
  return kind;
}

void panel_returning_to_title(Engine& e) {
  // With this phase panel_press ignores presses and draw_panel keeps drawing the panel, since only
  // the chosen phase closes it.
  e.system_menus.panel.phase = kPhaseTitle;
}

void draw_panel(Engine& e) {
  ConfirmationPanel& p = e.system_menus.panel;
  if (p.kind == kPanelNone) return;
  Kit& kit = e.kit;
  const int ox = e.input.display_origin_x, oy = e.input.display_origin_y;
  if (p.kind == kPanelQuickSaved) {
    // The counter is advanced before the alpha is read, so a new notice begins at frame 1.
    const int alpha = notice_alpha(++p.counter);
    if (alpha == 0) return close_panel(e);
    kit.set_blend(BlendMode::Alpha, alpha);
    draw_at(e, kPanel, ox + p.x, oy + p.y);
    draw_message(e, p, ox, oy);
    kit.set_blend(BlendMode::None, 255);
    return;
  }
  // Polling comes before drawing because the entry can close the panel.
  if (p.kind == kPanelName) poll_name_entry(e);
  if (p.kind == kPanelNone) return;  // the name entry ended it
  draw_at(e, kBackdrop, ox, oy);
  if (p.phase == kPhaseOpening) {
    // The height grows by 2/16 each frame about the middle: a 160-tall panel is drawn 20, 40 … 120
    // high, then full after the sixth frame.
    const int h = 2 * ++p.counter * p.height / 16;
    const int mid = oy + p.y + p.height / 2;
    kit.draw_stretched(p.drawables[kPanel], ox + p.x, mid - h / 2, ox + p.x + p.width,
                       mid - h / 2 + h, true);
    if (p.counter >= kOpeningFrames) p.phase = kPhaseWaiting;
    return;
  }
  draw_at(e, kPanel, ox + p.x, oy + p.y);
  draw_message(e, p, ox, oy);
  draw_buttons(e, p, ox, oy);
  if (p.phase == kPhaseChosen && p.counter >= kBlinkFrames) close_panel(e);
}

void close_panel(Engine& e) {
  ConfirmationPanel& p = e.system_menus.panel;
  if (p.kind == kPanelNone) return;
  // Every slot is freed and set to -1.
  for (int32_t& d : p.drawables) {
    if (d >= 0) e.kit.free_drawable(d);
    d = -1;
  }
  free_message(e, p);
  if (p.text_entry >= 0) e.kit.text_entry_delete(p.text_entry);
  p = ConfirmationPanel{};
  e.modes.confirmation_open = 0;
  // The window menu comes back (state 0) only when no overlay is open.
  if (e.modes.overlay == kOverlayNone) set_window_menu_state(e, 0);
}

void save_player_names(Engine& e) {
  const auto& names = e.params.param_text;
  bool differ = false;
  // The flag is set when any name differs from its default, the name 10 slots later.
  for (int i = 0; i < kHeroNames; ++i) differ |= names[size_t(i)] != names[size_t(i + 10)];
  e.vars.s[kSvNamesDiffer] = differ ? 1 : 0;
  e.settings.names_differ = differ;
  Settings& s = e.settings;
  std::string error;
  for (int i = 0; i < kHeroNames; ++i) {
    const std::string key = "NAME" + std::to_string(i + 1);
    // A name that fails to save is reported, and the rest are still written.
    if (!s.game_place.write_text(s.section, key, names[size_t(i)], error))
      std::fprintf(stderr, "zefr: player name not saved: %s\n", error.c_str());
  }
}

}  // namespace zefr
