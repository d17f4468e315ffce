// Command lines: the four block commands with their item fix-ups, and every keyword of the
// command table with its operands.
#include <cctype>

#include "script/command_table.h"
#include "script/compiler_state.h"
#include "script/fields.h"
#include "script/sjis.h"

namespace zefr::compiler_detail {
namespace {

// --- block commands --------------------------------------------------------------------------

enum class BlockOperand { kPreselection, kMapName, kNone, kSelector };

struct BlockCommand {
  std::string_view word;  // right after the line's first character
  uint8_t opcode;
  size_t operand_at;  // the operand is the text after this many characters of the line
  BlockOperand operand;
};

constexpr BlockCommand kBlockCommands[] = {
    {"SELECT", 33, 8, BlockOperand::kPreselection},
    {"CLICKMAP", 34, 10, BlockOperand::kMapName},
    {"SWITCH", 42, 0, BlockOperand::kNone},
    {"CJMP", 52, 6, BlockOperand::kSelector},
};

const BlockCommand* find_block_command(std::string_view upper_line) {
  for (const BlockCommand& c : kBlockCommands)
    if (upper_line.substr(1).starts_with(c.word)) return &c;
  return nullptr;
}

// Scans the lines after the command for its items and its closing `}`: reserves one position
// per item of the block's own depth and one for the end, each filled in when that line is
// compiled.
void reserve_item_positions(ScriptBuilder& b) {
  size_t count_at = b.code.size();
  b.put8(0);
  const int own_depth = b.depth + 1;
  int scan_depth = b.depth;
  int items = 0;
  size_t end_line = b.lines.size();  // never reached when the block does not close
  for (size_t j = b.line_index + 1; j < b.lines.size(); ++j) {
    std::string text = without_tabs(b.lines[j]);
    if (text.empty()) continue;
    char first = text.starts_with(kBullet) ? '<' : text[0];
    if (first == '<' && scan_depth == own_depth) {
      b.fixups.emplace(j, b.code.size());
      b.put16(0);
      ++items;
    } else if (first == '{') {
      ++scan_depth;
    } else if (first == '}') {
      --scan_depth;
    }
    if (scan_depth < own_depth) {
      end_line = j;
      break;
    }
  }
  if (items > kMaxChoiceItems && b.rejection.empty())
    b.rejection = "line " + std::to_string(b.line_index + 1) + ": a choice block with " +
                  std::to_string(items) + " items; at most 30 can be offered";
  b.code[count_at] = uint8_t(items);
  b.fixups.emplace(end_line, b.code.size());
  b.put16(0);
}

void compile_block_command(ScriptBuilder& b, std::string_view upper_line, const BlockCommand& c) {
  std::string_view operand =
      upper_line.size() > c.operand_at ? upper_line.substr(c.operand_at) : std::string_view();
  b.put8(c.opcode);
  switch (c.operand) {
    case BlockOperand::kPreselection:
      b.put16(operand_reference(operand));
      // A text page stays on screen while the choices are offered.
      if (b.auto_wait == 2 && b.previous_body()) b.code[*b.previous_body()] = 0;
      break;
    case BlockOperand::kMapName:
      b.put_string(operand);
      break;
    case BlockOperand::kNone:
      break;
    case BlockOperand::kSelector:
      b.put16(operand_reference(operand.empty() ? "S6" : operand));
      break;
  }
  b.blocks[size_t(b.depth)].kind = kChoiceBlock;
  reserve_item_positions(b);
}

// --- table commands --------------------------------------------------------------------------

bool starts_with_digit(std::string_view text) {
  return !text.empty() && std::isdigit(static_cast<unsigned char>(text[0]));
}

uint8_t time_code_or(std::string_view text, int fallback) {
  return time_code(text.empty() ? fallback : parse_number(text));
}

// A whole decimal integer (optional sign, digits only), or nothing.
std::optional<int32_t> whole_integer(std::string_view text) {
  size_t at = text.starts_with('-') || text.starts_with('+') ? 1 : 0;
  if (at == text.size() || text.size() - at > 9) return std::nullopt;
  for (size_t k = at; k < text.size(); ++k)
    if (!std::isdigit(static_cast<unsigned char>(text[k]))) return std::nullopt;
  return parse_number(text.substr(text[0] == '+' ? 1 : 0));
}

uint8_t bank_byte(std::string_view text) {
  switch (text.empty() ? '\0' : text[0]) {
    case 'F':
      return 1;
    case 'V':
      return 2;
    case 'S':
      return 3;
    default:
      return 0;  // E and anything else
  }
}

class OperandWriter {
 public:
  OperandWriter(ScriptBuilder& b, std::string_view params, std::string_view written_params,
                std::string_view written_rest)
      : b_(b), p_(params), written_(written_params), rest_(written_rest) {}

