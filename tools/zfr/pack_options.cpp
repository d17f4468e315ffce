/*
 * Command-line helpers shared by the archive commands: splitting options from positional
 * arguments, finding the script key for an archive's folder, and moving entry names between their
 * Shift-JIS form and the UTF-8 of the command line and terminal.
 */
#include "zfr/pack_options.h"

#include <filesystem>

#include "platform/printable.h"
#include "platform/text_codec.h"
#include "state/script_key.h"

namespace zfr {

bool parse_archive_options(Args args, bool with_family, ArchiveOptions& out, std::string& error) {
  for (size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    // --family counts as an option only when `with_family` is set; otherwise it is refused below
    // as unknown.
    bool takes_value = arg == "--script-key" || (with_family && arg == "--family");
    if (takes_value) {
      if (k + 1 >= args.size()) {
        error = arg + " needs a value";
        return false;
      }
      (arg == "--family" ? out.family : out.script_key) = args[++k];
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "--") {
      error = "unknown option '" + arg + "'";
      return false;
    } else if (arg == "--") {
      out.positional.insert(out.positional.end(), args.begin() + long(k) + 1, args.end());
      break;
    } else {
      out.positional.push_back(arg);
    }
  }
  return true;
}

bool archive_script_key(const std::string& archive_path, const std::string& override_key,
                        std::string& key, std::string& error) {
  // The key is resolved for the folder holding the archive; a bare file name gives an empty folder
  // path.
  std::string dir = std::filesystem::path(archive_path).parent_path().string();
  return zefr::resolve_script_key(dir, override_key, key, error);
}

std::string name_for_display(std::string_view sjis) {
  return zefr::printable(zefr::text::sjis_to_utf8_lossy(sjis));
}

std::string name_from_command_line(std::string_view utf8) {
  auto sjis = zefr::text::utf8_to_sjis(utf8);
  // A name that Shift-JIS cannot hold is used as its UTF-8 bytes unchanged.
  return sjis ? *sjis : std::string(utf8);
}

}  // namespace zfr
