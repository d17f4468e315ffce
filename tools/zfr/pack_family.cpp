/*
 * Holds the fixed table of archive families and the rules that turn an input path into an entry
 * name and, for append archives, a kind. find_pack_family and pack_family_names walk the same
 * table, so a new row makes a family both selectable and listed in messages.
 */
#include "zfr/pack_family.h"

#include <filesystem>

#include "zfr/pack_options.h"

namespace zfr {

using zefr::AppendKind;
using zefr::EntryLayout;

namespace {

// Variant and digit are tested by the engine only for script ('E' '0'), picture ('1') and
// append ('2'); the others carry 'N' and a digit of their own.
constexpr PackFamily kFamilies[] = {
    {"script", 'E', '0', EntryLayout::kScript, false, true},
    {"picture", 'N', '1', EntryLayout::kPlain, false, false},
    {"append", 'N', '2', EntryLayout::kAppend, false, false},
    {"music", 'N', '3', EntryLayout::kPlain, false, false},
    {"ogm", 'N', '4', EntryLayout::kPlain, false, false},
    {"anim", 'N', '5', EntryLayout::kPlain, false, false},
    {"kit", 'N', '6', EntryLayout::kPlain, true, false},
};

struct KindByExtension {
  std::string_view extension;
  AppendKind kind;
};

// Matched against lower_extension's result, so ".PNG" also finds the picture kind.
constexpr KindByExtension kAppendKinds[] = {
    {".cmp", AppendKind::kScript},   {".png", AppendKind::kPicture},
    {".zgp", AppendKind::kPicture},  {".ogg", AppendKind::kOggMovie},
    {".mpg", AppendKind::kMpgMovie},
};

std::string file_name_of(std::string_view path) {
  return std::filesystem::path(std::string(path)).filename().string();
}

}  // namespace

// An exact, case-sensitive match on the --family name; null for any other name.
const PackFamily* find_pack_family(std::string_view name) {
  for (const PackFamily& f : kFamilies)
    if (f.name == name) return &f;
  return nullptr;
}

std::string pack_family_names() {
  std::string names;
  for (const PackFamily& f : kFamilies) names += (names.empty() ? "" : ", ") + std::string(f.name);
  return names;
}

std::string lower_extension(std::string_view path) {
  // Only the last dot counts and only ASCII letters are lowered: "a.b.PNG" gives ".png", and a
  // name without a dot gives "".
  std::string ext = std::filesystem::path(std::string(path)).extension().string();
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return ext;
}

std::optional<AppendKind> append_kind_for(std::string_view file_name) {
  std::string ext = lower_extension(file_name);
  for (const KindByExtension& k : kAppendKinds)
    if (k.extension == ext) return k.kind;
  return std::nullopt;
}

std::string entry_name_for(std::string_view path, bool keep_extension) {
  std::string name = file_name_of(path);
  // stem also cuts at the last dot, so "title.bg.png" gives "title.bg"; the name is then converted
  // to Shift-JIS when possible and upper-cased.
  if (!keep_extension) name = std::filesystem::path(name).stem().string();
  return zefr::upper_ascii(name_from_command_line(name));
}

}  // namespace zfr
