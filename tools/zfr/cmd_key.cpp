// zfr key [GAME_DIR]: the script scramble key in use for a game (--script-key, else the
// setting in GAME_DIR/zefr.ini, else the default).
#include <cstdio>

#include "state/script_key.h"
#include "zfr/commands.h"
#include "zfr/pack_options.h"

namespace zfr {

int cmd_key(Args args) {
  ArchiveOptions options;
  std::string error;
  if (!parse_archive_options(args, false, options, error)) return fail("key: " + error);
  if (options.positional.size() > 1) return fail("key: usage: zfr key [GAME_DIR]");
  std::string game_dir = options.positional.empty() ? "" : options.positional[0];
  std::string key;
  if (!zefr::resolve_script_key(game_dir, options.script_key, key, error))
    return fail("key: " + error);
  std::printf("%s\n", key.c_str());
  return 0;
}

}  // namespace zfr
