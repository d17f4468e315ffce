// A game's texts as a translation catalogue: one PO entry per text and context, listing the
// records that carry it ("#. record NAME:POSITION") and their source lines ("#: NAME.S:LINE");
// and a translated catalogue read back into new texts per script.
//
// Contexts (msgctxt): the speaker's name for a message line on a page that names one (none
// for narration), "name" for a speaker's name, "choice" for a menu item. The same text in the
// same context is one entry, as gettext requires, and takes one translation.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "zfr/script_set.h"

namespace zfr {

// The whole PO file; `project` goes into the header.
std::string export_catalog(const ScriptSet& set, const std::string& project);

// Per script (index into set.files): record position -> new Shift-JIS text.
using Translations = std::map<size_t, std::map<uint32_t, std::string>>;

struct CatalogReport {
  Translations translations;
  // The catalogue line of the entry that translates each (script, record).
  std::map<std::pair<size_t, uint32_t>, int> entry_lines;
  int translated = 0;    // entries with a translation in use
  int untranslated = 0;  // entries left as they are (empty, fuzzy or equal to the original)
  // One line per problem, "PO:LINE[:COLUMN]: what"; any problem means nothing may be written.
  std::vector<std::string> problems;
};

// Reads a translated catalogue against the scripts it was exported from. `po_name` names the
// file in messages. Every record an entry lists must still hold the entry's text.
CatalogReport read_catalog(const ScriptSet& set, std::string_view po_text,
                           const std::string& po_name);

}  // namespace zfr
