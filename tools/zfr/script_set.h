// The compiled scripts of a game, from a script archive or a folder of .CMP files, for the
// commands that read their texts and write them back.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "script/compiled_file.h"

namespace zfr {

struct ScriptFile {
  std::string name;            // entry name, or file name without ".CMP" upper-cased as entries are
  std::string file_name;       // folder: the file's own name
  std::vector<uint8_t> bytes;  // the compiled file, descrambled
  std::optional<zefr::CompiledScript> script;  // nothing when the file is damaged
  std::string damage;                          // why it could not be read
};

struct ScriptSet {
  std::string path;
  bool archive = false;
  std::string key;  // the scramble key of a scrambled archive
  std::vector<ScriptFile> files;
  // Archive: the file as it is and its directory, in directory order (parallel to `files`).
  std::vector<uint8_t> archive_bytes;
  zefr::ArchiveHeader header;
  std::vector<zefr::ArchiveEntry> entries;
  bool scrambled = false;
};

// Reads every script of the archive or folder at `path` (a folder's _DEF.CMP, the compiled
// define file, is no script of the game and is left out). False, with a reason, when it is
// neither or cannot be read; a damaged script is kept with its reason.
bool load_script_set(const std::string& path, const std::string& key_override, ScriptSet& out,
                     std::string& error);

// Writes the set to `out_path`, with the files named by index in `replaced` given new bytes
// (plain; archives scramble them again). An archive is written as an archive whose every
// other byte is the input's; a folder as a folder of .CMP files. With nothing replaced the
// output is the input byte for byte.
bool write_script_set(const ScriptSet& set, const std::map<size_t, std::vector<uint8_t>>& replaced,
                      const std::string& out_path, std::string& error);

// A name for messages and PO files: UTF-8.
std::string script_display_name(const ScriptFile& file);

}  // namespace zfr
