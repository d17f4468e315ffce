// The mode fields the frame step dispatches on: which scene owns the frame, which overlay lies
// over it, what the script waits for, and the few counters that pace the interpreter. Every
// subsystem that opens a screen or makes the script wait writes them; the frame step and the
// input routing read them. The play state is system value 1 (Vars::s[1]), not a field here.
#pragma once

#include <cstdint>

namespace zefr {

// What the game is showing.
enum Scene : int32_t {
  kSceneStopped = 0,  // before start-up, or after the top-level script ended or failed
  kSceneScript = 1,
  kSceneChoice = 2,
  kSceneClickMap = 3,
  kSceneBattle = 4,
  kSceneGallery = 5,
  kSceneStaffRoll = 7,
  kSceneSelectionTree = 9,
};

// A screen laid over the scene.
enum Overlay : int32_t {
  kOverlayNone = 0,
  kOverlayWindowHidden = 1,  // the player hid the message window
  kOverlayBacklogFull = 2,
  kOverlayBacklogScroll = 3,
  kOverlayConfig = 4,
  kOverlaySaveLoad = 5,
  kOverlayPanic = 7,
};

// What the script scene waits for before the interpreter runs again.
enum WaitKind : int32_t {
  kWaitNone = 0,
  kWaitPage = 1,   // click at the end of a text page
  kWaitClick = 2,  // click
  kWaitVoice = 3,
  kWaitSoundEffect = 4,
  kWaitVoiceAndEffect = 5,
  kWaitHeld = 6,  // ended by its owner only
  kWaitBackgroundMotion = 7,
};

inline constexpr int32_t kSystemMenuOpen = 3;

struct Modes {
  int32_t scene = kSceneStopped;
  int32_t overlay = kOverlayNone;
  int32_t previous_overlay = kOverlayNone;  // the overlay of the last frame step
  int32_t wait_kind = kWaitNone;
  int32_t busy = 0;  // 1 animation or movie, 2 transition a click may cut short
  int32_t confirmation_open = 0;
  int32_t system_menu_state = 0;  // 0 closed, 3 open, others opening or closing
  int32_t system_menu_off = 0;    // the script keeps the system menu off in this scene
  int32_t object_mode = 0;        // 2: a comic-symbol object takes left clicks
  int32_t title_mode = 0;         // 0 in the game, 1 at the title, others by the script
  int32_t side_menu = 0;          // the side menu replaces the window menu
  int32_t display_mode = 0;       // 0 windowed, 1 full screen, 2 maximised

  int32_t developer_pause = 0;
  int32_t sleep_countdown = 0;  // ms left of a script-ordered pause
  int32_t extra_steps = 0;      // further interpreter steps granted regardless of the budget
  int32_t yield_request = 0;    // ends the interpreter's stepping for this frame
  int32_t window_fade = 0;      // frames left of the message window's fade

  // Message display flags, read here and written by the message display.
  int32_t skip_mode = 0;
  int32_t skip_chosen = 0;   // the player's skip button, which a click while skipping clears
  int32_t control_skip = 0;  // skip held by a Control key
  int32_t auto_mode = 0;
  int32_t auto_countdown = 0;
  int32_t text_typing = 0;  // the page is still being typed out
  int32_t click_ack = 0;    // click-acknowledge state
};

}  // namespace zefr
