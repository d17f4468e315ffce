// The message font: which installed fonts can show Japanese text, how the Windows face names
// that games store are mapped to installed fonts, and which font a game gets by default.
//
// Font names travel through the engine in Shift-JIS, as the game and the settings store keep
// them; fontconfig is asked in UTF-8.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zefr {

// A Windows face name and the installed families that stand in for it, best first.
struct FontAlias {
  std::string_view windows_name;  // UTF-8
  std::span<const std::string_view> families;
};

// The fixed table: "ＭＳ 明朝", "ＭＳ ゴシック" and "メイリオ".
std::span<const FontAlias> font_aliases();

// A font file found for a face name.
struct FontFile {
  std::string path;
  int index = 0;       // face index inside a collection
  std::string family;  // the family fontconfig matched, UTF-8
  // Why the override font could not be used ("no such file", "not a font", ...), empty when
  // it was used or none was given; the file found for the face name stands in for it.
  std::string override_refused;
};

// Families of the installed fonts usable for Japanese text, in Shift-JIS: fonts that support
// the Japanese language, under every name they carry that holds at least one double-byte
// character and does not start with "@". Sorted, without repeats.
std::vector<std::string> japanese_font_names();

// The default face name (Shift-JIS) from the parameter file's font bytes: "ＭＳ 明朝" when
// `font_kind` is 0, "ＭＳ ゴシック" otherwise; "メイリオ" instead when `prefer_meiryo` is set
// and that name is in `installed`.
std::string default_font_name(int font_kind, bool prefer_meiryo,
                              std::span<const std::string> installed);

// The file to render `name_sjis` with. `override_font`, when not empty, wins: a path to a font
// file, or a family name; when it names no usable font, `override_refused` says why and the
// search goes on for `name_sjis`. That is the name itself when a font of that family is
// installed, then the stand-ins of the alias table, then fontconfig's best Japanese font.
// Empty `path` when no font at all can be found.
FontFile find_font_file(std::string_view name_sjis, std::string_view override_font = {});

}  // namespace zefr
