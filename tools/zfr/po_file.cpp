/*
 * Reads and writes gettext PO files. read_po splits the text into lines and feeds them to
 * PoReader, a state machine whose stage records which string a quoted continuation line extends.
 * An entry ends at a blank line, at a comment or new msgctxt or msgid after its msgstr, and at the
 * end of the input. Every byte read into a string keeps its line and column in `places`.
 * format_po_entry writes back only the comments, context, id and first translation, so plural
 * strings and obsolete marks are not written.
 */
#include "zfr/po_file.h"

#include <algorithm>
#include <cstdio>

namespace zfr {
namespace {

bool continuation_byte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool is_octal(char c) {
  return c >= '0' && c <= '7';
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Appends the quoted string that starts at `line[at]` (a '"') to `out`. False, with a reason,
// for a string that is not closed or an escape gettext does not know.
bool append_quoted(std::string_view line, size_t at, int line_number, PoString& out,
                   std::string& error) {
  // Columns count characters; `column_of` turns a byte offset of the line into one.
  auto column_of = [&](size_t offset) {
    // Counting only bytes that are not UTF-8 continuation bytes makes a multi-byte character
    // advance the column by one.
    return 1 + int(std::count_if(line.begin(), line.begin() + long(offset),
                                 [](char c) { return !continuation_byte(c); }));
  };
  auto add = [&](char c, size_t from) {
    out.text += c;
    // An escape records the column of its backslash, so a message can point at where the byte was
    // written.
    out.places.push_back({line_number, column_of(from)});
  };
  for (size_t k = at + 1; k < line.size(); ++k) {
    const char c = line[k];
    // The closing quote ends the string; only spaces and tabs may follow it.
    if (c == '"') {
      const std::string_view rest = line.substr(k + 1);
      if (rest.find_first_not_of(" \t") != std::string_view::npos) {
        error = "text after the closing quote";
        return false;
      }
      return true;
    }
    if (c != '\\') {
      add(c, k);
      continue;
    }
    const size_t from = k;
    // A backslash at the end of the line leaves the loop and is reported as an unclosed string.
    if (++k >= line.size()) break;
    // The two tables line up by position: the letter at index k stands for the byte at index k.
    static constexpr std::string_view kLetters = "ntrabfv\\\"'?";
    static constexpr std::string_view kBytes = "\n\t\r\a\b\f\v\\\"'?";
    if (const size_t letter = kLetters.find(line[k]); letter != std::string_view::npos) {
      add(kBytes[letter], from);
    } else if (is_octal(line[k])) {
      int value = 0;
      // Up to three octal digits are read, so "\101" gives 'A'; the loop stops past the last
      // digit, and `--k` lets the outer loop's `++k` land on the next character.
      for (int digits = 0; digits < 3 && k < line.size() && is_octal(line[k]); ++digits, ++k)
        value = value * 8 + (line[k] - '0');
      --k;
      add(char(value), from);
    } else if (line[k] == 'x' && k + 1 < line.size() && hex_value(line[k + 1]) >= 0) {
      unsigned value = 0;  // as in C, any number of digits; the byte keeps the last two
      while (k + 1 < line.size() && hex_value(line[k + 1]) >= 0)
        value = (value * 16 + unsigned(hex_value(line[++k]))) & 0xFF;
      add(char(value), from);
    } else {
      error = std::string("unknown escape \\") + line[k];
      return false;
    }
  }
  error = "the string is not closed";
  return false;
}

std::string_view trim(std::string_view s) {
  // A string of only blanks gives an empty view.
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> split(std::string_view s, std::string_view separators) {
  std::vector<std::string> items;
  for (size_t at = 0; at < s.size();) {
    // Each separator ends an item, and items that are empty after trimming are dropped: "a,, b"
    // gives "a" and "b".
    const size_t end = std::min(s.find_first_of(separators, at), s.size());
    if (std::string_view item = trim(s.substr(at, end - at)); !item.empty())
      items.emplace_back(item);
    at = end + 1;
  }
  return items;
}

// The reader's state: which string of the entry a quoted continuation line belongs to.
enum class Stage { kNone, kContext, kId, kPlural, kTranslation, kOtherTranslation };

class PoReader {
 public:
  bool line(std::string_view text, int number, std::string& error) {
    bool obsolete = false;
    // "#~|" lines are skipped. Other "#~" lines are read as normal lines with the marker removed,
    // and their entry is marked obsolete.
    if (text.starts_with("#~")) {
      if (text.starts_with("#~|")) return true;
      obsolete = true;
      text = trim(text.substr(2));
    }
    // A blank line closes the current entry, but a blank "#~" line does not.
    if (trim(text).empty()) return obsolete || finish(error);
    if (text[0] == '#') return comment(text, number, error);
    if (text[0] == '"') return continue_string(text, number, error);
    const size_t space = text.find_first_of(" \t");
    const std::string_view keyword = text.substr(0, space);
    if (space == std::string_view::npos || trim(text.substr(space)).empty() ||
        trim(text.substr(space))[0] != '"') {
      error = "expected a keyword and a quoted string";
      return false;
    }
    // The search starts at the first blank, so the quote found is the one opening the string.
    const size_t quote = text.find('"', space);
    return keyword_line(keyword, text, quote, number, obsolete, error);
  }

  bool finish(std::string& error) {
    // Comments with no keyword after them are dropped rather than made into an entry.
    if (stage_ == Stage::kNone) {
      if (!pending_comments_) return true;
      pending_comments_ = false;  // comments with no entry after them
      entry_ = {};
      return true;
    }
    // An entry that has begun but has no msgstr is refused, such as a msgid followed by a blank
    // line.
    if (stage_ != Stage::kTranslation && stage_ != Stage::kOtherTranslation) {
      error = "the entry has no msgstr";
      return false;
    }
    entries_.push_back(std::move(entry_));
    entry_ = {};
    stage_ = Stage::kNone;
    pending_comments_ = false;
    return true;
  }

  std::vector<PoEntry>& entries() { return entries_; }

 private:
  bool comment(std::string_view text, int number, std::string& error) {
    // A comment after msgstr starts the next entry; a comment between msgid and msgstr is refused.
    if (stage_ == Stage::kTranslation || stage_ == Stage::kOtherTranslation) {
      if (!finish(error)) return false;
    } else if (stage_ != Stage::kNone) {
      error = "a comment inside an entry";
      return false;
    }
    // An entry's line is that of its first comment.
    if (!pending_comments_) entry_.line = number;
    pending_comments_ = true;
    // Plain "# ..." translator comments are accepted but not kept; only "#.", "#:" and "#," bodies
    // are stored.
    const std::string_view body = text.size() > 2 ? trim(text.substr(2)) : std::string_view{};
    if (text.starts_with("#.")) entry_.extracted.emplace_back(body);
    if (text.starts_with("#:")) {
      for (std::string& item : split(body, " \t")) entry_.references.push_back(std::move(item));
    }
    if (text.starts_with("#,")) {
      for (std::string& item : split(body, ",")) entry_.flags.push_back(std::move(item));
    }
    return true;
  }

  bool keyword_line(std::string_view keyword, std::string_view text, size_t quote, int number,
                    bool obsolete, std::string& error) {
    const bool starts_entry = keyword == "msgctxt" || keyword == "msgid";
    // A new msgctxt or msgid after a msgstr closes the previous entry even without a blank line
    // between them.
    if (starts_entry && (stage_ == Stage::kTranslation || stage_ == Stage::kOtherTranslation)) {
      if (!finish(error)) return false;
    }
    if (stage_ == Stage::kNone && !pending_comments_) entry_.line = number;
    if (obsolete) entry_.obsolete = true;
    PoString* target = nullptr;
    // Each keyword is accepted only in the stage that may precede it. The first msgstr[...] is
    // taken as the translation whatever its index, and later plural forms go to plural_ and are
    // discarded.
    if (keyword == "msgctxt" && stage_ == Stage::kNone) {
      entry_.context.emplace();
      target = &*entry_.context;
      stage_ = Stage::kContext;
    } else if (keyword == "msgid" && (stage_ == Stage::kNone || stage_ == Stage::kContext)) {
      target = &entry_.id;
      stage_ = Stage::kId;
    } else if (keyword == "msgid_plural" && stage_ == Stage::kId) {
      entry_.plural = true;
      stage_ = Stage::kPlural;
      target = &plural_;
    } else if (keyword == "msgstr" && stage_ == Stage::kId) {
      target = &entry_.translation;
      stage_ = Stage::kTranslation;
    } else if (keyword.starts_with("msgstr[") && stage_ == Stage::kPlural) {
      target = &entry_.translation;
      stage_ = Stage::kTranslation;
    } else if (keyword.starts_with("msgstr[") && stage_ == Stage::kTranslation && entry_.plural) {
      target = &plural_;  // further plural forms are read and set aside
      stage_ = Stage::kOtherTranslation;
    } else {
      error = "unexpected " + std::string(keyword);
      return false;
    }
    *target = {};
    // Quoted lines that follow are appended to this string by continue_string.
    current_ = target;
    return append_quoted(text, quote, number, *target, error);
  }

  bool continue_string(std::string_view text, int number, std::string& error) {
    if (stage_ == Stage::kNone || !current_) {
      error = "a string outside an entry";
      return false;
    }
    return append_quoted(text, 0, number, *current_, error);
  }

  std::vector<PoEntry> entries_;
  PoEntry entry_;
  PoString plural_;
  PoString* current_ = nullptr;
  Stage stage_ = Stage::kNone;
  bool pending_comments_ = false;
};

}  // namespace

bool PoEntry::fuzzy() const {
  // The flags were trimmed by split, so "#, fuzzy, c-format" matches.
  return std::find(flags.begin(), flags.end(), "fuzzy") != flags.end();
}

std::optional<std::vector<PoEntry>> read_po(std::string_view text, std::string& error) {
  // A UTF-8 byte order mark at the start is skipped.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  PoReader reader;
  int number = 1;
  // Line numbers start at 1. After the loop `number` is one past the last line, so an error found
  // by the final finish names that line: "msgid \"a\"\n" fails with "2: the entry has no msgstr".
  for (size_t start = 0; start < text.size(); ++number) {
    size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    // Lines ending in CRLF are read the same as LF.
    if (line.ends_with('\r')) line.remove_suffix(1);
    std::string reason;
    if (!reader.line(line, number, reason)) {
      error = std::to_string(number) + ": " + reason;
      return std::nullopt;
    }
    start = end + 1;
  }
  std::string reason;
  if (!reader.finish(reason)) {
    error = std::to_string(number) + ": " + reason;
    return std::nullopt;
  }
  return std::move(reader.entries());
}

std::string po_quote(std::string_view utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    static constexpr std::string_view kBytes = "\n\t\r\a\b\f\v\\\"";
    static constexpr std::string_view kLetters = "ntrabfv\\\"";
    // Known control bytes get letter escapes and other controls or DEL get three octal digits,
    // 0x01 giving "\001"; bytes from 0x80 up pass through, so UTF-8 stays readable.
    if (const size_t k = kBytes.find(c); k != std::string_view::npos && c != '\0') {
      out += '\\';
      out += kLetters[k];
    } else if (byte < 0x20 || byte == 0x7F) {
      char octal[8];
      std::snprintf(octal, sizeof octal, "\\%03o", byte);
      out += octal;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

namespace {

// A keyword and its string; a string with line breaks inside goes on one line per break, as
// gettext's own tools write it.
std::string keyword_string(std::string_view keyword, std::string_view text) {
  std::string out(keyword);
  // A string with no line break, or only one at its end, stays on one line; "a\nb" instead becomes
  // msgid "" followed by the lines "a\n" and "b".
  const size_t inner = text.find('\n');
  if (inner == std::string_view::npos || inner + 1 == text.size())
    return out + " " + po_quote(text) + "\n";
  out += " \"\"\n";
  for (size_t at = 0; at < text.size();) {
    // Each piece ends just past its '\n'; taking the minimum with size - 1 makes the last piece
    // reach the end of text when no break follows it.
    const size_t end = std::min(text.find('\n', at), text.size() - 1) + 1;
    out += po_quote(text.substr(at, end - at)) + "\n";
    at = end;
  }
  return out;
}

}  // namespace

std::string format_po_entry(const PoEntry& entry) {
  std::string out;
  // Comments come before the keywords, and the blank line after each entry lets read_po close it
  // on reading.
  for (const std::string& c : entry.extracted) out += "#. " + c + "\n";
  for (const std::string& r : entry.references) out += "#: " + r + "\n";
  if (!entry.flags.empty()) {
    out += "#,";
    for (size_t k = 0; k < entry.flags.size(); ++k) out += (k ? ", " : " ") + entry.flags[k];
    out += "\n";
  }
  if (entry.context) out += keyword_string("msgctxt", entry.context->text);
  out += keyword_string("msgid", entry.id.text);
  out += keyword_string("msgstr", entry.translation.text);
  return out + "\n";
}

}  // namespace zfr
