/*
 * Turns a ScriptSet's texts into a PO template and reads a translated PO back into Shift-JIS
 * replacements per script. Both directions key a text by record_id, written into each entry as a
 * "#. record" comment. export_catalog merges texts that share a context and UTF-8 text into one
 * entry that lists all their records. read_catalog parses the PO and passes each entry, in file
 * order, to a CatalogReader. The reader looks the records up in a map built from the same scripts
 * and fills a CatalogReport with translations, counts and problems.
 */
#include "zfr/text_catalog.h"

#include <algorithm>
#include <cstdio>

#include "platform/text_codec.h"
#include "script/script_texts.h"
#include "zfr/po_file.h"
#include "zfr/unstorable.h"

namespace zfr {
namespace {

constexpr std::string_view kRecordMark = "record ";

// For example, script "INTRO" at position 0x1A gives "INTRO:001A"; %04X pads to four digits and
// grows for larger positions, and 16 bytes hold ':' plus eight digits.
std::string record_id(const ScriptFile& file, uint32_t position) {
  char hex[16];
  std::snprintf(hex, sizeof hex, ":%04X", unsigned(position));
  return script_display_name(file) + hex;
}

// Names and choices get fixed contexts. A line takes its speaker's name, so one text said by two
// speakers becomes two entries; narration, with no speaker, gets no context.
std::optional<std::string> context_of(const zefr::ScriptText& text) {
  switch (text.kind) {
    case zefr::TextKind::kSpeaker:
      return "name";
    case zefr::TextKind::kChoice:
      return "choice";
    case zefr::TextKind::kLine:
      break;
  }
  if (text.speaker.empty()) return std::nullopt;
  return zefr::text::sjis_to_utf8_lossy(text.speaker);
}

// The string carries no positions; only strings parsed from a PO file need them.
PoString plain(std::string text) {
  return {std::move(text), {}};
}

// Apart from the project name and the UTF-8 charset, which the reader checks, these are gettext's
// template placeholders.
std::string header(const std::string& project) {
  return "Project-Id-Version: " + project +
         "\n"
         "PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\n"
         "Last-Translator: FULL NAME <EMAIL@ADDRESS>\n"
         "Language-Team: LANGUAGE <LL@li.org>\n"
         "Language: \n"
         "MIME-Version: 1.0\n"
         "Content-Type: text/plain; charset=UTF-8\n"
         "Content-Transfer-Encoding: 8bit\n"
         "X-Generator: zfr text export\n";
}

// A text of the scripts as the catalogue knows it.
struct Known {
  size_t file = 0;
  uint32_t position = 0;
  std::string text;  // UTF-8
};

// Maps each record id to its script index, position and UTF-8 text. Damaged scripts add nothing,
// so their records read back as unknown.
std::map<std::string, Known> known_texts(const ScriptSet& set) {
  std::map<std::string, Known> known;
  for (size_t k = 0; k < set.files.size(); ++k) {
    if (!set.files[k].script) continue;
    for (const zefr::ScriptText& t : zefr::script_texts(*set.files[k].script))
      known[record_id(set.files[k], t.record)] = {k, t.record,
                                                  zefr::text::sjis_to_utf8_lossy(t.text)};
  }
  return known;
}

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return out;
}

// The charset a header names, lower-cased; empty when it names none.
std::string header_charset(const PoEntry& header_entry) {
  // The header is searched lower-cased, so "Charset=UTF-8" matches as well.
  const std::string text = lower(header_entry.translation.text);
  const size_t at = text.find("charset=");
  if (at == std::string::npos) return "";
  const size_t start = at + 8;
  // The value ends at a space, ';' or newline, or at the end of the text when none follows,
  // because substr clamps the length. For example, "text/plain; charset=utf-8\n" gives "utf-8".
  return text.substr(start, text.find_first_of(" ;\n", start) - start);
}

class CatalogReader {
 public:
  // The table of known texts is built once per read and shared by every entry.
  CatalogReader(const ScriptSet& set, const std::string& po_name)
      : known_(known_texts(set)), po_name_(po_name) {}

