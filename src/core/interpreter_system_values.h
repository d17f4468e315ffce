// The system values (S bank numbers) the interpreter and the frame step read and write.
#pragma once

namespace zefr::sysval {

constexpr int kRestriction = 0;
constexpr int kPlayState = 1;  // 0 not in a game, 1 playing, 2 replaying a scene
constexpr int kSleepAlways = 3;
constexpr int kSkipActive = 8;
constexpr int kOneCommandPerFrame = 10;
constexpr int kTransitionKind = 11;
constexpr int kBusyRule = 12;
constexpr int kWindowVisible = 14;
constexpr int kColourFilter = 15;
constexpr int kTransitionCut = 19;
constexpr int kForcedAuto = 20;
constexpr int kColourFilter2 = 26;
constexpr int kUnskippableAnimation = 28;
constexpr int kTextColour = 30;
constexpr int kReadTextColour = 31;
constexpr int kBackgroundZoom = 152;
constexpr int kCallLevel = 800;
constexpr int kBlockDepth = 801;
constexpr int kPositionCopy = 802;
constexpr int kLineRead = 809;
constexpr int kSubScript = 852;

}  // namespace zefr::sysval

namespace zefr::setting {

constexpr int kReadTextColouring = 54;  // G54
constexpr int kFullScreenBacklog = 56;  // the wheel opens the full-screen backlog
constexpr int kFastEffects = 62;
constexpr int kVoiceContinues = 63;  // a click does not stop the voice
constexpr int kSkipRule = 65;        // G65: 0, 1 resume at read text, 2 skip unread text too

}  // namespace zefr::setting
