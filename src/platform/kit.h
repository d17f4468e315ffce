// The kit: every platform operation the engine uses, behind integer handles (-1 for none).
//
// One Kit serves one engine. Pictures, drawables and all drawing are done here in software
// into an in-memory back buffer, so frames are bit-identical in a window and headless; the
// Backend only opens the window, reads input, keeps time and shows the finished frame.
//
// Texts the game stores arrive as bytes in their stored code page: Shift-JIS for the title and
// message boxes, GBK for window-menu captions. The kit converts them for display.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/blend.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/local_time.h"
#include "platform/menu.h"

namespace zefr {

using Handle = int;
constexpr Handle kNoHandle = -1;

enum class PictureKind { WithAlpha, NoAlpha, Palette8 };
enum class PlayMode { Once, Loop };

// Reads a file by a folder-style path ("zr_cv\NAME.ogg"); registered by the archive module.
// Returns false when nothing of that name exists.
using PathResolver = std::function<bool(std::string_view path, std::vector<uint8_t>& out)>;

class Renderer;
class Mixer;

class Kit {
 public:
  explicit Kit(std::unique_ptr<Backend> backend);
  ~Kit();
  Kit(const Kit&) = delete;
  Kit& operator=(const Kit&) = delete;

  Backend& backend() { return *backend_; }

  // --- start and window --------------------------------------------------------------
  void set_archive_extension(std::string_view ext);
  void set_log(bool on);
  int set_screen_mode(int width, int height, int bits, int hz);  // 0, or -1 when refused
  int screen_width() const;
  int screen_height() const;
  void set_windowed(bool windowed);
  // 0, or -1 when the display refuses the mode (see Backend::set_window_mode).
  int set_window_mode(WindowMode mode, int width = 0, int height = 0);
  void allow_resizing(bool allow);
  void set_window_icon(int resource_id);
  void set_window_title(std::string_view sjis);
  void set_window_size_factor(double x, double y = -1.0);
  double window_size_factor() const;
  std::pair<int, int> work_area();
  int refresh_rate();
  int start();  // opens the window; -1 on failure
  void end();
  int process_messages();  // -1 once the window has been closed
  // True once for each use of the window's close button since the last call: the game asks
  // before it ends.
  bool take_close_request();
  bool has_focus();
  void set_graphics_restore(std::function<void()> routine);
  void message_box(std::string_view title_sjis, std::string_view text_sjis);
  // Opens an http or https address in the desktop's browser; any other text is refused with a
  // message. 0, or -1 when refused or the browser cannot start.
  int open_web_address(std::string_view sjis);

  // Window menu; captions are stored GBK bytes.
  void menu_add_item(std::string_view parent_gbk, std::string_view caption_gbk);
  void menu_remove_all();
  void menu_enable(std::string_view caption_gbk, bool enabled);
  void menu_check(std::string_view caption_gbk, bool checked);
  bool menu_item_chosen(std::string_view caption_gbk);  // true once per choice

  // Dropped files.
  int dropped_count() const;
  int take_dropped(std::string& path);  // 0 and the oldest path, or -1 when none
  void clear_dropped();

  // --- timing ------------------------------------------------------------------------
  uint32_t now_ms();
  void sleep_ms(int ms);
  LocalTime local_time();

  // --- editable pictures (CPU pictures the engine composes into) ----------------------
  // A Palette8 picture keeps each pixel's palette index in its blue byte; set_palette gives the
  // colours its drawables use. A NoAlpha picture's drawables are opaque.
  Handle make_picture(int width, int height, PictureKind kind = PictureKind::WithAlpha);
  Handle adopt_picture(Image image);
  void set_palette(Handle picture, int index, uint8_t r, uint8_t g, uint8_t b);
  void free_picture(Handle picture);
  Image* picture(Handle picture);                             // nullptr for a bad handle
  int picture_size(Handle picture, int& width, int& height);  // -1 for a bad handle
  void fill_picture(Handle picture, Pixel colour);
  void copy_picture_rect(Handle from, int sx, int sy, int w, int h, Handle to, int dx, int dy);

