// The kit's own state, shared by the files that implement the Kit's operations.
#pragma once

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/kit.h"
#include "platform/render/renderer.h"
#include "platform/slot_table.h"

namespace zefr {

struct EditablePicture {
  Image image;  // a Palette8 picture keeps each pixel's palette index in its blue byte
  PictureKind kind = PictureKind::WithAlpha;
  std::array<Pixel, 256> palette{};
};

struct TextEntry {
  int byte_limit = 0;
  std::string text;  // Shift-JIS
  int status = 0;    // 0 typing, 1 done, 2 cancelled
};

struct Kit::State {
  // Window and start.
  WindowConfig config;
  bool started = false;
  bool closed = false;
  std::string archive_extension;
  bool log = false;
  int icon_resource = 0;
  double size_factor = 1.0;
  std::function<void()> graphics_restore;  // kept; software pictures are never lost

  // Pictures, drawables and drawing.
  SlotTable<EditablePicture> pictures;
  SlotTable<Image> drawables;
  Image back_buffer;
  Handle draw_target = kNoHandle;  // a drawable, or the back buffer
  Renderer renderer;

  // Input as last pumped, plus what the kit accumulates between readings.
  InputState input;
  std::array<uint8_t, 256> previous_keys{};
  int wheel = 0;
  std::deque<std::string> dropped;
  std::vector<std::string> menu_chosen;  // UTF-8 captions not yet asked for
  std::vector<MenuItem> menu;
  bool cursor_shown = true;

  SlotTable<TextEntry> text_entries;
  Handle active_text_entry = kNoHandle;

  PathResolver path_resolver;
  std::unique_ptr<Mixer> mixer = std::make_unique<Mixer>();
  std::vector<std::string> undecodable_sounds;  // told once each on stderr

  bool movie_reported = false;

  // The picture draws go into: the chosen drawable, else the back buffer.
  Image& target();
};

}  // namespace zefr
