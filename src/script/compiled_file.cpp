// Reading and writing whole compiled files.
#include "script/compiled_file.h"

#include <algorithm>

#include "script/compiled_bytes.h"

namespace zefr {

using namespace compiled_bytes;

namespace {

// Each text counts with its zero terminator: {"ab", ""} gives 3 + 1 = 4.
size_t section_bytes(const std::vector<std::string>& texts) {
  size_t total = 0;
  for (const std::string& t : texts) total += t.size() + 1;
  return total;
}

void put_texts(std::vector<uint8_t>& out, const std::vector<std::string>& texts) {
  for (const std::string& t : texts) {
    out.insert(out.end(), t.begin(), t.end());
    out.push_back(0);
  }
}

// Reads `count` zero-terminated texts from `file` starting at `at`; advances `at`.
bool read_texts(std::span<const uint8_t> file, size_t& at, size_t count,
                std::vector<std::string>& out, const char* what, std::string& error) {
  out.reserve(count);
  for (size_t k = 0; k < count; ++k) {
    auto rest = file.subspan(at);
    // `at` must not exceed the file size. read_compiled ensures this by checking the end of the
    // label section, and each step moves `at` at most to one past a zero that lies inside the
    // file.
    auto zero = std::find(rest.begin(), rest.end(), uint8_t(0));
    if (zero == rest.end()) {
      error = std::string(what) + " " + std::to_string(k) + " runs past the end of the file";
      return false;
    }
    // An empty text is valid: a zero right at `at` yields "" and moves on by one byte.
    out.emplace_back(rest.begin(), zero);
    at += out.back().size() + 1;
  }
  return true;
}

// A null `error` drops the message.
bool fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

}  // namespace

// Returns an empty string when the script can be written, otherwise the message of the first rule
// it breaks. The string limit matches the 16-bit count write_compiled stores. A zero byte inside a
// text would end that text early when read back, since read_texts stops at the first zero.
std::string check_compiled(const CompiledScript& s) {
  if (s.code.size() > kMaxCodeSize)
    return "code of " + std::to_string(s.code.size()) + " bytes exceeds " +
           std::to_string(kMaxCodeSize);
  if (s.label_positions.size() > kMaxLabels)
    return std::to_string(s.label_positions.size()) + " labels exceed " +
           std::to_string(kMaxLabels);
  if (s.label_positions.size() != s.label_names.size())
    return "label positions and label names differ in number";
  if (s.strings.size() > 0xFFFF) return "more than 65535 strings";
  // A position must name a byte of the code, so with empty code every label fails.
  for (uint16_t p : s.label_positions)
    if (p >= s.code.size()) return "label position " + std::to_string(p) + " outside the code";
  auto has_zero = [](const std::string& t) { return t.find('\0') != std::string::npos; };
  if (std::any_of(s.strings.begin(), s.strings.end(), has_zero) ||
      std::any_of(s.label_names.begin(), s.label_names.end(), has_zero))
    return "a string or label name contains a zero byte";
  return {};
}

// Does no checking of its own, and the counts are cast to 16-bit header fields, so the script must
// already pass check_compiled. The header's first field counts every byte after the header: code,
// 16-bit label positions, then the zero-terminated strings and label names, appended below in that
// order.
std::vector<uint8_t> write_compiled(const CompiledScript& s) {
  size_t data_size = s.code.size() + 2 * s.label_positions.size() + section_bytes(s.strings) +
                     section_bytes(s.label_names);
  std::vector<uint8_t> out;
  out.reserve(kCompiledHeaderSize + data_size);
  put_u32(out, uint32_t(data_size));
  put_u32(out, uint32_t(s.code.size()));
  put_u16(out, uint16_t(s.strings.size()));
  put_u16(out, uint16_t(s.label_positions.size()));
  put_u16(out, s.line_count);
  put_u16(out, 0);
  out.insert(out.end(), s.code.begin(), s.code.end());
  for (uint16_t p : s.label_positions) put_u16(out, p);
  put_texts(out, s.strings);
  put_texts(out, s.label_names);
  return out;
}

// Only the length is checked here; the counts come back unvalidated, and the zero word at offset
// 14 is not read.
std::optional<CompiledHeader> read_compiled_header(std::span<const uint8_t> file) {
  if (file.size() < kCompiledHeaderSize) return std::nullopt;
  CompiledHeader h;
  h.data_size = get_u32(file, 0);
  h.code_size = get_u32(file, 4);
  h.string_count = get_u16(file, 8);
  h.label_count = get_u16(file, 10);
  h.line_count = get_u16(file, 12);
  return h;
}

std::optional<CompiledScript> read_compiled(std::span<const uint8_t> file, std::string* error) {
  auto header = read_compiled_header(file);
  if (!header) {
    fail(error, "file of " + std::to_string(file.size()) + " bytes is shorter than the header");
    return std::nullopt;
  }
  if (header->code_size > kMaxCodeSize) {
    fail(error, "code size " + std::to_string(header->code_size) + " exceeds " +
                    std::to_string(kMaxCodeSize));
    return std::nullopt;
  }
  if (header->label_count > kMaxLabels) {
    fail(error, "label count " + std::to_string(header->label_count) + " exceeds " +
                    std::to_string(kMaxLabels));
    return std::nullopt;
  }
  // Both sizes are bounded above, so the sum cannot overflow.
  size_t labels_at = kCompiledHeaderSize + header->code_size;
  size_t strings_at = labels_at + 2 * size_t(header->label_count);
  // Only the code and label sections are bounds-checked here; the text sections are checked byte
  // by byte in read_texts.
  if (strings_at > file.size()) {
    fail(error, "code and label positions run past the end of the file");
    return std::nullopt;
  }

  CompiledScript s;
  s.line_count = header->line_count;
  s.code.assign(file.begin() + kCompiledHeaderSize, file.begin() + labels_at);
  s.label_positions.reserve(header->label_count);
  for (size_t k = 0; k < header->label_count; ++k) {
    uint16_t p = get_u16(file, labels_at + 2 * k);
    // Positions are checked against the code just read, the same rule check_compiled applies
    // before writing.
    if (p >= header->code_size) {
      fail(error,
           "label " + std::to_string(k) + " at " + std::to_string(p) + " lies outside the code");
      return std::nullopt;
    }
    s.label_positions.push_back(p);
  }
  size_t at = strings_at;
  std::string why;
  // Label names continue from where the strings end, sharing `at`, and `why` collects either
  // message so that fail is called once.
  if (!read_texts(file, at, header->string_count, s.strings, "string", why) ||
      !read_texts(file, at, header->label_count, s.label_names, "label name", why)) {
    fail(error, why);
    return std::nullopt;
  }
  return s;
}

}  // namespace zefr
