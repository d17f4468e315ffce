// The characters and background the player chose, put on the screen: the line-up's names,
// the rows' texts, and the background picture.
#include <algorithm>

#include "extras/char_viewer/viewer_parts.h"
#include "extras/char_viewer/viewer_steps.h"
#include "graphics/graphics.h"
#include "graphics/picture_exists.h"
#include "script/sjis.h"
#include "text/sized_text.h"

namespace zefr::viewer {
namespace {

// Index into `e.params.param` of the glyph size, shared by all four rows; a value below 1 is drawn
// as 1.
constexpr int kParamFontSize = 17;
constexpr Pixel kRowColour{255, 255, 255, 255};

// A name that begins with '#' is looked up here, among the sprite sets already loaded, not among
// the picture files.
bool in_sprite_set(const Engine& e, const std::string& name) {
  return e.layers.sprite_sets.index.contains(name);
}

// The names of the line-up, or nothing when one cannot be shown.
std::optional<std::vector<std::string>> line_up_names(const Engine& e) {
  const CharViewer& v = e.char_viewer;
  // Outside axis mode only index 0 is shown. A '#' name must be a loaded sprite set, and any other
  // name must be an existing picture. Otherwise the line-up is refused.
  if (!v.layout.axis_mode) {
    const std::string name = sprite_name(v, 0);
    const bool shown = name.starts_with('#') ? in_sprite_set(e, name) : picture_exists(e, name);
    if (!shown) return std::nullopt;
    return std::vector<std::string>{name};
  }
  // Axis mode gives exactly three entries, one for each of axes 1..3. An axis with no character or
  // with nobody keeps its place as an empty name. Any other axis whose name is not a sprite set
  // refuses the whole line-up.
  std::vector<std::string> names;
  for (int i = 1; i <= 3; ++i) {
    const ViewerCharacter* c = character_of(v, i);
    if (c == nullptr || nobody(*c)) {
      names.emplace_back();
      continue;
    }
    const std::string name = sprite_name(v, i);
    if (!in_sprite_set(e, name)) return std::nullopt;
    names.push_back(name);
  }
  return names;
}

// Rows 0..2 show the current axis's choice. With no character, all three rows are blank. With
// nobody, only the character row has text. `name_of` gives an empty text for an index outside its
// list, such as -1.
void render_rows(Engine& e) {
  const CharViewer& v = e.char_viewer;
  const ViewerCharacter* c = character_of(v, v.current_axis);
  const ViewerChoice choice = effective_choice(v, v.current_axis);
  auto name_of = [](const std::vector<ViewerEntry>& list, int k) {
    return k >= 0 && k < int(list.size()) ? std::string_view(list[size_t(k)].name)
                                          : std::string_view();
  };
  draw_row_text(e, kRowCharacter, c != nullptr ? std::string_view(c->entry.name) : "");
  const bool someone = c != nullptr && !nobody(*c);
  draw_row_text(e, kRowBody, someone ? name_of(c->bodies, choice.body) : "");
  draw_row_text(e, kRowFace, someone ? name_of(c->faces, choice.face) : "");
}

}  // namespace

void draw_row_text(Engine& e, int row, std::string_view text) {
  CharViewer& v = e.char_viewer;
  ViewerPictureSlot& slot = v.rows[size_t(row)];
  Image canvas(std::max(slot.image.width, 1), std::max(slot.image.height, 1));
  const int s = std::max(e.params.param[kParamFontSize], 1);
  // Centres the text by taking each byte as half the glyph size wide. For example, a 200-wide
  // canvas with 10 bytes at size 16 gives (200 - 80) / 2 = 60. Text wider than the canvas gives a
  // negative x.
  const int x = (canvas.width - int(text.size()) * s / 2) / 2;
  draw_sized_text(e.message.font, v.glyphs, canvas, text, x, 0, kRowColour, canvas.width - x, s, s);
  set_slot(e, slot, std::move(canvas));
}

// When the names are refused, it returns before `show_line_up`, so the line-up, the picture height
// and the rows all keep their old state.
bool compose(Engine& e) {
  CharViewer& v = e.char_viewer;
  const auto names = line_up_names(e);
  if (!names) return false;
  show_line_up(e, *names, -1);
  // The first sprite slot's height, or 0 when it has no layers. The scroll bands, the drag and the
  // wheel all measure against this height.
  v.picture_height = e.layers.sprites[0].layer_count > 0 ? e.layers.sprites[0].height : 0;
  render_rows(e);
  return true;
}

void show_background(Engine& e) {
  const CharViewer& v = e.char_viewer;
  // With no backgrounds, row 3 is blanked and the background picture is left as it is.
  if (v.backgrounds.empty()) return draw_row_text(e, kRowBackground, "");
  // The stored index is clamped into the list, so an out-of-range value still picks the first or
  // the last entry.
  const ViewerEntry& chosen =
      v.backgrounds[size_t(std::clamp(v.background, 0, int(v.backgrounds.size()) - 1))];
  draw_row_text(e, kRowBackground, chosen.name);
  set_background(e, chosen.value, -1, true);
}

}  // namespace zefr::viewer
