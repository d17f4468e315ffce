// Command-line pieces shared by the archive commands (list, extract, pack, key).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "zfr/commands.h"

namespace zfr {

struct ArchiveOptions {
  std::string script_key;  // --script-key KEY
  std::string family;      // --family F
  std::vector<std::string> positional;
};

// Splits `args` into the options above and positional arguments. `with_family` allows
// --family. False with a message on an unknown option or one missing its value.
bool parse_archive_options(Args args, bool with_family, ArchiveOptions& out, std::string& error);

// The script key for an archive at `archive_path`: --script-key, else zefr.ini in the
// archive's folder, else the default.
bool archive_script_key(const std::string& archive_path, const std::string& override_key,
                        std::string& key, std::string& error);

// Archive names are Shift-JIS; the command line and the terminal speak UTF-8.
std::string name_for_display(std::string_view sjis);
std::string name_from_command_line(std::string_view utf8);

}  // namespace zfr