  void entry(const PoEntry& e, CatalogReport& report) {
    if (e.obsolete) return;
    if (e.header()) {
      const std::string charset = header_charset(e);
      // A header that names no charset passes; a non-UTF-8 charset adds a problem, and the
      // remaining entries are still checked.
      if (!charset.empty() && charset != "utf-8" && charset != "utf8")
        problem(report, e.line, "the file is in " + charset + "; only UTF-8 PO files are read");
      return;
    }
    if (e.plural) return problem(report, e.line, "plural forms have no place in a game's texts");
    std::vector<const Known*> records;
    // Only "#. record " comments count. One unknown or changed record rejects the whole entry with
    // a single problem.
    for (const std::string& comment : e.extracted) {
      if (!comment.starts_with(kRecordMark)) continue;
      const std::string id = comment.substr(kRecordMark.size());
      auto it = known_.find(id);
      if (it == known_.end())
        return problem(report, e.line, "the scripts have no text at record " + id);
      // Comparing with the msgid makes sure a translation is applied only to the text it was made
      // for.
      if (it->second.text != e.id.text)
        return problem(report, e.line,
                       "record " + id +
                           " holds another text now; export again and merge the translation "
                           "(msgmerge)");
      records.push_back(&it->second);
    }
    if (records.empty())
      return problem(report, e.line, "the entry names no record (\"#. record NAME:POSITION\")");
    const PoString& translation = e.translation;
    // Fuzzy, empty or unchanged translations keep the original texts and are only counted.
    if (e.fuzzy() || translation.text.empty() || translation.text == e.id.text) {
      ++report.untranslated;
      return;
    }
    if (!storable(translation, e.line, report)) return;
    const std::string sjis = zefr::text::utf8_to_sjis(translation.text).value_or("");
    ++report.translated;
    // One entry can translate several records, and each record remembers the entry's line for
    // later messages; a later entry naming the same record overwrites it.
    for (const Known* r : records) {
      report.translations[r->file][r->position] = sjis;
      report.entry_lines[{r->file, r->position}] = e.line;
    }
  }

 private:
  // Every bad byte is reported, not just the first. `places` maps a byte offset to its line and
  // column, and offsets it does not cover are shown as 0:0.
  bool storable(const PoString& s, int entry_line, CatalogReport& report) {
    bool ok = true;
    auto at = [&](size_t offset) {
      const PoString::Place p = offset < s.places.size() ? s.places[offset] : PoString::Place{};
      return po_name_ + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) + ": ";
    };
    for (size_t k = 0; k < s.text.size(); ++k) {
      // Bytes below 0x20, newline and tab among them, are rejected; UTF-8 multi-byte sequences use
      // bytes from 0x80 up and pass.
      if (static_cast<unsigned char>(s.text[k]) >= 0x20) continue;
      report.problems.push_back(at(k) +
                                "a control character cannot stand in a game text (write \\\\n "
                                "for a line break), in the entry at line " +
                                std::to_string(entry_line));
      ok = false;
    }
    for (const Unstorable& place : find_unstorable(s.text)) {
      report.problems.push_back(at(place.offset) + describe(place) + ", in the entry at line " +
                                std::to_string(entry_line));
      ok = false;
    }
    return ok;
  }

  void problem(CatalogReport& report, int line, const std::string& what) {
    report.problems.push_back(po_name_ + ":" + std::to_string(line) + ": " + what);
  }

  std::map<std::string, Known> known_;
  std::string po_name_;
};

}  // namespace

std::string export_catalog(const ScriptSet& set, const std::string& project) {
  std::vector<PoEntry> entries;
  // The index key is (context, text), so a repeated text in the same context joins the first
  // entry, and entries keep the order of first appearance.
  std::map<std::pair<std::optional<std::string>, std::string>, size_t> index;
  for (const ScriptFile& file : set.files) {
    if (!file.script) continue;
    for (const zefr::ScriptText& t : zefr::script_texts(*file.script)) {
      std::optional<std::string> context = context_of(t);
      std::string id = zefr::text::sjis_to_utf8_lossy(t.text);
      auto [it, added] = index.try_emplace({context, id}, entries.size());
      if (added) {
        PoEntry e;
        if (context) e.context = plain(*context);
        e.id = plain(id);
        entries.push_back(std::move(e));
      }
      PoEntry& e = entries[it->second];
      e.extracted.push_back(std::string(kRecordMark) + record_id(file, t.record));
      const std::string reference =
          script_display_name(file) + ".S:" + std::to_string(t.source_line + 1);
      if (std::find(e.references.begin(), e.references.end(), reference) == e.references.end())
        e.references.push_back(reference);
    }
  }
  // The header has an empty msgid and no context, so header() recognises it when the file is read
  // back.
  PoEntry head;
  head.flags = {"fuzzy"};  // a template's header, as gettext's tools mark it
  head.translation = plain(header(project));
  std::string out = format_po_entry(head);
  for (const PoEntry& e : entries) out += format_po_entry(e);
  return out;
}

CatalogReport read_catalog(const ScriptSet& set, std::string_view po_text,
                           const std::string& po_name) {
  CatalogReport report;
  std::string error;
  std::optional<std::vector<PoEntry>> entries = read_po(po_text, error);
  if (!entries) {
    // read_po's error already starts with "LINE: ", giving "PO:LINE: reason", and no entry is
    // processed.
    report.problems.push_back(po_name + ":" + error);
    return report;
  }
  CatalogReader reader(set, po_name);
  for (const PoEntry& e : *entries) reader.entry(e, report);
  return report;
}

}  // namespace zfr
