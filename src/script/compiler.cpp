// The compiler's driver: source lines, macros, automatic waits, fix-ups and the line kinds.
#include "script/compiler.h"

#include "script/compiler_state.h"
#include "script/sjis.h"

namespace zefr {

using namespace compiler_detail;

namespace {

// Headers that switch the rest of a file into a definition section.
enum class Section {
  // Lines compile as scenario records until a section header appears. After that every later line
  // is a definition line, since nothing switches back to kNone.
  kNone,
  kPictureRules,
  kMapRules,
  kRules,
  kRulesAsWritten,
  kGallery,
  kDictionary
};

struct SectionHeader {
  std::string_view header;
  Section section;
  bool stored;  // the header line itself goes into the string table
};

// Headers match only as whole lines, so "#RULE_SPR" never catches "#RULE_SPR2". The two unstored
// headers switch the section without entering the string table.
constexpr SectionHeader kSectionHeaders[] = {
    {"#RULE_SPR2", Section::kPictureRules, true},   {"#RULE_BG2", Section::kPictureRules, true},
    {"#RULE_SPR", Section::kPictureRules, false},   {"#RULE_BG", Section::kPictureRules, false},
    {"#RULE_MAP_OLD", Section::kMapRules, true},    {"#RULE_ETC", Section::kRules, true},
    {"#RULE_ETC2", Section::kRulesAsWritten, true}, {"#RULE_VIEWER", Section::kGallery, true},
    {"#RULE_DIC", Section::kDictionary, true},
};

const SectionHeader* section_header(std::string_view line) {
  for (const SectionHeader& h : kSectionHeaders)
    if (line == h.header) return &h;
  return nullptr;
}

// Full-width "＄０" to "＄３" as a speaker number.
std::optional<uint8_t> speaker_number(std::string_view rest) {
  // The plain ASCII form "$0" to "$3" is accepted as well. In the full-width form the digit's
  // second byte, 0x4F to 0x52, gives 0 to 3.
  if (rest.size() == 2 && rest[0] == '$' && rest[1] >= '0' && rest[1] <= '3')
    return uint8_t(rest[1] - '0');
  if (rest.size() == 4 && rest.starts_with(kDollar) && uint8_t(rest[2]) == 0x82 &&
      uint8_t(rest[3]) >= 0x4F && uint8_t(rest[3]) <= 0x52)
    return uint8_t(uint8_t(rest[3]) - 0x4F);
  return std::nullopt;
}

class LineCompiler {
 public:
  LineCompiler(ScriptBuilder& b, const std::vector<ScenarioCompiler::Macro>& globals)
      : b_(b), globals_(globals) {}

  void compile_definition_line(Section section, std::string_view line);
  void compile_scenario_line(size_t index);

 private:
  void apply_macros(std::string& line) const;
  // Returns true when the line counts as empty (it keeps a pending automatic wait).
  bool compile_body(std::string& line);
  void compile_text(std::string& line);
  void compile_speaker(std::string_view rest);
  void compile_label(std::string_view name);
  void compile_block_open(std::string_view line);
  void compile_block_close(std::string_view line);
  void compile_item(std::string_view rest);

