// Any bytes read as the character viewer's message file and as a character-viewer page, whose
// choices are then stepped and hit-tested, without fault.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "extras/char_viewer/message_file.h"
#include "extras/char_viewer/viewer_steps.h"
#include "extras/char_viewer/viewer_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zefr;
  (void)viewer::read_message_text(std::span(data, size), size % 2 == 1);
  // lines starts with one empty string and each '\n' opens another, so "a\nb" gives "a" and "b",
  // and n newlines give n + 1 lines.
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n')
      lines.emplace_back();
    else
      lines.back().push_back(char(data[i]));
  }
  std::vector<std::string> problems;
  viewer::ViewerTable table = viewer::read_viewer_table(
      1, lines, [](int flag) { return flag % 2 == 0; }, problems);
  CharViewer v;
  v.layout = table.layout;
  v.backgrounds = table.backgrounds;
  v.characters = table.characters;
  v.choices = table.choices;
  // The starting axis depends on the table's layout.
  v.current_axis = v.layout.axis_mode ? 2 : 0;
  // Whether a row counts as shown depends on the sprite name's length, so stepping meets both
  // outcomes.
  const auto shown = [&v] { return viewer::sprite_name(v, v.current_axis).size() % 3 != 0; };
  for (int row = 0; row < 3; ++row)
    for (int step : {-1, 1}) viewer::step_row(v, row, step, shown);
  viewer::step_background(v, -1);
  // y runs from -10 to 694 in steps of 37, including negative and off-screen positions.
  for (int y = -10; y < 700; y += 37) (void)viewer::hit_test(v, y, y, 600);
  return 0;
}
