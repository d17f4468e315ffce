// The window skin's record: the message window's fade and layout, the interface pictures and
// their drawables, the click-wait mark and the quick buttons. The layout itself (window place,
// text area, metrics, current layout) lives in the S bank (S182..S195, S803), where scripts and
// saved games see it; the fade's frames left is Modes::window_fade, which the interpreter waits
// on.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/image.h"

namespace zefr {

// A picture kept in memory with the drawable made from it; the drawable is remade from the
// picture when the kit rebuilds its graphics. An empty picture means "not loaded".
struct SkinPicture {
  Image image;
  int drawable = -1;
  bool loaded() const { return !image.empty(); }
};

inline constexpr int32_t kWindowFadeFull = 0xFFFF;

struct WindowFade {
  int32_t level = 0;   // 0..kWindowFadeFull
  int32_t change = 0;  // per frame
  int32_t target = 0;  // 0 or kWindowFadeFull
};

// The click-wait mark's animation counters.
struct ClickMarkAnimation {
  int32_t frame = 0;  // frames counted toward the next step
  int32_t step = 0;
};

inline constexpr int kQuickButtonCount = 16;

enum QuickButtonState : int32_t {
  kButtonAbsent = -1,
  kButtonNormal = 0,
  kButtonHover = 1,
  kButtonPressed = 2,  // also "active": skip or auto running
};

struct QuickButton {
  int32_t state = kButtonAbsent;
  int32_t width = 0, height = 0;        // of its normal picture
  int32_t zoom = 0;                     // percent added to its size while hovered
  std::array<SkinPicture, 3> pictures;  // normal "A", hover "B", pressed "C"
};

// How the quick buttons look, from the game parameter file; the system definitions may
// override the style and the hover offset.
struct QuickButtonLook {
  bool hover_pictures = false;  // true: hover picture "B"; false: the overlay picture
  int32_t hover_x = 0, hover_y = 0;
  int32_t zoom_max = 0;  // 0: no hover zoom
};

// The backlog's scroll-bar parts, in the order of kBacklogPartNames (window_pictures.cpp).
inline constexpr int kBacklogPartCount = 11;
// The side menu's pictures: base, pressed, disabled, hovered, enabled.
inline constexpr int kSideMenuPictureCount = 5;

struct WindowState {
  WindowFade fade;
  int32_t window_width = 0, window_height = 0;  // of the current layout's frame
  std::string custom_frame_name;                // CHG_TW's window picture

  SkinPicture frame;       // "sys_tw" with the window colour, or the custom window picture
  SkinPicture frame_over;  // "sys_tw2"
  SkinPicture face_frame;  // "sys_tw_face"
  SkinPicture name_plate;  // "sys_np"
  SkinPicture click_mark;  // "sys_clickw", a strip of frames side by side
  SkinPicture tiles;       // "win_parts", or its grey stand-in
  SkinPicture choice_bar, choice_bar_hover;  // "sys_sel", "sys_sel2"
  std::array<SkinPicture, kBacklogPartCount> backlog_parts;
  std::array<SkinPicture, kSideMenuPictureCount> side_menu;
  SkinPicture hover_overlay, hover_overlay_2;  // "SYS_QB_ON", "SYS_QB_ON2"
  SkinPicture panic;                           // "PANIC.BMP" beside the game

  ClickMarkAnimation click_mark_animation;
  std::array<QuickButton, kQuickButtonCount> buttons;
  int32_t hovered = 0;  // 1..16, 0 none
  QuickButtonLook look;
};

}  // namespace zefr
