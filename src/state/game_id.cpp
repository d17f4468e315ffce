/*
 * Makes a file-name component from a name or a game's settings sub-key, replacing disallowed bytes
 * and patching empty or dot-only results.
 */
#include "state/game_id.h"

namespace zefr {
namespace {

bool is_safe(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_' || c == '-';
}

}  // namespace

std::string game_id(std::string_view name) {
  std::string id(name);
  for (char& c : id)
    if (!is_safe(c)) c = '_';
  if (id.empty()) return "_";
  // Dots pass the byte check.
  if (id == ".") return "_";
  if (id == "..") return "__";
  return id;
}

std::string game_id(const GameParams& params) {
  return game_id(params.sub_key());
}

}  // namespace zefr