  // --- drawables -----------------------------------------------------------------------
  Handle make_drawable(Handle picture);  // a copy of the picture's pixels
  Handle make_drawable(const Image& image);
  // Shares the picture's pixels until something draws into the drawable, which then copies them.
  Handle make_drawable(SharedImage image);
  Handle make_rule_drawable(Handle picture);  // blue channel becomes the rule value
  // PNG, BMP or JPEG through the path loader. A file that is there but cannot be decoded
  // leaves its reason in `error` (a missing file leaves it empty).
  Handle load_drawable(std::string_view path, std::string* error = nullptr);
  int drawable_size(Handle drawable, int& width, int& height);
  const Image* drawable(Handle drawable) const;
  void free_drawable(Handle drawable);
  void free_all_drawables();
  Handle make_capture_target();  // a screen-sized drawable
  int capture_screen(int x1, int y1, int x2, int y2, Handle target);

  // --- drawing into the back buffer -----------------------------------------------------
  const Image& back_buffer() const;
  // Draws go to `drawable` from now on, or to the back buffer for kNoHandle (the start, and
  // again when the chosen drawable is freed). -1 for a dead drawable.
  int set_draw_target(Handle drawable);
  void clear_screen();
  void present();
  int draw(Handle d, int x, int y, bool transparent);
  int draw_stretched(Handle d, int x1, int y1, int x2, int y2, bool transparent);
  // Centre of the drawable at (cx, cy), scaled, turned by `angle` radians clockwise.
  int draw_rotated(Handle d, int cx, int cy, double scale, double angle, bool transparent);
  // Source pivot (px, py) placed at (x, y), scaled and turned about it.
  int draw_rotated_pivot(Handle d, int x, int y, int px, int py, double scale, double angle,
                         bool transparent);
  // Corners top-left, top-right, bottom-right, bottom-left.
  int draw_quad(Handle d, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4,
                bool transparent);
  int draw_cut(Handle d, int x, int y, int sx, int sy, int w, int h, bool transparent);
  // Shows `d` only where the rule value lies beyond `threshold` (0..255), with a soft edge
  // `edge` wide (0..255).
  int draw_rule_blend(Handle d, int x, int y, Handle rule, int threshold, int edge,
                      bool transparent);
  void fill_box(int x1, int y1, int x2, int y2, Pixel colour, bool filled = true);
  void set_blend(BlendMode mode, int alpha);
  void set_brightness(int r, int g, int b);
  int text_width(std::string_view sjis);
  void draw_text(int x, int y, std::string_view sjis, Pixel colour);

  // --- movies ---------------------------------------------------------------------------
  // One movie at a time, read through the path loader and decoded on a worker thread; its
  // sound plays through the mixer from the start. `movie_start` gives the drawable that shows
  // the current picture, or -1: a missing file leaves `error` empty, one that is no playable
  // movie gives the reason. `movie_playing` brings the drawable to the clock's picture and
  // says 0 once the movie is over or paused.
  Handle movie_start(std::string_view path, std::string* error = nullptr);
  void movie_pause();
  int movie_playing();
  void movie_volume(int volume);  // 0 silent .. 10000 full
  void movie_close();             // the movie and its drawable go

  // --- sound -----------------------------------------------------------------------------
  Handle load_sound(std::string_view path);
  void free_sound(Handle sound);
  int play_sound(Handle sound, PlayMode mode, bool from_start = true);
  int stop_sound(Handle sound);
  int sound_playing(Handle sound);                  // 1 while playing
  void set_sound_volume(Handle sound, int volume);  // 0..255
  void set_loop_start(Handle sound, int sample);
  void set_load_rate_factor(double factor);
  Mixer& mixer();

  // --- input -------------------------------------------------------------------------------
  const std::array<uint8_t, 256>& key_states() const;
  bool any_key_pressed() const;
  void mouse_position(int& x, int& y) const;
  int mouse_buttons() const;
  int take_wheel();
  void set_mouse_position(int x, int y);
  void show_cursor(bool show);
  // Text entry (name-entry screens); one at a time.
  Handle text_entry_create(int byte_limit);
  void text_entry_activate(Handle entry);
  int text_entry_poll(Handle entry);          // 0 typing, 1 done, 2 cancelled
  std::string text_entry_text(Handle entry);  // Shift-JIS
  void text_entry_delete(Handle entry);

  // --- archive-aware file access ------------------------------------------------------------
  void set_path_resolver(PathResolver resolver);
  bool read_path(std::string_view path, std::vector<uint8_t>& out);

 private:
  struct State;
  void feed_text_entry();  // hands the last pump's typing and keys to the active entry
  std::unique_ptr<Backend> backend_;
  std::unique_ptr<State> state_;
};

}  // namespace zefr
