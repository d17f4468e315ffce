// Player names in the text and the speaker's name plate.
#include <array>

#include "text/message_display.h"
#include "text/message_glyphs.h"

namespace zefr {
namespace {

// Indices into engine.params.param: a nonzero value at kParamCentredName centres the name in its
// plate, and a positive value at kParamPlateWidth replaces the computed plate width.
constexpr int kParamCentredName = 42;
constexpr int kParamPlateWidth = 47;

// "＄０".."＄３" in Shift-JIS, then "$0".."$3".
constexpr std::array<std::string_view, 8> kNameMarks = {"\x81\x90\x82\x4f",
                                                        "\x81\x90\x82\x50",
                                                        "\x81\x90\x82\x51",
                                                        "\x81\x90\x82\x52",
                                                        "$0",
                                                        "$1",
                                                        "$2",
                                                        "$3"};

// Replaces `mark` where it starts on a character boundary.
std::string replace_marks(std::string_view text, std::string_view mark, std::string_view with) {
  // The walk moves by whole Shift-JIS characters, so a mark is only matched where a character
  // starts and never across the trail byte of a two-byte character and the byte after it.
  std::string out;
  for (size_t pos = 0; pos < text.size();) {
    if (text.substr(pos, mark.size()) == mark) {
      out += with;
      pos += mark.size();
      continue;
    }
    const size_t length = sjis_character_at(text, pos).length;
    out += text.substr(pos, length);
    pos += length;
  }
  return out;
}

}  // namespace

// Full-width marks are replaced first, then half-width ones; i % 4 maps both "＄１" and "$1" to
// param_text[1].
std::string substitute_names(const Engine& engine, std::string text) {
  for (size_t i = 0; i < kNameMarks.size(); ++i)
    text = replace_marks(text, kNameMarks[i], engine.params.param_text[i % 4]);
  return text;
}

// Plate state 0 is hidden. show_name sets 1, and 2 marks a plate that message_line hides when the
// next message line arrives.
void hide_name_plate(Engine& engine) {
  NamePlate& plate = engine.message.name_plate;
  plate.state = 0;
  plate.name.clear();
}

// Only a shown plate (state 1) is marked to go at the next message line; a hidden plate stays
// hidden.
void name_plate_until_message(Engine& engine) {
  NamePlate& plate = engine.message.name_plate;
  if (plate.state == 1) plate.state = 2;
}

void show_name(Engine& engine, const std::string& name, int32_t colour) {
  // The speaker is recorded even when the name is empty, which also hides the plate.
  engine.message.last_speaker = name;
  if (name.empty()) return hide_name_plate(engine);
  NamePlate& plate = engine.message.name_plate;
  plate.name = name;
  plate.colour = colour;
  plate.state = 1;
  redraw_name_plate(engine);
}

void redraw_name_plate(Engine& engine) {
  MessageState& m = engine.message;
  NamePlate& plate = m.name_plate;
  // Nothing is drawn for a hidden or nameless plate, so the old drawable and size stay as they
  // were.
  if (plate.state == 0 || plate.name.empty()) return;
  const int size = m.atlas.cell_width - 12;
  const int length = text_length_without_tags(plate.name);
  const int stored_width = engine.params.param[kParamPlateWidth];
  // Example: with cell_width 36, size is 24, and a name of length 4 gives (4 + 2) * 24 / 2 + 36 =
  // 108.
  const int width = stored_width > 0 ? stored_width : (length + 2) * size / 2 + m.atlas.cell_width;
  Image picture(std::clamp(width, 1, kMaxImageSide), std::max(m.atlas.cell_height, 1));
  // Centring example from the 108-wide plate above: 108 / 2 - 4 * 24 / 4 - 24 / 2 = 18.
  const int x = engine.params.param[kParamCentredName] != 0
                    ? picture.width / 2 - length * size / 4 - size / 2
                    : 0;
  // A colour of -1 means white; any other value keeps only its low 24 bits.
  const uint32_t colour = plate.colour == -1 ? 0xFFFFFF : uint32_t(plate.colour) & 0xFFFFFF;
  draw_text_onto_picture(m.atlas, plate.name, x, 0, colour, picture);
  // The previous drawable is released before the new one replaces it, so redrawing does not leave
  // the old picture allocated.
  if (plate.drawable >= 0) engine.kit.free_drawable(plate.drawable);
  plate.drawable = engine.kit.make_drawable(picture);
  plate.width = picture.width;
  plate.height = picture.height;
}

}  // namespace zefr
