/*
 * Converts the game parameter file into annotated text and back again. dump_config copies the head
 * of the file into a zeroed buffer. It writes a length line, then one line per known field with
 * its meaning aligned as a comment, then any bytes beyond the head as a hex tail. build_config
 * drops a UTF-8 BOM and feeds each line to ConfigBuilder, which parses fields into its own head
 * buffer and records the line that set each one. finish then checks that head, tail and length
 * agree, and lays them out with zero padding, reporting errors against the line responsible.
 */
#include "zfr/config_text.h"

#include <algorithm>
#include <array>
#include <optional>

#include "state/game_params_layout.h"
#include "zfr/config_value.h"

namespace zfr {
namespace {

using zefr::kGameParamsReadSize;
using zefr::ParamField;

constexpr std::string_view kLengthName = "length";
constexpr std::string_view kTailName = "tail";
// The column where "# meaning" starts. A body this wide or wider gets a single space instead.
constexpr size_t kCommentColumn = 52;

constexpr std::string_view kHeader =
    "# _CONFIG.ZFR, the game parameter file, as text; `zfr config build` makes it back.\n"
    "# One field a line: [OFFSET] NAME = VALUE. Fields left out are zero, the offset may be\n"
    "# left out, texts are UTF-8 in double quotes with \\\", \\\\ and \\xNN escapes, raw bytes\n"
    "# are hex, and `length` is the file's size in bytes (4096 when left out).\n";

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Columns a line takes on screen: one per ASCII character and half-width katakana (U+FF61 to
// U+FF9F, UTF-8 EF BD A1 to EF BE 9F), two for any other character (full-width Japanese).
size_t display_width(std::string_view text) {
  size_t width = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    auto b = uint8_t(text[i]);
    if ((b & 0xC0) == 0x80) continue;  // continuation byte
    bool half_width_kana = b == 0xEF && i + 2 < text.size() &&
                           ((uint8_t(text[i + 1]) == 0xBD && uint8_t(text[i + 2]) >= 0xA1) ||
                            (uint8_t(text[i + 1]) == 0xBE && uint8_t(text[i + 2]) <= 0x9F));
    width += b < 0x80 || half_width_kana ? 1 : 2;
  }
  return width;
}

// For example, a body 20 columns wide gets 32 spaces, so its comment starts at column 52. An empty
// meaning adds no padding and no '#'.
void append_line(std::string& out, std::string body, std::string_view meaning) {
  out += body;
  if (!meaning.empty()) {
    size_t width = display_width(body);
    out.append(width < kCommentColumn ? kCommentColumn - width : 1, ' ');
    out += "# ";
    out += meaning;
  }
  out += '\n';
}

// Right-aligns the offset to four characters: 7 gives "   7" and 4096 gives "4096". Longer numbers
// are left unpadded.
std::string padded_offset(size_t offset) {
  std::string text = std::to_string(offset);
  return std::string(text.size() < 4 ? 4 - text.size() : 0, ' ') + text;
}

// The line without its comment; a '#' inside a quoted text is part of the text.
std::string_view strip_comment(std::string_view line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted && c == '\\')
      ++i;
    else if (c == '"')
      quoted = !quoted;
    else if (c == '#' && !quoted)
      return line.substr(0, i);
  }
  return line;
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
bool is_name_char(char c) {
  return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

struct Statement {
  std::optional<uint64_t> offset;
  std::string_view name;
  std::string_view value;
};

// Splits "[OFFSET] NAME = VALUE"; false when the line has another shape.
bool split_statement(std::string_view line, Statement& st) {
  size_t i = 0;
  if (is_digit(line[0])) {
    uint64_t offset = 0;
    for (; i < line.size() && is_digit(line[i]); ++i) {
      if (i >= 9) return false;
      offset = offset * 10 + uint64_t(line[i] - '0');
    }
    if (i == line.size() || (line[i] != ' ' && line[i] != '\t')) return false;
    st.offset = offset;
    line = trim(line.substr(i));
    i = 0;
  }
  while (i < line.size() && is_name_char(line[i])) ++i;
  st.name = line.substr(0, i);
  line = trim(line.substr(i));
  if (st.name.empty() || line.empty() || line[0] != '=') return false;
  st.value = trim(line.substr(1));
  return true;
}

// Collects the statements of a text, then lays the bytes out once the length is known.
class ConfigBuilder {
 public:
  // line_ is set first, so any failure below reports this line. length and tail are handled apart
  // and refuse an offset. Any other name must be a known field, and a given offset must match that
  // field's offset. The value is parsed straight into head_ at the field's offset.
  bool add_line(int line_number, std::string_view line) {
    line_ = line_number;
    line = trim(strip_comment(line));
    if (line.empty()) return true;
    Statement st;
    if (!split_statement(line, st)) return fail("expected [OFFSET] NAME = VALUE");
    if (st.name == kLengthName || st.name == kTailName) {
      if (st.offset) return fail(std::string(st.name) + " takes no offset");
      return st.name == kLengthName ? set_length(st.value) : set_tail(st.value);
    }
    const ParamField* field = zefr::find_game_param_field(st.name);
    if (!field) return fail("unknown field '" + std::string(st.name) + "'");
    if (st.offset && *st.offset != field->offset)
      return fail(field->name + " is at offset " + std::to_string(field->offset) + ", not " +
                  std::to_string(*st.offset));
    // The field's index comes from pointer subtraction. This relies on find_game_param_field
    // returning a pointer into the array that game_param_fields returns.
    size_t index = size_t(field - zefr::game_param_fields().data());
    if (!claim(set_on_[index], field->name)) return false;
    std::span<uint8_t> out(head_.data() + field->offset, field->size);
    std::string error = zfr::parse_field(*field, st.value, out);
    return error.empty() || fail(field->name + ": " + error);
  }

  // The length defaults to kConfigDefaultLength. The tail must fit in the bytes past the head.
  // With a 4096-byte head, length 4100 leaves 4 bytes, and a length of the head size or less
  // leaves 0 for any tail.
  bool finish(std::vector<uint8_t>& out) {
    uint64_t length = length_.value_or(kConfigDefaultLength);
    if (!tail_.empty() && tail_.size() > length - std::min(length, kGameParamsReadSize)) {
      line_ = tail_line_;
      return fail("tail holds " + std::to_string(tail_.size()) + " bytes but the length leaves " +
                  std::to_string(length - std::min(length, kGameParamsReadSize)));
    }
    const auto& fields = zefr::game_param_fields();
    for (size_t i = 0; i < fields.size(); ++i) {
      const ParamField& f = fields[i];
      // A set field that runs past a short length fails only if it holds a nonzero byte beyond the
      // end; trailing zeros are simply cut. For example, with length 100, a 4-byte field at offset
      // 98 fails unless its bytes at 100 and 101 are zero.
      if (!set_on_[i] || f.offset + f.size <= length) continue;
      auto begin = head_.begin() + std::max<int64_t>(int64_t(length), f.offset);
      if (std::any_of(begin, head_.begin() + f.offset + f.size, [](uint8_t b) { return b; })) {
        // The error is reported against the line that set the field, not the last line read.
        line_ = set_on_[i];
        return fail(f.name + " lies past the end of a file of " + std::to_string(length) +
                    " bytes");
      }
    }
    // The head is cut to the length, the tail follows it, and zeros fill up to the length. For
    // example, with a 4096-byte head, length 5000 and a 10-byte tail gives 4096 + 10 + 894 zero
    // bytes.
    out.assign(head_.begin(), head_.begin() + std::min(length, kGameParamsReadSize));
    out.insert(out.end(), tail_.begin(), tail_.end());
    out.resize(length, 0);
    return true;
  }

  const ConfigError& error() const { return error_; }

 private:
  // Records the current line with the message and returns false, so callers can return its result
  // directly.
  bool fail(std::string message) {
    error_ = {line_, std::move(message)};
    return false;
  }

  // Line numbers start at 1, so 0 marks a name that has not been set yet. The first setting's line
  // is kept for the duplicate message.
  bool claim(int& first_line, std::string_view name) {
    if (first_line)
      return fail(std::string(name) + " is set twice (first on line " + std::to_string(first_line) +
                  ")");
    first_line = line_;
    return true;
  }

  // At most 12 digits are accepted, so the running value cannot overflow uint64_t before it is
  // compared with kConfigMaxLength.
  bool set_length(std::string_view value) {
    if (!claim(length_line_, kLengthName)) return false;
    uint64_t length = 0;
    bool digits =
        !value.empty() && value.size() <= 12 && std::all_of(value.begin(), value.end(), is_digit);
    if (digits)
      for (char c : value) length = length * 10 + uint64_t(c - '0');
    if (!digits || length > kConfigMaxLength)
      return fail("length must be a number of bytes from 0 to " + std::to_string(kConfigMaxLength));
    length_ = length;
    return true;
  }

  // The buffer is sized to half the hex text's length before parse_hex fills it. On an error it is
  // cleared, so finish sees no tail.
  bool set_tail(std::string_view value) {
    if (!claim(tail_line_, kTailName)) return false;
    tail_.assign(value.size() / 2, 0);
    std::string error = zfr::parse_hex(value, tail_);
    if (error.empty()) return true;
    tail_.clear();
    return fail("tail: " + error);
  }

  int line_ = 0;
  ConfigError error_;
  // Starts zeroed, so any field the text leaves out builds as zero bytes.
  std::array<uint8_t, kGameParamsReadSize> head_{};
  std::vector<int> set_on_ = std::vector<int>(zefr::game_param_fields().size(), 0);
  std::optional<uint64_t> length_;
  int length_line_ = 0;
  std::vector<uint8_t> tail_;
  int tail_line_ = 0;
};

}  // namespace

// A file shorter than the head reads as if zero-padded, and every field is printed whatever the
// size. The length line records the real size, so rebuilding the text restores it.
std::string dump_config(std::span<const uint8_t> file) {
  std::array<uint8_t, kGameParamsReadSize> head{};
  std::copy_n(file.begin(), std::min(file.size(), head.size()), head.begin());

  std::string out(kHeader);
  append_line(out, "length = " + std::to_string(file.size()), "bytes in the file");
  for (const ParamField& f : zefr::game_param_fields()) {
    std::span<const uint8_t> bytes(head.data() + f.offset, f.size);
    append_line(out, padded_offset(f.offset) + " " + f.name + " = " + format_field(f, bytes),
                f.meaning);
  }
  // A tail line appears only when the file is longer than the head. An exact head-sized file has
  // none.
  if (file.size() > kGameParamsReadSize)
    append_line(out, "tail = " + format_hex(file.subspan(kGameParamsReadSize)),
                "bytes past the first 4096, not read");
  return out;
}

// Lines are split at '\n', and a trailing '\r' is removed by trim. On failure `out` is empty and
// `error` holds the line and message.
bool build_config(std::string_view text, std::vector<uint8_t>& out, ConfigError& error) {
  out.clear();
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());

  ConfigBuilder builder;
  int line_number = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Text ending in '\n' becomes empty here, so the loop stops without counting an extra empty
    // line. A last line with no '\n' is still processed.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!builder.add_line(++line_number, line)) {
      error = builder.error();
      return false;
    }
  }
  if (builder.finish(out)) return true;
  error = builder.error();
  out.clear();
  return false;
}

}  // namespace zfr
