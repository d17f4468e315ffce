// Finding, reading and writing the atlas cache file.
#include <array>
#include <cstdlib>
#include <filesystem>

#include "platform/files.h"
#include "text/glyph_atlas.h"

namespace zefr {
namespace {

std::string user_cache_root() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  // Only an absolute XDG_CACHE_HOME is used; otherwise HOME/.cache. With neither set, the empty
  // result means no user cache place.
  if (cache && cache[0] == '/') return cache;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.cache";
  return {};
}

bool write_cache(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
  std::error_code ec;
  // A failure to create the directory is not reported here. The atomic write then fails and
  // reports the error itself.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  return write_file_atomic(path, bytes, error);
}

}  // namespace

FontsetPlaces fontset_places(const std::string& game_dir, const std::string& game_id) {
  FontsetPlaces places;
  // An empty game directory means the current directory. The user cache place is left empty
  // without both a cache root and a game id, and empty places are skipped by both loops.
  const std::string dir = game_dir.empty() ? "." : game_dir;
  places.beside_game = dir + "/" + std::string(kFontsetFileName);
  const std::string root = user_cache_root();
  if (!root.empty() && !game_id.empty())
    places.user_cache = root + "/zefr/" + game_id + "/" + std::string(kFontsetFileName);
  return places;
}

GlyphAtlas obtain_glyph_atlas(const FontsetPlaces& places, int cell_width, int cell_height,
                              const std::string& font_name,
                              const std::function<GlyphAtlas()>& build, AtlasOutcome& outcome) {
  outcome = {};
  // The place beside the game is tried before the user cache, and the first file that reads and
  // passes the header check is used. A place with no file adds nothing to the note.
  for (const std::string& path : {places.beside_game, places.user_cache}) {
    if (path.empty() || !file_exists(path)) continue;
    // The header is checked before the body is read, and the body goes straight into the
    // atlas: the file is large, and start-up waits for it.
    std::array<uint8_t, kFontsetHeaderSize> header{};
    uint64_t size = 0;
    std::string error;
    GlyphAtlas atlas;
    if (read_file_part(path, 0, header, size, error) &&
        check_fontset_header(header, size, cell_width, cell_height, font_name, atlas, error)) {
      atlas.planes.resize(size_t(size - kFontsetHeaderSize));
      if (read_file_part(path, kFontsetHeaderSize, atlas.planes, size, error)) {
        outcome.path = path;
        return atlas;
      }
    }
    outcome.note += path + ": " + error + "; ";
  }
  // When no cache could be used, the atlas is built and written to the first place that accepts
  // it. If every write fails, the built atlas is still returned with outcome.path left empty and
  // the errors listed in the note.
  GlyphAtlas atlas = build();
  outcome.built = true;
  const std::vector<uint8_t> bytes = encode_fontset(atlas);
  for (const std::string& path : {places.beside_game, places.user_cache}) {
    std::string error;
    if (path.empty()) continue;
    if (write_cache(path, bytes, error)) {
      outcome.path = path;
      return atlas;
    }
    outcome.note += error + "; ";
  }
  return atlas;
}

}  // namespace zefr
