// Any bytes as a message line: laid out with its tags, typed out, finished, cleared into the
// backlog and laid out again at once, on a small window, never reading outside the page.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/headless/headless_backend.h"
#include "text/message_display.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > 4096) return 0;
  std::string error;
  static zefr::Kit kit(zefr::make_headless_backend({}, error));
  auto engine = std::make_unique<zefr::Engine>(kit);
  zefr::Engine& e = *engine;
  // One solid atlas, lent to each run's engine and taken back at its end.
  static zefr::GlyphAtlas atlas(16, 26, "solid", [](int, std::span<uint8_t> planes) {
    std::fill(planes.begin(), planes.end(), 128);
    return true;
  });
  e.message.atlas = std::move(atlas);
  const int window[][2] = {{184, 10},
                           {185, 300},
                           {186, 4},
                           {187, 4},
                           {190, 1 + data[0] % 24},
                           {191, 1 + data[0] / 24 % 6},
                           {192, 4},
                           {193, 24}};
  for (const auto& [n, value] : window) e.vars.s[size_t(n)] = value;
  e.vars.s[1] = 1;
  e.vars.g[58] = data[1];
  e.params.param[91] = data[0] & 1;
  e.params.param[97] = data[0] & 2;
  const std::string line(reinterpret_cast<const char*>(data) + 2, size - 2);
  zefr::clear_page(e);
  zefr::message_line(e, zefr::substitute_names(e, line), 0xFFFFFF);
  for (int frame = 0; frame < 40; ++frame) zefr::draw_message_text(e, 255);
  zefr::message_click_notice(e);
  zefr::finish_typing(e);
  zefr::message_text_end(e);
  zefr::show_name(e, line.substr(0, 40), -1);
  zefr::clear_page(e);
  zefr::relayout_page(e, {line}, 0x808080);
  zefr::clear_page(e);
  if (e.message.name_plate.drawable >= 0) kit.free_drawable(e.message.name_plate.drawable);
  atlas = std::move(e.message.atlas);
  return 0;
}
