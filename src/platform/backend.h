// What differs between running in a window and running headless. The kit owns one backend;
// everything else (pictures, drawing, mixing, the path loader) is shared by every backend.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image.h"
#include "platform/input.h"
#include "platform/local_time.h"
#include "platform/menu.h"

namespace zefr {

class Mixer;

// How the game's window meets the display: a window, full screen (the desktop's own mode, or
// a real mode change when a size is asked for), or a borderless window over the whole desktop.
enum class WindowMode { Windowed, FullScreen, Maximised };

struct WindowConfig {
  int width = 640;
  int height = 480;
  bool windowed = true;
  bool resizable = true;
  double size_factor = 1.0;
  std::string title_utf8;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Opens the window (or its headless stand-in); false when that fails.
  virtual bool open(const WindowConfig& config) = 0;
  virtual void close() = 0;

  // Handles pending window events and fills `input`; false once the window has been closed.
  // The kit empties wheel, dropped, menu_chosen and typed before each call: the backend adds
  // what happened since the last pump and keeps keys, mouse and focus up to date.
  virtual bool pump(InputState& input) = 0;
  // Shows the finished back buffer (a window waits for the vertical blank).
  virtual void present(const Image& back_buffer) = 0;
  // The frame is the one shown last, pixel for pixel: a window need not show it again, only
  // keep the pace of the display. Everything else about a present (time, counting) holds.
  virtual void present_unchanged(const Image& back_buffer) { present(back_buffer); }

  // Millisecond clock and sleep. Headless: virtual time.
  virtual uint32_t now_ms() = 0;
  virtual void sleep_ms(int ms) = 0;

  virtual int refresh_rate() = 0;               // Hz; 0 when unknown
  virtual std::pair<int, int> work_area() = 0;  // desktop work area, pixels
  virtual void set_title(std::string_view utf8) = 0;
  virtual void set_windowed(bool windowed) = 0;
  // Switches the window to `mode`; full screen at `width` x `height` changes the display's
  // mode, at 0 x 0 keeps the desktop's. False when the display refuses.
  virtual bool set_window_mode(WindowMode mode, int /*width*/, int /*height*/) {
    set_windowed(mode == WindowMode::Windowed);
    return true;
  }
  virtual void set_size_factor(double factor) = 0;
  virtual bool has_focus() = 0;
  virtual void message_box(std::string_view title_utf8, std::string_view text_utf8) = 0;

  // The window menu: the backend shows the items the kit keeps and reports choices.
  virtual void menu_changed(const std::vector<MenuItem>& items) = 0;

  // Starts feeding `mixer` to the audio device (or to virtual time). The mixer outlives it.
  virtual void start_audio(Mixer& mixer) = 0;

  // Opens an http(s) address in the desktop's browser (already checked); false with `error`.
  virtual bool open_web_address(std::string_view utf8, std::string& error);

  // The local date and time; the wall clock unless the backend keeps its own time.
  virtual LocalTime local_time();
  // Moves the pointer to window client pixel (x, y); shows or hides it over the window.
  virtual void warp_mouse(int /*x*/, int /*y*/) {}
  virtual void show_cursor(bool /*show*/) {}
};

}  // namespace zefr
