// The system values: entries of the S variable bank (S0..S999) in which the engine keeps its
// per-game settings and the interpreter's run state, so that scripts can read and change them
// and saved games carry them. The numbers index Vars::s. Below them, the player settings of
// the G bank that the engine reads by number (they index Vars::g).
#pragma once

namespace zefr {

enum SystemValue : int {
  // 0 none; 1 saving not offered; 2 saving and loading not offered; 3 neither, nor the
  // configuration screen.
  kSvSaveRestriction = 0,
  kSvPlayState = 1,  // 0 not in a game, 1 playing, 2 replaying a scene
  // 1: pauses run even while skipping, and a click cannot cut a transition short.
  kSvEffectsHold = 3,
  kSvNamesDiffer = 6,  // the hero names differ from the game's defaults
  kSvClearedAtNewGame = 7,
  kSvSkipActive = 8,
  kSvOneCommandPerFrame = 10,  // non-zero: every command ends the frame's stepping
  kSvTransitionKind = 11,
  kSvBusyRule = 12,       // which busy values hold the script: 0 any, 1 only 1 and 2, else none
  kSvWindowVisible = 14,  // the message window is shown
  kSvColourFilter = 15,
  kSvRefreshRate = 16,           // the display's refresh rate as reported, unclamped
  kSvTransitionCut = 19,         // 1 when a click cut the last transition short
  kSvForcedAuto = 20,            // forced auto-advance countdown
  kSvChoiceFlash = 22,           // flash after a choice: 1..4 its style, else none
  kSvColourFilter2 = 26,         // the second colour filter
  kSvUnskippableAnimation = 28,  // 1: a click does not stop an animation or a movie
  kSvTextColours = 30,           // 30..37: the eight text colours, 0xAARRGGBB; 30 normal text
  kSvReadTextColour = 31,        // the colour of text read before
  kSvChoiceColour = 32,          // choice texts, and hovered ones in 33
  kSvChoiceHoverColour = 33,
  kSvBacklogColour = 34,     // texts of the backlog screen
  kSvRewindColour = 35,      // old pages shown in the message window
  kSvAppendPresent = 40,     // 40 + i: append volume i (1..9) is present; 40 itself stays 0
  kSvSpriteY = 55,           // 55..69: sprite Y offsets, by sprite count
  kSvSpriteX = 70,           // 70..84: sprite X positions, by sprite count
  kSvSpriteSlotValues = 95,  // 95..109: three values per sprite slot, five slots each
  kSvBackgroundZoom = 152,   // background zoom steps left
  kSvSpriteOpacity = 170,    // 170..174: default opacity of sprite slots 0..4
  kSvWindowGeometry = 184,   // 184..195: message-window geometry copied at new game
  kSvWindowX = 184,          // the message window's place on the screen
  kSvWindowY = 185,
  kSvTextAreaWidth = 188,
  kSvLineLength = 190,  // characters per text line
  kSvLineCount = 191,
  kSvColumnPitch = 192,
  kSvLinePitch = 193,
  kSvCallLevel = 800,        // the call stack's level, 0..10
  kSvBlockDepth = 801,       // open blocks, 0..9
  kSvPositionCopy = 802,     // the position of the record being run; a save resumes there
  kSvLineRead = 809,         // 1 when the current text line was read before
  kSvSubScript = 852,        // non-zero while a CALL2 sub-script runs in slot 1
};

inline constexpr int kTextColourCount = 8;
inline constexpr int kAppendPresentCount = 10;  // 40..49
inline constexpr int kSpriteLineUpCount = 15;   // 1 + 2 + 3 + 4 + 5 positions
inline constexpr int kSpriteSlots = 5;
inline constexpr int kWindowGeometryCount = 12;

// Player settings (G bank) the interpreter, the frame step and the input routing read.
enum PlayerSetting : int {
  kGsReadTextColouring = 54,   // read text in its own colour
  kGsSkipSurvivesChoice = 55,  // skipping goes on after a choice
  kGsFullScreenBacklog = 56,   // the wheel opens the full-screen backlog
  kGsPointerToChoice = 60,     // the pointer jumps onto the first choice or panel button
  kGsFastEffects = 62,         // effects and pauses are cut while skipping
  kGsVoiceContinues = 63,      // a click does not stop the voice
  kGsSkipRule = 65,            // 0 stop at unread text, 1 resume at read text, 2 skip unread too
  kGsRightClick = 66,          // what a right click opens: 0 the pop-up menu, else a quick action
};

}  // namespace zefr