  void write(const OperandSpec& layout);
  // Where the `@command` an IF carries starts in the written rest (npos: none); it is compiled
  // into the second record already begun.
  size_t embedded_command() const { return embedded_; }

 private:
  std::string_view f(int n) const { return field(p_, n); }
  int32_t number(std::string_view text, bool word = false);
  void sprite_lineup();
  void lineup_params();
  void bring();
  void object_fields();
  void flag_list();
  void sync_event();
  void condition();

  ScriptBuilder& b_;
  std::string_view p_;        // blank-free, upper-cased parameter text
  std::string_view written_;  // blank-free, as written
  std::string_view rest_;     // as written, blanks included
  size_t embedded_ = std::string_view::npos;
};

// A number operand. The bytes written stay what they always were; a number beyond 32 bits,
// or beyond the signed 16 bits of a word operand, is reported, never wrapped in silence.
int32_t OperandWriter::number(std::string_view text, bool word) {
  bool wrapped = false;
  const int32_t value = parse_number(text, &wrapped);
  if (wrapped || (word && (value < INT16_MIN || value > INT16_MAX)))
    b_.error("数値範囲外 ", text);
  return value;
}

void OperandWriter::write(const OperandSpec& layout) {
  const int n = layout.field;
  switch (layout.kind) {
    case Operand::kNone:
      break;
    case Operand::kStr:
      b_.put_string(f(n));
      break;
    case Operand::kStrAll:
      b_.put_string(p_);
      break;
    case Operand::kStrAllAsWritten:
      b_.put_string(written_);
      break;
    case Operand::kByte:
      b_.put8(number(f(n)));
      break;
    case Operand::kByteAll:
      b_.put8(number(p_));
      break;
    case Operand::kWord:
      for (int k = 0; k < std::max<int>(layout.param, 1); ++k) b_.put16(number(f(n + k), true));
      break;
    case Operand::kDword:
      b_.put32(number(f(n)));
      break;
    case Operand::kTime:
      b_.put8(time_code_or(f(n), layout.param));
      break;
    case Operand::kRef:
      b_.put16(operand_reference(f(n)));
      break;
    case Operand::kFixed:
      b_.put8(layout.param);
      break;
    case Operand::kByteOr255IfEmpty:
      b_.put8(f(n).empty() ? 255 : parse_number(f(n)));
      break;
    case Operand::kByteOr255IfNegative: {
      int32_t value = parse_number(f(n));
      b_.put8(value < 0 ? 255 : value);
      break;
    }
    case Operand::kFaceTransition:
      b_.put8(starts_with_digit(f(n)) ? parse_number(f(n)) : 1);
      break;
    case Operand::kScrollSpeed: {
      std::optional<int32_t> speed = f(n).empty() ? 1 : whole_integer(f(n));
      if (!speed) b_.error("パラメータ不正");
      b_.put8(speed.value_or(1));
      break;
    }
    case Operand::kRollSpeed: {
      auto speed = uint8_t(parse_number(f(n)));
      b_.put8(speed == 0 ? 40 : speed);
      break;
    }
    case Operand::kCondition:
      condition();
      break;
    case Operand::kLoopCondition:
      if (p_.empty())
        put_always_true(b_);
      else
        put_expression(b_, p_);
      break;
    case Operand::kUntilKind:
      b_.put8(p_ == "CV" ? 1 : p_ == "SE" ? 2 : p_ == "BGZ" ? 3 : 0);
      break;
    case Operand::kWatch:
      if (f(0) == "ON") {
        b_.put8(255);
      } else if (f(0) == "OFF") {
        b_.put8(254);
      } else {
        b_.put8(parse_number(f(0)));
        b_.put16(operand_reference(f(1)));
      }
      break;
    case Operand::kSpriteLineup:
      sprite_lineup();
      break;
    case Operand::kLineupParams:
      lineup_params();
      break;
    case Operand::kBring:
      bring();
      break;
    case Operand::kObjectFields:
      object_fields();
      break;
    case Operand::kFlagRange:
      b_.put8(bank_byte(f(0)));
      for (int k = 1; k <= 3; ++k) b_.put16(parse_number(f(k)));
      break;
    case Operand::kFlagList:
      flag_list();
      break;
    case Operand::kSyncEvent:
      sync_event();
      break;
    case Operand::kAnimBackground: {
      std::string_view name = f(0);
      bool bang = name.starts_with('!');
      b_.put_string(bang ? name.substr(1) : name);
      b_.put8(time_code_or(f(1), 1));
      b_.put8(bang ? 0 : 1);
      break;
    }
  }
}

// Names and one transition number; "-" keeps a place, an empty name clears it. The line-up
// has five places, so a sixth name is dropped.
void OperandWriter::sprite_lineup() {
  constexpr int kItems = 6, kPlaces = 5;
  std::vector<std::string_view> names;
  std::string_view transition;
  for (int k = 0; k < kItems; ++k) {
    std::string_view item = list_field(p_, k);
    if (item == kEndOfList) break;
    if (starts_with_digit(item))
      transition = item;
    else if (names.size() < kPlaces)
      names.push_back(item);
  }
  b_.put8(time_code_or(transition, 1));
  b_.put8(int32_t(names.size()));
  for (std::string_view name : names) b_.put_string(name);
}

void OperandWriter::lineup_params() {
  std::string_view first = list_field(p_, 0);
  struct Kind {
    std::string_view letter;
    uint8_t kind;
  };
  constexpr Kind kKinds[] = {{"X", 0}, {"Y", 1}, {"A", 2}, {"R", 3}};
  uint8_t kind = 0;
  int from = 0;
  for (const Kind& k : kKinds) {
    if (first == k.letter) {
      kind = k.kind;
      from = 1;
    }
  }
  b_.put8(kind);
  if (kind == 3) return;
  std::vector<int32_t> values;
  for (int k = 0; k < 5; ++k) {
    std::string_view item = list_field(p_, from + k);
    if (item == kEndOfList) break;
    values.push_back(item.empty() ? 0x7FFF : parse_number(item));
  }
  b_.put8(int32_t(values.size()));
  for (int32_t v : values) b_.put16(v);
}

void OperandWriter::bring() {
  uint8_t speed = 1;
  std::vector<int32_t> levels;
  for (int k = 0; k < 4 && !f(k).empty(); ++k) {
    if (f(k) == "FAST")
      speed = 0;
    else if (f(k) == "SLOW")
      speed = 2;
    else
      levels.push_back(parse_number(f(k)));
  }
  b_.put8(speed);
  b_.put8(int32_t(levels.size()));
  for (int32_t level : levels) b_.put8(level);
}

void OperandWriter::object_fields() {
  int count = 3;
  while (count < 6 && !f(count).empty()) ++count;
  b_.put8(count);
  for (int k = 0; k < count; ++k) b_.put16(operand_reference(f(k)));
}

void OperandWriter::flag_list() {
  b_.put8(bank_byte(f(0)));
  int count = 0;
  while (!f(2 + count).empty()) ++count;
  b_.put8(count);
  b_.put16(parse_number(f(1)));
  for (int k = 0; k < count; ++k) b_.put16(parse_number(f(2 + k)));
}

void OperandWriter::sync_event() {
  struct Kind {
    char letter;
    uint8_t kind;
    bool name, a, b;  // s(f2), w(f3), w(f4)
  };
  constexpr Kind kKinds[] = {{'T', 1, true, true, true},   {'B', 2, true, true, false},
                             {'S', 3, true, false, false}, {'M', 4, true, true, false},
                             {'F', 5, true, false, false}, {'W', 6, false, false, false}};
  int32_t time = parse_number(f(0));
  b_.put16(time);
  const Kind* kind = nullptr;
  if (!f(1).empty() && time != 0)
    for (const Kind& k : kKinds)
      if (f(1)[0] == k.letter) kind = &k;
  b_.put8(kind ? kind->kind : 0);
  if (!kind) return;
  if (kind->name) b_.put_string(f(2));
  if (kind->a) b_.put16(parse_number(f(3)));
  if (kind->b) b_.put16(parse_number(f(4)));
}

// IF: the condition, then a second record with the same line index for an embedded `@command`
// (as written) or `!statement`.
void OperandWriter::condition() {
  put_expression(b_, p_);
  size_t at = sjis::find_char(rest_, '@');
  size_t bang = sjis::find_char(p_, '!');
  if (at == std::string_view::npos && bang == std::string_view::npos) return;
  b_.end_record();
  b_.begin_record(b_.line_index);
  if (at != std::string_view::npos) {
    embedded_ = at;
  } else {
    b_.put8(6);
    put_expression(b_, p_.substr(bang + 1));
  }
}

void note_block_kind(ScriptBuilder& b, uint8_t opcode) {
  Block& block = b.blocks[size_t(b.depth)];
  if (opcode == 29 || opcode == 30) block.kind = kConditionBlock;
  if (opcode == 41) {
    block.kind = kLoopBlock;
    block.loop_start = uint16_t(b.record_start());
  }
}

// The parameter text of a command: the rest of the line, or for an IF only up to the `@` of
// the command it carries (its condition ends there), so a chain of IFs stays linear.
std::string_view parameter_span(std::string_view rest, const CommandInfo& row) {
  if (row.operands[0].kind != Operand::kCondition) return rest;
  return rest.substr(0, sjis::find_char(rest, '@'));
}

// One command through the command table; `line` starts with its `@` or `*`. An IF that
// carries an `@command` continues with that command in its second record.
void compile_command(ScriptBuilder& b, std::string_view line) {
  std::string text = without_tabs(line.substr(1));
  cut_comments(text, 0);
  std::string upper = sjis::to_upper(text);
  size_t start = 0;  // of the current command's keyword in text
  while (true) {
    const CommandInfo* row = find_command(std::string_view(upper).substr(start));
    if (!row) {
      std::string written = start == 0 ? std::string(line) : "@" + text.substr(start);
      b.error("Syntax: ", written);
      b.put8(14);
      b.put16(b.append_string(written));
      return;
    }
    size_t rest_at = start + row->keyword.size();
    std::string_view rest = std::string_view(text).substr(rest_at);
    std::string params =
        without_blanks_and_tabs(parameter_span(std::string_view(upper).substr(rest_at), *row));
    std::string written = without_blanks_and_tabs(parameter_span(rest, *row));
    if (row->name_required && field(params, 0).empty()) {
      b.error("パラメータ不正");
      b.drop_record();
      return;
    }
    note_block_kind(b, row->opcode);
    b.put8(row->opcode);
    OperandWriter writer(b, params, written, rest);
    for (const OperandSpec& layout : row->operands) writer.write(layout);
    if (writer.embedded_command() == std::string_view::npos) return;
    start = rest_at + writer.embedded_command() + 1;
  }
}

}  // namespace

void compile_command_line(ScriptBuilder& b, std::string_view line) {
  std::string upper = sjis::to_upper(line);
  if (const BlockCommand* c = find_block_command(upper))
    compile_block_command(b, upper, *c);
  else
    compile_command(b, line);
}

}  // namespace zefr::compiler_detail
