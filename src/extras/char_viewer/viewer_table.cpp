/*
 * Turns a viewer page's lines into a ViewerTable and a list of problems. Lines outside braces are
 * layout keys, routed by their first field through Reader::key_line. Each "{ ... }" block belongs
 * to the next character in table order and goes to Reader::character_line. Reader carries the page
 * number, the flag query and the problem list to every helper, and its block counter advances when
 * a block is closed. Order matters: CHARA must come before the blocks it numbers, and AXIS_BTN
 * must come before CHARA for the axis "none" entry to be appended. Problems are collected as text,
 * and reading never stops early.
 */
#include "extras/char_viewer/viewer_table.h"

#include <algorithm>

#include "platform/text_codec.h"
#include "script/fields.h"

namespace zefr::viewer {
namespace {

// Blank lines and lines starting with '#' are skipped before any key is read.
bool passed_over(std::string_view line) {
  return line.empty() || line.front() == '#';
}

// Slots 0..N-1 take fields 1..N, because field 0 is the key. A slot is always overwritten with
// whatever field_number gives, even for a field the line lacks.
template <size_t N>
void numbers(std::string_view line, std::array<int32_t, N>& out) {
  for (size_t k = 0; k < N; ++k) out[k] = field_number(line, int(k) + 1);
}

// Each message names its page, so page 3 gives "VIEWER: VIEW_3 " followed by the text.
std::string problem(int number, const std::string& what) {
  return "VIEWER: VIEW_" + std::to_string(number) + " " + what;
}

// Name and value pairs from field 1 on, up to `limit`; an empty name ends the list.
void read_pairs(int number, std::string_view line, size_t limit, std::vector<ViewerEntry>& out,
                std::vector<std::string>& problems) {
  // Names sit at odd fields and values at the next even field: name 1/value 2, name 3/value 4, and
  // so on. Pairs are appended to `out`, so the limit counts earlier lines too. Several GRA lines
  // add up toward kBackgroundLimit. A further name once the limit is reached records one problem
  // naming the key (field 0) and drops the rest of the line, keeping what was already read.
  for (int k = 1;; k += 2) {
    const std::string_view name = field(line, k);
    if (name.empty()) return;
    if (out.size() >= limit) {
      problems.push_back(problem(
          number, std::string(field(line, 0)) + " は " + std::to_string(limit) + " 個まで"));
      return;
    }
    out.push_back({std::string(name), std::string(field(line, k + 1))});
  }
}

// flag_set and problems are references to the caller's arguments, so a Reader must not outlive
// read_viewer_table. The table is built in place and moved out at the end.
struct Reader {
  int number;
  const std::function<bool(int)>& flag_set;
  std::vector<std::string>& problems;
  ViewerTable table;
  size_t block = 0;  // the character the next block belongs to

  // Keys not listed here are ignored without a problem. AXIS_BTN both fills the buttons and
  // switches axis mode on, which changes how a later CHARA is read.
  void key_line(std::string_view key, std::string_view line) {
    ViewerLayout& l = table.layout;
    if (key == "GRA") {
      read_pairs(number, line, kBackgroundLimit, table.backgrounds, problems);
    } else if (key == "AXIS_BTN") {
      l.axis_mode = true;
      numbers(line, l.axis_buttons);
    } else if (key == "CHARA") {
      characters(line);
    } else if (key == "CHR_PANEL") {
      numbers(line, l.panel);
    } else if (key == "CHR_TXT_OFS") {
      l.text_offset = field_number(line, 1);
    } else if (key == "CHR_DARK") {
      // Each of fields 1 to 4 is clamped to 0..255, so 300 becomes 255 and -5 becomes 0. Fields 3,
      // 2, 1 fill the first three Pixel members in that order, and field 4 fills the last.
      auto byte = [&](int k) { return uint8_t(std::clamp(field_number(line, k), 0, 255)); };
      l.dark = Pixel{byte(3), byte(2), byte(1), byte(4)};
    } else if (key == "SCROLL") {
      // Any nonzero value turns scroll mode on.
      l.scroll_mode = field_number(line, 1) != 0;
    } else if (key == "CHR_FIX") {
      numbers(line, l.fixed);
    } else if (key == "TEXTWIN") {
      numbers(line, l.text_window);
    } else if (key == "HELP") {
      numbers(line, l.help);
    } else if (key == "SEL_X") {
      numbers(line, l.sel_x);
    } else if (key == "SEL_Y") {
      numbers(line, l.sel_y);
    }
  }

