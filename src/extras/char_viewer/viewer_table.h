// Reading a character-viewer page: its layout keys (backgrounds, characters, rows, buttons,
// the dark layer, scroll and axis modes) and one block per character with its bodies and
// faces. Pure: lines in, the viewer's tables and problems out.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "state/char_viewer_state.h"

namespace zefr::viewer {

inline constexpr int kBackgroundLimit = 30;
inline constexpr int kCharacterLimit = 40;    // the table, "none" included in axis mode
inline constexpr int kBodyLimit = 30;         // bodies, and faces, of one character
inline constexpr int kConditionFlags = 1000;  // E0..E999

struct ViewerTable {
  ViewerLayout layout;
  std::vector<ViewerEntry> backgrounds;
  std::vector<ViewerCharacter> characters;
  std::array<ViewerChoice, 4> choices{};  // the axes' characters at opening
};

// The Shift-JIS names the viewer shows for "none" (axis mode) and for a locked character.
const std::string& none_name();
const std::string& locked_name();

// Page `number`'s block. `flag_set` tells whether an E flag is set (a character whose
// CONDITION flag is clear is locked). Values past the limits, flags out of range and more
// character blocks than characters are told in `problems` and left out.
ViewerTable read_viewer_table(int number, std::span<const std::string> block,
                              const std::function<bool(int)>& flag_set,
                              std::vector<std::string>& problems);

}  // namespace zefr::viewer
