// The system values: entries of the S variable bank (S0..S999) in which the engine keeps its
// per-game settings, so that scripts can read and change them. The numbers index Vars::s.
#pragma once

namespace zefr {

enum SystemValue : int {
  // 0 none; 1 saving not offered; 2 saving and loading not offered; 3 neither, nor the
  // configuration screen.
  kSvSaveRestriction = 0,
  kSvPlayState = 1,    // 0 not in a game, 1 playing, 2 replaying a scene
  kSvNamesDiffer = 6,  // the hero names differ from the game's defaults
  kSvClearedAtNewGame = 7,
  kSvSkipActive = 8,
  kSvWindowVisible = 14,  // the message window is shown
  kSvColourFilter = 15,
  kSvRefreshRate = 16,       // the display's refresh rate as reported, unclamped
  kSvForcedAuto = 20,        // forced auto-advance countdown
  kSvTextColours = 30,       // 30..37: the eight text colours, 0xAARRGGBB
  kSvAppendPresent = 40,     // 40 + i: append volume i (1..9) is present; 40 itself stays 0
  kSvSpriteY = 55,           // 55..69: sprite Y offsets, by sprite count
  kSvSpriteX = 70,           // 70..84: sprite X positions, by sprite count
  kSvSpriteSlotValues = 95,  // 95..109: three values per sprite slot, five slots each
  kSvSpriteOpacity = 170,    // 170..174: default opacity of sprite slots 0..4
  kSvWindowGeometry = 184,   // 184..195: message-window geometry copied at new game
};

inline constexpr int kTextColourCount = 8;
inline constexpr int kAppendPresentCount = 10;  // 40..49
inline constexpr int kSpriteLineUpCount = 15;   // 1 + 2 + 3 + 4 + 5 positions
inline constexpr int kSpriteSlots = 5;
inline constexpr int kWindowGeometryCount = 12;

}  // namespace zefr
