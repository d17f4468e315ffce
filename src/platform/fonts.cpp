#include "platform/fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>

#include "platform/files.h"
#include "platform/text_codec.h"

namespace zefr {
namespace {

constexpr std::array<std::string_view, 6> kMinchoStandIns = {
    "IPAMincho",         "IPAexMincho",   "IPAPMincho",
    "Noto Serif CJK JP", "Noto Serif JP", "Source Han Serif JP"};
constexpr std::array<std::string_view, 6> kGothicStandIns = {"IPAGothic",    "IPAexGothic",
                                                             "IPAPGothic",   "Noto Sans CJK JP",
                                                             "Noto Sans JP", "Source Han Sans JP"};
// Meiryo is a proportional sans-serif face: the proportional gothic faces come first.
constexpr std::array<std::string_view, 5> kMeiryoStandIns = {
    "IPAPGothic", "IPAexGothic", "IPAGothic", "Noto Sans CJK JP", "Noto Sans JP"};

constexpr std::array<FontAlias, 3> kAliases = {{
    {"ＭＳ 明朝", kMinchoStandIns},
    {"ＭＳ ゴシック", kGothicStandIns},
    {"メイリオ", kMeiryoStandIns},
}};

// These deleters let Config and Pattern free fontconfig objects on every early return.
struct ConfigDeleter {
  void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* fc_text(const std::string& s) {
  return reinterpret_cast<const FcChar8*>(s.c_str());
}

// Every family name of `pattern` (a font may carry several, one per language).
std::vector<std::string> families_of(FcPattern* pattern) {
  std::vector<std::string> names;
  FcChar8* name = nullptr;
  // Index i walks the family values until fontconfig reports no match at that index.
  for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    names.emplace_back(reinterpret_cast<const char*>(name));
  return names;
}

// fontconfig's best match for `family` among the Japanese fonts; with `exact` set, only a
// font that really carries that family name counts.
FontFile match(FcConfig* config, const std::string& family, bool exact) {
  Pattern pattern(FcPatternCreate());
  if (!pattern) return {};
  // An empty family leaves a pattern that asks only for Japanese, the last resort of
  // font_for_name.
  if (!family.empty()) FcPatternAddString(pattern.get(), FC_FAMILY, fc_text(family));
  FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  // fontconfig expects both substitution passes on a pattern before FcFontMatch is called.
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Pattern found(FcFontMatch(config, pattern.get(), &result));
  if (!found) return {};
  FcChar8* file = nullptr;
  if (FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch) return {};
  const std::vector<std::string> names = families_of(found.get());
  auto same = [&](const std::string& n) {
    // Names compare ignoring case, so "noto sans jp" finds a font whose family is "Noto Sans JP".
    return FcStrCmpIgnoreCase(fc_text(n), fc_text(family)) == 0;
  };
  auto it = std::find_if(names.begin(), names.end(), same);
  // FcFontMatch gives its nearest font even for a family that is not installed; exact rejects a
  // font that does not carry the asked name.
  if (exact && it == names.end()) return {};
  FontFile out;
  out.path = reinterpret_cast<const char*>(file);
  // A font without an index is taken as face 0.
  if (FcPatternGetInteger(found.get(), FC_INDEX, 0, &out.index) != FcResultMatch) out.index = 0;
  // The reported family is the asked name as the font spells it, else the font's first family.
  out.family = it != names.end() ? *it : (names.empty() ? std::string() : names.front());
  return out;
}

// Why the file at `path` cannot render glyphs, or empty when it can.
std::string unusable_font_file(const std::string& path) {
  std::error_code error;
  // With an error_code, status does not throw; a missing file reads as not_found.
  const auto type = std::filesystem::status(path, error).type();
  if (type == std::filesystem::file_type::not_found) return "no such file";
  if (type != std::filesystem::file_type::regular) return "not a regular file";
  int faces = 0;
  // Only face 0 is queried; a null pattern means the file could not be read as a font.
  Pattern scanned(FcFreeTypeQuery(fc_text(path), 0, nullptr, &faces));
  return scanned ? std::string() : "not a font file";
}

bool holds_double_byte(std::string_view sjis) {
  // Any byte of 0x80 or more counts, so only names wholly in ASCII are false.
  return std::any_of(sjis.begin(), sjis.end(), [](char c) { return uint8_t(c) >= 0x80; });
}

// The installed font for the face name `name_sjis`: the name's own family, the stand-ins of
// the alias table, then fontconfig's best Japanese font.
FontFile font_for_name(FcConfig* config, std::string_view name_sjis) {
  const std::string name = text::sjis_to_utf8_lossy(name_sjis);
  // An empty name goes straight to the alias table and the final fallback.
  if (!name.empty()) {
    FontFile installed = match(config, name, true);
    if (!installed.path.empty()) return installed;
  }
  for (const FontAlias& alias : kAliases) {
    // The comparison is in UTF-8, after conversion, against the table's UTF-8 names.
    if (alias.windows_name != name) continue;
    for (std::string_view family : alias.families) {
      FontFile stand_in = match(config, std::string(family), true);
      if (!stand_in.path.empty()) return stand_in;
    }
  }
  // Not exact: whatever fontconfig finds for Japanese is taken.
  return match(config, "", false);
}

}  // namespace

std::span<const FontAlias> font_aliases() {
  return kAliases;
}

std::vector<std::string> japanese_font_names() {
  std::vector<std::string> names;
  Config config(FcInitLoadConfigAndFonts());
  if (!config) return names;
  Pattern pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcObjectSet* fields = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* fonts = FcFontList(config.get(), pattern.get(), fields);
  FcObjectSetDestroy(fields);
  if (!fonts) return names;
  for (int i = 0; i < fonts->nfont; ++i) {
    for (const std::string& family : families_of(fonts->fonts[i])) {
      if (family.empty() || family.front() == '@') continue;
      // A name that Shift-JIS cannot hold cannot be stored by the game either.
      std::optional<std::string> sjis = text::utf8_to_sjis(family);
      // A family whose name fails conversion or holds only ASCII bytes is left out.
      if (sjis && holds_double_byte(*sjis)) names.push_back(std::move(*sjis));
    }
  }
  FcFontSetDestroy(fonts);
  // Sorting brings repeats, such as one family carried by several styles, together for unique to
  // drop.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::string default_font_name(int font_kind, bool prefer_meiryo,
                              std::span<const std::string> installed) {
  // installed holds Shift-JIS names, as japanese_font_names makes them, so the name is converted
  // before the search.
  const std::string meiryo = text::utf8_to_sjis_lossy("メイリオ");
  if (prefer_meiryo && std::find(installed.begin(), installed.end(), meiryo) != installed.end())
    return meiryo;
  return text::utf8_to_sjis_lossy(font_kind == 0 ? "ＭＳ 明朝" : "ＭＳ ゴシック");
}

FontFile find_font_file(std::string_view name_sjis, std::string_view override_font) {
  const std::string chosen(override_font);
  std::string refused;
  // A slash marks the override as a path; a usable file wins with face 0 and no family.
  if (chosen.find('/') != std::string::npos) {
    refused = unusable_font_file(chosen);
    if (refused.empty()) return {chosen, 0, "", ""};
  }
  Config config(FcInitLoadConfigAndFonts());
  // Without a config no search can run: an empty path, with any refusal kept.
  if (!config) return {"", 0, "", refused};
  // A family override is tried only when no path was refused; e.g. a missing "/x.ttf" gives "no
  // such file" and the search goes straight to the face name.
  if (!chosen.empty() && refused.empty()) {
    FontFile family = match(config.get(), chosen, true);
    if (!family.path.empty()) return family;
    refused = "no installed font of that family";
  }
  FontFile found = font_for_name(config.get(), name_sjis);
  // The refusal travels with whatever font stands in for the override.
  found.override_refused = refused;
  return found;
}

}  // namespace zefr
