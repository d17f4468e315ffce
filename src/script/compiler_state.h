// The compiler's per-script state and the record writer shared by its parts (private).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "script/compiler.h"

namespace zefr::compiler_detail {

inline constexpr int kMaxDepth = 9;  // blocks open at once

// Block kinds carried by brace records.
inline constexpr uint8_t kChoiceBlock = 0;     // SELECT, CLICKMAP, SWITCH, CJMP
inline constexpr uint8_t kConditionBlock = 1;  // IF, ELSE
inline constexpr uint8_t kLoopBlock = 2;       // LOOP

struct Block {
  uint8_t kind = 0;
  uint16_t start = 0;       // position after the `{` record
  uint16_t loop_start = 0;  // position of the LOOP record
};

// Shift-JIS forms of the full-width characters the compiler looks for.
inline constexpr std::string_view kBullet = "\x81\x9C";        // "●"
inline constexpr std::string_view kOpenBracket = "\x81\x79";   // "【"
inline constexpr std::string_view kCloseBracket = "\x81\x7A";  // "】"
inline constexpr std::string_view kYen = "\x81\x8F";           // "￥"
inline constexpr std::string_view kDollar = "\x81\x90";        // "＄"

class ScriptBuilder {
 public:
  ScriptBuilder(const CompileOptions& options, Diagnostics& diagnostics, std::string_view name)
      : options(options), diagnostics_(diagnostics), name_(name) {}

  const CompileOptions& options;

  std::vector<std::string> lines;  // the source, with the appended `@end`
  std::vector<uint8_t> code;
  std::vector<std::string> strings;
  std::vector<std::string> label_names;
  std::vector<uint16_t> label_positions;
  std::vector<ScenarioCompiler::Macro> local_macros;

  int depth = 0;
  std::array<Block, kMaxDepth + 1> blocks{};
  // Pending fix-ups: source line -> 16-bit slots in the code that receive the position of
  // that line's record once it is written.
  std::multimap<size_t, size_t> fixups;

  bool previous_line_was_text = false;
  int auto_wait = 0;  // 0 none, 1 a wait record is due, 2 written for the current line
  size_t line_index = 0;
  int errors = 0;
  std::string rejection;  // set when the script cannot be represented

  // Reports `message` followed by `sjis_text` (converted to UTF-8) for the current line.
  void error(std::string_view message, std::string_view sjis_text = {});

  // Records: begin writes the line index and reserves the length byte; end fills it in.
  void begin_record(size_t line);
  void end_record();
  // Forgets the record begun last (a command line rejected for a missing name); the matching
  // end_record then writes nothing.
  void drop_record();
  size_t record_start() const { return record_start_; }
  // The opcode byte of the record closed before the current one, if any.
  std::optional<size_t> previous_body() const { return previous_body_; }

  void put8(int32_t value) { code.push_back(uint8_t(value)); }
  void put16(int32_t value);
  void put32(int32_t value);
  void put_at16(size_t at, size_t value);
  // Current write position as a code position (low 16 bits; oversized code is rejected).
  uint16_t position() const { return uint16_t(code.size()); }

  // s(x): the index of an equal string (letter case ignored), appended when new; 0xFFFF for
  // the empty text.
  void put_string(std::string_view text);
  uint16_t string_index(std::string_view text);
  // Appends without looking up (definition lines, unrecognised commands).
  uint16_t append_string(std::string_view text);

 private:
  Diagnostics& diagnostics_;
  std::string name_;
  std::unordered_map<std::string, uint16_t> string_lookup_;  // upper-cased text -> index
  size_t record_start_ = 0;
  size_t body_start_ = 0;
  bool dropped_ = false;
  std::optional<size_t> previous_body_;
};

// Text helpers over Shift-JIS bytes.
std::string without_tabs(std::string_view text);
std::string without_blanks_and_tabs(std::string_view text);
// Cuts a `;;` comment found at or after `from`, and a `//` comment found at or after `from`
// unless the text holds `://` anywhere.
void cut_comments(std::string& text, size_t from);

// Command lines (`@` or `*` first), block commands included.
void compile_command_line(ScriptBuilder& b, std::string_view line);

// Expression tokens of `text`, compile errors reported for the current line.
void put_expression(ScriptBuilder& b, std::string_view text);
// The tokens of V0 = V0, the condition that is always true.
void put_always_true(ScriptBuilder& b);

}  // namespace zefr::compiler_detail
