// gettext PO files in UTF-8: the translators' exchange format. Writes what msgfmt, msgmerge,
// Poedit and Weblate read; reads back what they write (multi-line strings, C escapes,
// comments of every kind, flags, obsolete entries).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zfr {

// A string of an entry and where each of its bytes came from in the file (1-based line and
// column, counted in characters), so a message can point at a character of a translation.
struct PoString {
  std::string text;  // UTF-8, escapes resolved
  struct Place {
    int line = 0;
    int column = 0;
  };
  std::vector<Place> places;  // one per byte of `text`
};

struct PoEntry {
  int line = 0;                         // where the entry's first line is
  std::vector<std::string> extracted;   // "#." comments, without the mark
  std::vector<std::string> references;  // "#:" items, one per file:line
  std::vector<std::string> flags;       // "#," items
  std::optional<PoString> context;      // msgctxt
  PoString id;                          // msgid
  PoString translation;                 // msgstr
  bool plural = false;                  // msgid_plural present
  bool obsolete = false;                // a "#~" entry

  bool fuzzy() const;
  bool header() const { return id.text.empty() && !context; }
};

// Parses a PO file. Nothing, with "LINE: reason", when the text is not a PO file.
std::optional<std::vector<PoEntry>> read_po(std::string_view text, std::string& error);

// A PO string literal: the text in double quotes with \\, \", \n, \t and other control
// characters escaped.
std::string po_quote(std::string_view utf8);

// An entry in PO form (comments, msgctxt, msgid, msgstr), ending with a blank line.
std::string format_po_entry(const PoEntry& entry);

}  // namespace zfr
