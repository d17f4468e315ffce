// The archive families `zfr pack` writes: their header, entry layout and naming.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "archive/archive_format.h"

namespace zfr {

struct PackFamily {
  std::string_view name;  // as given to --family
  char variant;           // header byte 2
  char digit;             // header byte 3
  zefr::EntryLayout layout;
  bool keeps_extension;  // kit archives: entry "NAME.OGG"
  bool scrambles;        // script archives
};

const PackFamily* find_pack_family(std::string_view name);

// "script, picture, ..." for messages.
std::string pack_family_names();

// The kind an append entry gets from its file's extension (case ignored): .cmp 0, .png and
// .zgp 1, .ogg 2, .mpg 7; nothing for any other.
std::optional<zefr::AppendKind> append_kind_for(std::string_view file_name);

// The entry name for an input file: the file name without its folder, without its extension
// unless `keep_extension`, upper-cased, and in Shift-JIS when the file name is UTF-8.
std::string entry_name_for(std::string_view path, bool keep_extension);

// The extension of a file name, lower-cased, with its dot (".png"), or "".
std::string lower_extension(std::string_view path);

}  // namespace zfr
