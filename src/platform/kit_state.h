// The kit's own state, shared by the files that implement the Kit's operations.
#pragma once

#include <array>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/frame_input.h"
#include "platform/frame_record.h"
#include "platform/kit.h"
#include "platform/render/renderer.h"
#include "platform/slot_table.h"

namespace zefr {

struct EditablePicture {
  Image image;  // a Palette8 picture keeps each pixel's palette index in its blue byte
  PictureKind kind = PictureKind::WithAlpha;
  std::array<Pixel, 256> palette{};
};

// A drawable's pixels: shared with the picture it was made from until something draws into it.
class DrawablePixels {
 public:
  explicit DrawablePixels(Image own) : own_(std::move(own)) {}
  explicit DrawablePixels(SharedImage shared) : shared_(std::move(shared)) {}

  const Image& read() const { return shared_ ? *shared_ : own_; }
  Image& write() {
    if (shared_) {
      own_ = *shared_;
      shared_ = {};
    }
    return own_;
  }

 private:
  SharedImage shared_;
  Image own_;
};

struct TextEntry {
  int byte_limit = 0;
  std::string text;  // Shift-JIS
  int status = 0;    // 0 typing, 1 done, 2 cancelled
};

struct MoviePlayback;
// The playing movie, if any; its parts are the movie files' own.
struct MoviePlaybackSlot {
  MoviePlaybackSlot();
  ~MoviePlaybackSlot();
  std::unique_ptr<MoviePlayback> playback;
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
  SlotTable<DrawablePixels> drawables;
  Image back_buffer;
  Handle draw_target = kNoHandle;  // a drawable, or the back buffer
  Renderer renderer;
  FrameRecord frame;
  // The blend state as the recorded draws leave it, which may run ahead of the renderer's.
  BlendMode blend_mode = BlendMode::None;
  int blend_alpha = 255;
  int brightness[3] = {255, 255, 255};

  // Input as last pumped, what the game sees of it this frame, and what the kit accumulates
  // between readings.
  InputState input;
  FrameInput seen;
  std::array<uint8_t, 256> previous_keys{};
  int wheel = 0;
  std::deque<std::string> dropped;
  std::vector<std::string> menu_chosen;  // UTF-8 captions not yet asked for
  bool close_requested = false;          // the close button, not yet asked for
  std::vector<MenuItem> menu;
  bool cursor_shown = true;

  SlotTable<TextEntry> text_entries;
  Handle active_text_entry = kNoHandle;

  PathResolver path_resolver;
  std::unique_ptr<Mixer> mixer = std::make_unique<Mixer>();
  std::vector<std::string> undecodable_sounds;  // told once each on stderr

  MoviePlaybackSlot movie;  // after the mixer, so it goes first

  // The picture draws go into: the chosen drawable, else the back buffer.
  Image& target();
  const Image* drawable_image(Handle d) const {
    const DrawablePixels* p = drawables.get(d);
    return p ? &p->read() : nullptr;
  }
  Image* drawable_to_change(Handle d) {
    DrawablePixels* p = drawables.get(d);
    return p ? &p->write() : nullptr;
  }
  // Records a draw into the back buffer as `words`, the screen `box` it can change and `run`,
  // or runs it at once when a drawable is the target.
  void draw_step(std::span<const int64_t> words, const render::Box& box, std::function<void()> run);
  void draw_step(std::initializer_list<int64_t> words, const render::Box& box,
                 std::function<void()> run) {
    draw_step(std::span(words.begin(), words.size()), box, std::move(run));
  }
  // Records a draw of drawable `d`, made by `draw(target, source)`; -1 when `d` is dead. The
  // words name `d` with its stamp.
  int draw_drawable(Handle d, std::initializer_list<int64_t> words, const render::Box& box,
                    std::function<void(Image&, const Image&)> draw);
  // The box x0..x1-1, y0..y1-1 cut to the screen; the whole screen.
  render::Box on_screen(int64_t x0, int64_t y0, int64_t x1, int64_t y1) const;
  render::Box on_screen_box() const { return {0, 0, back_buffer.width, back_buffer.height}; }
  // How many drawable changes had been made when drawable `d` (its slot) last changed.
  int64_t stamp(Handle d) const;
  // Rasterises the recorded draws; before anything reads the back buffer or changes a drawable.
  void run_pending();
  // Rasterises the recorded draws inside `clip` only, at the present.
  void rasterise(const render::Box& clip);
  // Drawable `d`'s pixels change or it goes (every drawable for kNoHandle): recorded draws run
  // first, and frames drawn from before the change never pass for frames drawn after it.
  void drawable_changing(Handle d);
  // A black back buffer of the screen's size; the screen must then be drawn again.
  void new_back_buffer();
};

}  // namespace zefr