  ScriptBuilder& b_;
  const std::vector<ScenarioCompiler::Macro>& globals_;
};

void LineCompiler::compile_definition_line(Section section, std::string_view line) {
  // An empty line is kept as an empty string only in a dictionary, where it still takes an index.
  // A `;` line, or a line that comments leave empty, is dropped.
  if (line.empty()) {
    if (section == Section::kDictionary) b_.append_string("");
    return;
  }
  if (line[0] == ';') return;
  std::string text = section == Section::kRulesAsWritten ? std::string(line) : sjis::to_upper(line);
  text = without_tabs(text);
  cut_comments(text, 0);
  if (!text.empty()) b_.append_string(text);
}

void LineCompiler::apply_macros(std::string& line) const {
  // Each macro replaces only its first occurrence, globals before locals and each list in order,
  // so a later macro also sees text that an earlier replacement put in.
  auto apply = [&line](const std::vector<ScenarioCompiler::Macro>& macros) {
    for (const ScenarioCompiler::Macro& m : macros) {
      size_t at = line.find(m.name);
      if (at != std::string::npos) line.replace(at, m.name.size(), m.replacement);
    }
  };
  apply(globals_);
  apply(b_.local_macros);
}

void LineCompiler::compile_scenario_line(size_t index) {
  std::string line = b_.lines[index];
  apply_macros(line);

  // A text line sets auto_wait to 1. Its wait record (a click wait in mode 0, a no-op otherwise)
  // is emitted here under the next line's index, ahead of that line's own record, and the state
  // moves to 2.
  if (b_.auto_wait == 1) {
    b_.begin_record(index);
    b_.put8(b_.options.text_wait_mode == 0 ? 4 : 0);
    b_.end_record();
    b_.auto_wait = 2;
  }

  // Item and block-end positions reserved for this line are patched only after the pending wait
  // record, so they point at this line's own record.
  auto [from, to] = b_.fixups.equal_range(index);
  for (auto it = from; it != to; ++it) b_.put_at16(it->second, b_.code.size());
  b_.fixups.erase(from, to);

  // Leading blanks are removed before leading tabs, one pass each: " \t x" becomes "x", but "\t x"
  // keeps its blank.
  size_t lead = line.find_first_not_of(' ');
  line.erase(0, lead == std::string::npos ? line.size() : lead);
  lead = line.find_first_not_of('\t');
  line.erase(0, lead == std::string::npos ? line.size() : lead);
  if (line.starts_with("//")) line.clear();

  // Read before clearing: only compile_text sets the flag again, and in mode 2 an empty line needs
  // to know about the line before it.
  bool was_text = b_.previous_line_was_text;
  b_.previous_line_was_text = false;
  b_.begin_record(index);
  bool empty;
  if (line.empty()) {
    b_.put8(b_.options.text_wait_mode == 2 && was_text ? 4 : 3);
    empty = true;
  } else {
    empty = compile_body(line);
  }
  b_.end_record();
  // Empty lines keep state 2, so a SELECT after text and blank lines can still turn the text's
  // wait into a no-op. Any other line ends it.
  if (b_.auto_wait == 2 && !empty) b_.auto_wait = 0;
}

bool LineCompiler::compile_body(std::string& line) {
  cut_comments(line, 1);
  if (line.starts_with(kBullet)) line.replace(0, kBullet.size(), "<");
  if (line.empty()) {
    b_.put8(3);
    return true;
  }
  // Mode 1 turns "【A】hello" into ">A": the bracket becomes `>` and the line ends at the closing
  // bracket, searched character by character. Mode 2 only prefixes `>`.
  if (b_.options.speaker_bracket_mode != 0 && line.starts_with(kOpenBracket)) {
    if (b_.options.speaker_bracket_mode == 1) {
      line.replace(0, kOpenBracket.size(), ">");
      for (size_t at = 1; at < line.size(); at = sjis::next_char(line, at)) {
        if (std::string_view(line).substr(at).starts_with(kCloseBracket)) {
          line.resize(at);
          break;
        }
      }
    } else {
      line.insert(0, ">");
    }
  }

  std::string_view rest = std::string_view(line).substr(1);
  switch (line[0]) {
    case '!':
      b_.put8(6);
      put_expression(b_, rest);
      break;
    case '#':
      b_.put8(2);
      b_.put_string(line);
      // Besides being stored as a comment, a `#` line can define a local macro that applies to
      // every later line of this script.
      if (auto macro = parse_macro_line(line)) b_.local_macros.push_back(std::move(*macro));
      break;
    case '*':
    case '@':
      compile_command_line(b_, line);
      break;
    case '/':
    case ';':
      b_.put8(2);
      b_.put16(kNoString);
      break;
    case ':':
      compile_label(rest);
      break;
    case '<':
      compile_item(rest);
      break;
    case '=':
      b_.put8(5);
      break;
    case '>':
      compile_speaker(rest);
      break;
    case '\\':
      b_.put8(4);
      break;
    case '{':
      compile_block_open(line);
      break;
    case '}':
      compile_block_close(line);
      break;
    default:
      compile_text(line);
      break;
  }
  return false;
}

void LineCompiler::compile_text(std::string& line) {
  b_.previous_line_was_text = true;
  b_.auto_wait = 1;
  // The yen ending is tested on the line as written, before a trailing backslash is removed.
  // Either ending drops the wait the next line would get.
  bool yen = line.ends_with(kYen);
  if (sjis::ends_with_backslash(line)) {
    line.pop_back();
    b_.auto_wait = 0;
  }
  if (yen) {
    line.resize(line.size() - kYen.size());
    b_.auto_wait = 0;
  }
  b_.put8(1);
  b_.put_string(line);
}

void LineCompiler::compile_speaker(std::string_view rest) {
  if (auto n = speaker_number(rest)) {
    b_.put8(12);
    b_.put8(*n);
  } else {
    b_.put8(13);
    b_.put_string(rest);
  }
}

void LineCompiler::compile_label(std::string_view name) {
  // Names compare ignoring case. A duplicate is reported and reuses the first index. A 257th label
  // is reported but kept, and check_limits rejects the script later.
  size_t index = 0;
  while (index < b_.label_names.size() && !sjis::equals_ignoring_case(b_.label_names[index], name))
    ++index;
  if (index < b_.label_names.size()) {
    b_.error("重複定義", name);
  } else {
    if (b_.label_names.size() > 255) b_.error("ラベル数が256超", name);
    b_.label_names.emplace_back(name);
    b_.label_positions.push_back(uint16_t(b_.code.size() + 2));  // the next record
  }
  b_.put8(7);
  b_.put8(int32_t(index));
}

void LineCompiler::compile_block_open(std::string_view line) {
  // Past the nesting limit, or on a stray `}`, the line compiles as a one-byte no-op and no block
  // state changes.
  if (b_.depth >= kMaxDepth) {
    b_.error("ブロックネストが10段を超えた。", line);
    b_.put8(0);
    return;
  }
  // The kind was set on this depth's slot by the command line before the brace. Start is taken
  // right after the end-position placeholder.
  Block& block = b_.blocks[size_t(b_.depth)];
  b_.put8(8);
  b_.put8(block.kind);
  b_.put16(0);  // end position, filled in by the matching `}`
  block.start = b_.position();
  ++b_.depth;
}

void LineCompiler::compile_block_close(std::string_view line) {
  if (b_.depth <= 0) {
    b_.error("ブロック { } がおかしい。", line);
    b_.put8(0);
    return;
  }
  --b_.depth;
  const Block& block = b_.blocks[size_t(b_.depth)];
  b_.put8(9);
  b_.put8(block.kind);
  b_.put16(block.kind == kLoopBlock ? block.loop_start : block.start);
  // The opening record's placeholder sits 2 bytes before start. It gets the position after this
  // closing body, which is where the next record begins.
  b_.put_at16(size_t(block.start) - 2, b_.code.size());
}

void LineCompiler::compile_item(std::string_view rest) {
  b_.put8(10);
  // "(F1=1)Yes" gives text "Yes" and condition "F1=1". With no `)`, everything after `(` is the
  // condition and the text is empty.
  if (!rest.starts_with('(')) {
    b_.put_string(rest);
    put_always_true(b_);
    return;
  }
  size_t close = rest.find(')');
  std::string_view condition =
      rest.substr(1, close == std::string_view::npos ? rest.npos : close - 1);
  std::string_view text =
      close == std::string_view::npos ? std::string_view() : rest.substr(close + 1);
  b_.put_string(text);
  put_expression(b_, condition);
}

bool is_rule_file(const std::vector<std::string>& lines) {
  // Any first line beginning "#RULE", even an unknown header, makes a rule file, which gets no
  // appended `@end`.
  return !lines.empty() && lines[0].starts_with("#RULE");
}

std::string check_limits(const ScriptBuilder& b) {
  if (!b.rejection.empty()) return b.rejection;
  if (b.label_names.size() > kMaxLabels)
    return std::to_string(b.label_names.size()) + " labels; a script holds at most 256";
  if (b.code.size() > kMaxCodeSize) return "more than 60000 bytes of code, the most a script holds";
  if (b.strings.size() > 65535)
    return std::to_string(b.strings.size()) + " strings; a script holds at most 65535";
  return {};
}

}  // namespace

// "a\r\nb\rc\n" gives a, b and c. "\n\n" gives two empty lines, and an empty source gives none.
std::vector<std::string> split_source_lines(std::string_view source) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < source.size()) {
    size_t end = source.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(source.substr(start));
      break;
    }
    lines.emplace_back(source.substr(start, end - start));
    start =
        end + (source[end] == '\r' && end + 1 < source.size() && source[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

std::optional<ScenarioCompiler::Macro> parse_macro_line(std::string_view line) {
  if (!line.starts_with('#')) return std::nullopt;
  std::string text(line);
  // Only the first blank becomes a tab, and the split is at the first tab. "#HERO Taro" gives
  // "#HERO" and "Taro", while "#A\tB C" gives replacement "B\tC".
  size_t blank = text.find(' ');
  if (blank != std::string::npos) text[blank] = '\t';
  size_t tab = text.find('\t');
  if (tab == std::string::npos) return std::nullopt;
  return ScenarioCompiler::Macro{text.substr(0, tab), text.substr(tab + 1)};
}

void ScenarioCompiler::load_define_file(std::string_view source) {
  std::vector<std::string> lines = split_source_lines(source);
  for (size_t i = 1; i < lines.size(); ++i)
    if (auto macro = parse_macro_line(lines[i])) global_macros_.push_back(std::move(*macro));
}

CompileOutcome ScenarioCompiler::compile(std::string_view name, std::string_view source) {
  ScriptBuilder b(options_, diagnostics_, name);
  b.lines = split_source_lines(source);
  // Counted before `@end` is appended, so the stored line count matches the source file.
  size_t source_line_count = b.lines.size();
  if (!is_rule_file(b.lines)) b.lines.emplace_back("@end");

  LineCompiler lines(b, global_macros_);
  Section section = Section::kNone;
  for (size_t i = 0; i < b.lines.size(); ++i) {
    // Code past the limit can never be loaded; stop rather than compile the rest.
    if (b.code.size() > kMaxCodeSize) break;
    b.line_index = i;
    const SectionHeader* header = section_header(b.lines[i]);
    // A header line, even one in the middle of a file, switches the section. A stored header is
    // then compiled as a definition line itself.
    if (header) section = header->section;
    if (section == Section::kNone)
      lines.compile_scenario_line(i);
    else if (!header || header->stored)
      lines.compile_definition_line(section, b.lines[i]);
  }
  if (b.depth != 0 && b.code.size() <= kMaxCodeSize)
    b.error("ブロック { } がおかしい。", b.lines.empty() ? "" : b.lines.back());
  b.code.push_back(0);

  CompileOutcome outcome;
  outcome.errors = b.errors;
  outcome.rejection = check_limits(b);
  if (!outcome.rejection.empty()) return outcome;
  CompiledScript script;
  script.line_count = uint16_t(source_line_count);
  script.code = std::move(b.code);
  script.label_positions = std::move(b.label_positions);
  script.strings = std::move(b.strings);
  script.label_names = std::move(b.label_names);
  // Anything else the format cannot carry (a zero byte inside a text) rejects the script too.
  outcome.rejection = check_compiled(script);
  if (outcome.rejection.empty()) outcome.script = std::move(script);
  return outcome;
}

}  // namespace zefr
