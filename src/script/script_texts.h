// The texts a player reads in a compiled script: message lines, speaker names and the items
// of choice menus, with the record that carries each. Translation tools read them out and put
// new texts back without moving a byte of code.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "script/compiled_file.h"

namespace zefr {

enum class TextKind : uint8_t {
  kLine,     // a message line
  kSpeaker,  // a speaker line's name
  kChoice,   // an item of a SELECT menu
};

struct ScriptText {
  TextKind kind = TextKind::kLine;
  uint32_t record = 0;       // code position of the record that carries the text
  uint16_t source_line = 0;  // 0-based source line index of that record
  std::string text;          // Shift-JIS, as stored
  // Lines: the speaker named on the same page before the line ("$0".."$3" for the player's
  // names), empty for narration.
  std::string speaker;
};

// Every readable text, in code order. Items of CLICKMAP, SWITCH and CJMP blocks are not read
// by the player (they name areas or stand for branches) and are left out, as are empty texts
// and damaged records whose length byte leaves their string operand outside them.
std::vector<ScriptText> script_texts(const CompiledScript& script);

// Gives the records at the positions in `texts` their new Shift-JIS text. Each new text is
// added to the string table (once; a string already there is reused) and the record's 16-bit
// string operand points at it, so the code keeps its size and every position, label and jump
// stays right; the old strings stay for whatever else refers to them. False, with a reason,
// for a position that is not a text record of script_texts or an empty or unstorable text.
bool replace_texts(CompiledScript& script, const std::map<uint32_t, std::string>& texts,
                   std::string& error);

}  // namespace zefr
