// The rewind: the message window steps back through the recorded pages, each shown with the
// background, line-up, speaker and voice it had, and forward again; stepping past the newest
// page puts the present back as it was.
#include <algorithm>

#include "graphics/graphics.h"
#include "script/fields.h"
#include "sound/sound.h"
#include "state/system_values.h"
#include "system/backlog/backlog.h"
#include "text/message_display.h"

namespace zefr {
namespace {

constexpr int kInstant = 4;  // transition 4: the change shows at once
// The background's mode, zoom, steps, centre, size, target and steps per frame (S150..S161).
constexpr int kZoomFirst = 150;
// The twelve zoom values are copied out on opening and written back on closing.
constexpr int kZoomValues = 12;

// Always yields at least one part: "a,,b" gives a, an empty part and b; an empty text gives one
// empty string.
std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  for (size_t pos = 0;;) {
    const size_t end = std::min(text.find(separator, pos), text.size());
    parts.emplace_back(text.substr(pos, end - pos));
    if (end == text.size()) return parts;
    pos = end + 1;
  }
}

void show_background(Engine& e, const std::string& entry) {
  const std::vector<std::string> f = split(entry, ',');
  // An entry reads name, zoom, then two more numbers, each divided by 256; a missing or zero zoom
  // resets the zoom.
  const int zoom = f.size() > 1 ? parse_number(f[1]) : 0;
  if (zoom != 0)
    zoom_background(e, zoom / 256, 0, parse_number(f[2]) / 256,
                    f.size() > 3 ? parse_number(f[3]) / 256 : 0);
  else
    zoom_background(e, 0, 0, 0, 0);
  set_background(e, f[0], kInstant, true);
}

// The line-up of an entry: names, with the sprite transition as a field starting with a digit.
void show_sprites(Engine& e, const std::string& entry) {
  if (e.backlog.rewind.saved.sprite_count < 0) return;  // free placement is left as it is
  std::vector<std::string> names;
  if (!entry.empty())
    for (const std::string& f : split(entry, ',')) {
      // Fields starting with a digit set the sprite transition; the rest are names, and those past
      // kRewindSprites are dropped.
      if (!f.empty() && f[0] >= '0' && f[0] <= '9')
        e.message.last_sprite_transition = parse_number(f);
      else if (names.size() < kRewindSprites)
        names.push_back(f);
    }
  // An entry with no names clears the line-up.
  if (names.empty())
    clear_sprites(e, kInstant);
  else
    show_line_up(e, names, kInstant);
}

// Entry `k` of the history in the window.
void show_entry(Engine& e, int k) {
  const BacklogHistory& h = e.message.backlog;
  if (k < 0 || size_t(k) >= h.text.size()) return;
  const int32_t colour = e.vars.s[kSvRewindColour];
  // The page is laid out again from its stored text split at each newline, in the S rewind colour.
  relayout_page(e, split(h.text[size_t(k)], '\n'), colour);
  if (size_t(k) < h.background.size()) show_background(e, h.background[size_t(k)]);
  if (size_t(k) < h.sprites.size()) show_sprites(e, h.sprites[size_t(k)]);
  const std::string speaker = size_t(k) < h.speakers.size() ? h.speakers[size_t(k)] : "";
  // The voice is the speaker entry's second comma field; the name is everything before the first
  // comma, or the whole entry when it has none.
  const std::string voice(field(speaker, 1));
  if (!voice.empty()) play_voice(e, e.sound, voice);
  show_name(e, std::string(speaker.substr(0, speaker.find(','))), colour);
}

void show_position(Engine& e) {
  // Position 1 is the newest entry: with 5 entries, position 1 shows entry 4 and position 5 entry
  // 0.
  show_entry(e, int(e.message.backlog.text.size()) - e.backlog.rewind.position);
}

}  // namespace

void open_rewind(Engine& e) {
  // Only the scenes from kSceneScript to kSceneClickMap can rewind.
  if (e.modes.scene < kSceneScript || e.modes.scene > kSceneClickMap) return;
  Rewind& r = e.backlog.rewind;
  RewindSaved& s = r.saved;
  const Layers& layers = e.layers;
  // Typing is finished first so the saved lines hold the whole page.
  finish_typing(e);
  s.sprite_count = layers.sprite_count;
  for (int i = 0; i < kRewindSprites; ++i) s.sprites[size_t(i)] = layers.sprites[size_t(i)].name;
  s.background = layers.background.name;
  s.overlay = layers.overlay.name;
  s.face = layers.face.name;
  for (int i = 0; i < kZoomValues; ++i) s.zoom[size_t(i)] = e.vars.s[size_t(kZoomFirst + i)];
  s.sprite_transition = e.message.last_sprite_transition;
  s.lines = e.message.lines;
  s.speaker = e.message.last_speaker;
  s.page_voices = e.message.page_voices;
  s.plate_state = e.message.name_plate.state;
  s.plate_name = e.message.name_plate.name;
  // The page colour is the first laid-out item's, or the S text colour when the page is empty.
  s.colour =
      e.message.items.empty() ? e.vars.s[kSvTextColours] : int32_t(e.message.items.front().colour);
  e.modes.overlay = kOverlayBacklogScroll;
  // The overlay and face are hidden while rewinding, and the window is forced visible.
  set_overlay(e, "", 0);
  set_face(e, "", 0);
  e.vars.s[kSvWindowVisible] = 1;
  r.position = 1;
  show_position(e);
}

void rewind_wheel(Engine& e, int notches) {
  Rewind& r = e.backlog.rewind;
  if (notches > 0) {
    // Going back stops when the position equals the history size, the oldest entry.
    if (int(e.message.backlog.text.size()) - r.position <= 0) return;
    ++r.position;
    return show_position(e);
  }
  // Stepping forward from the newest page closes the rewind.
  if (r.position < 2) return close_rewind(e);
  --r.position;
  show_position(e);
}

void rewind_click(Engine& e, int buttons) {
  if ((buttons & kMouseRight) != 0) return close_rewind(e);
  // A left click is one step forward, like a wheel notch down.
  if ((buttons & kMouseLeft) != 0) rewind_wheel(e, -1);
}

void close_rewind(Engine& e) {
  Rewind& r = e.backlog.rewind;
  RewindSaved& s = r.saved;
  MessageState& m = e.message;
  for (int i = 0; i < kZoomValues; ++i) e.vars.s[size_t(kZoomFirst + i)] = s.zoom[size_t(i)];
  set_background(e, s.background, kInstant, true);
  // A positive saved count shows that many saved names, at most kRewindSprites; zero clears; a
  // negative count (free placement) is left alone.
  if (s.sprite_count > 0)
    show_line_up(e, std::span(s.sprites).first(size_t(std::min(s.sprite_count, kRewindSprites))),
                 kInstant);
  else if (s.sprite_count == 0)
    clear_sprites(e, kInstant);
  // An empty saved face is not set, so the face stays hidden as opening left it.
  if (!s.face.empty()) set_face(e, s.face, 0);
  set_overlay(e, s.overlay, 0);
  relayout_page(e, s.lines, s.colour);
  show_name(e, s.plate_name, s.colour);
  // These are restored after show_name so the saved values are the ones that remain.
  m.name_plate.state = s.plate_state;
  m.last_speaker = s.speaker;
  m.page_voices = s.page_voices;
  m.last_sprite_transition = s.sprite_transition;
  e.modes.overlay = kOverlayNone;
  e.modes.skip_mode = 0;
  e.vars.s[kSvSkipActive] = 0;
  // Resetting clears the position and the saved snapshot.
  r = {};
}

}  // namespace zefr