  // The character table; axis mode appends "none", on which the side axes start.
  void characters(std::string_view line) {
    // Axis mode keeps one slot for "none": at most 39 named characters are read, then "none" is
    // appended last. For example, 5 names give 6 characters with "none" at index 5. choices[1] and
    // choices[3] then both get 5, and the other choices are reset to their defaults.
    const bool axis = table.layout.axis_mode;
    std::vector<ViewerEntry> entries;
    read_pairs(number, line, size_t(kCharacterLimit - (axis ? 1 : 0)), entries, problems);
    if (axis) entries.push_back({none_name(), none_name()});
    // A second CHARA replaces the table instead of adding to it. The block counter is not reset,
    // so blocks already closed still count against the new characters.
    table.characters.clear();
    for (ViewerEntry& entry : entries) table.characters.push_back({std::move(entry), {}, {}});
    table.choices = {};
    if (axis) table.choices[1].character = table.choices[3].character = int(entries.size()) - 1;
  }

  void character_line(std::string_view key, std::string_view line) {
    // Blocks past the last character are dropped here; read_viewer_table reports this only once.
    if (block >= table.characters.size()) return;
    ViewerCharacter& c = table.characters[block];
    if (key == "BODY") {
      // BODY and FACE append under the same kBodyLimit, so several lines of one kind add up.
      read_pairs(number, line, kBodyLimit, c.bodies, problems);
    } else if (key == "FACE") {
      read_pairs(number, line, kBodyLimit, c.faces, problems);
    } else if (key == "CONDITION") {
      // A flag outside 0..999 is reported and also locks the character, because `known` is false
      // and the early return is skipped. A set flag leaves the character as it is. A clear flag
      // renames it and empties its bodies and faces. BODY or FACE lines placed after CONDITION in
      // the same block still add to the locked character.
      const int flag = field_number(line, 1);
      const bool known = flag >= 0 && flag < kConditionFlags;
      if (!known)
        problems.push_back(problem(number, "CONDITION " + std::to_string(flag) + " は範囲外"));
      if (known && flag_set(flag)) return;
      c.entry = {locked_name(), locked_name()};
      c.bodies.clear();
      c.faces.clear();
    }
  }
};

}  // namespace

// Converted once on the first call and kept in a function-local static, so the returned reference
// stays valid for the rest of the run.
const std::string& none_name() {
  static const std::string name = text::utf8_to_sjis_lossy("なし");
  return name;
}

const std::string& locked_name() {
  static const std::string name = text::utf8_to_sjis_lossy("？？？");
  return name;
}

ViewerTable read_viewer_table(int number, std::span<const std::string> block,
                              const std::function<bool(int)>& flag_set,
                              std::vector<std::string>& problems) {
  // The table starts default-constructed and the block counter starts at 0, the first character.
  Reader r{number, flag_set, problems, {}};
  bool inside = false, told = false;
  for (const std::string& line : block) {
    if (passed_over(line)) continue;
    // A "}" advances the counter only when a block is open, so a stray "}" skips no character. A
    // second "{" while already inside continues the same block. With 2 characters and three
    // blocks, the third "{" finds block 2 >= 2 and is reported once, because `told` stops repeats.
    if (line == "{" || line == "}") {
      if (line == "}" && inside) ++r.block;
      inside = line == "{";
      if (inside && r.block >= r.table.characters.size() && !told) {
        problems.push_back(problem(number, "キャラクターより多いブロックは使われない"));
        told = true;
      }
      continue;
    }
    // Field 0 is the key in both modes, and the whole line is passed so the helpers can read
    // fields 1 and on.
    const std::string_view key = field(line, 0);
    if (inside)
      r.character_line(key, line);
    else
      r.key_line(key, line);
  }
  return std::move(r.table);
}

}  // namespace zefr::viewer
