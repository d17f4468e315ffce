// zfr text export SCRIPTS OUT.po          the game's texts as a PO catalogue for translators
// zfr text import SCRIPTS IN.po OUT       a translated catalogue back into the scripts
// zfr text check [--po IN.po] [--config _CONFIG.ZFR] SCRIPTS
//                                         pages that do not fit the message window
// SCRIPTS is a script archive (zr_scr.zfr) or a folder of compiled .CMP files.
#include <cstdio>
#include <filesystem>

#include "platform/files.h"
#include "script/script_texts.h"
#include "zfr/command_output.h"
#include "zfr/commands.h"
#include "zfr/pack_options.h"
#include "zfr/text_catalog.h"
#include "zfr/text_check.h"

namespace zfr {
namespace {

// The whole message whenever the subcommand, its argument count or a disallowed --po does not
// match.
constexpr std::string_view kUsage =
    "text: usage: zfr text export SCRIPTS OUT.po | import SCRIPTS IN.po OUT | "
    "check [--po IN.po] [--config _CONFIG.ZFR] SCRIPTS";

// Holds the options shared by all three subcommands. Each subcommand checks which of them it
// accepts: export and import refuse --po.
struct TextOptions {
  std::string script_key, po, config;
  std::vector<std::string> positional;
};

bool parse_text_options(Args args, TextOptions& out, std::string& error) {
  for (size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    std::string* value = arg == "--script-key" ? &out.script_key
                         : arg == "--po"       ? &out.po
                         : arg == "--config"   ? &out.config
                                               : nullptr;
    if (value) {
      if (k + 1 >= args.size()) {
        error = arg + " needs a value";
        return false;
      }
      *value = args[++k];
    } else if (arg.size() > 1 && arg[0] == '-') {
      error = "unknown option '" + arg + "'";
      return false;
    } else {
      out.positional.push_back(arg);
    }
  }
  return true;
}

// Loads the first positional argument into `set`. Files whose script could not be read stay in the
// set without a script. Each such file gets a note on stderr, and the load still succeeds.
bool load_scripts(const TextOptions& options, ScriptSet& set, std::string& error) {
  if (!load_script_set(options.positional[0], options.script_key, set, error)) return false;
  for (const ScriptFile& file : set.files)
    if (!file.script)
      std::fprintf(stderr, "zfr: text: %s: %s: its texts are left out\n",
                   script_display_name(file).c_str(), file.damage.c_str());
  return true;
}

// Takes exactly SCRIPTS and OUT.po. The catalogue's project name is the last path component of
// SCRIPTS: "game/zr_scr.zfr" gives "zr_scr.zfr".
int text_export(const TextOptions& options) {
  if (options.positional.size() != 2 || !options.po.empty()) return fail(kUsage);
  const std::string& out = options.positional[1];
  std::string error;
  if (!output_is_not_an_input(out, {options.positional[0]}, error)) return fail("text: " + error);
  ScriptSet set;
  if (!load_scripts(options, set, error)) return fail("text: " + error);
  const std::string project = std::filesystem::path(options.positional[0]).filename().string();
  const std::string po = export_catalog(set, project);
  if (!zefr::write_output(out, std::span(reinterpret_cast<const uint8_t*>(po.data()), po.size()),
                          error))
    return fail("text: " + error);
  return 0;
}

// Reads the catalogue and prints its problems; nothing when there were any.
std::optional<CatalogReport> read_translations(const ScriptSet& set, const std::string& po_path) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (!zefr::read_file(po_path, bytes, error)) {
    fail("text: " + error);
    return std::nullopt;
  }
  // The catalogue is read against the loaded set. Every problem is printed, and any problem at all
  // withholds the report.
  CatalogReport report = read_catalog(
      set, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), po_path);
  for (const std::string& problem : report.problems) std::fprintf(stderr, "%s\n", problem.c_str());
  if (!report.problems.empty()) return std::nullopt;
  return report;
}

// The order is: refuse an output that is an input, load the scripts, then read the catalogue.
// Nothing is written unless the catalogue has no problems.
int text_import(const TextOptions& options) {
  if (options.positional.size() != 3 || !options.po.empty()) return fail(kUsage);
  const std::string &scripts = options.positional[0], &po = options.positional[1],
                    &out = options.positional[2];
  std::string error;
  if (!output_is_not_an_input(out, {scripts, po}, error)) return fail("text: " + error);
  ScriptSet set;
  if (!load_scripts(options, set, error)) return fail("text: " + error);
  std::optional<CatalogReport> report = read_translations(set, po);
  if (!report) return fail("text: " + po + ": nothing written");

  std::map<size_t, std::vector<uint8_t>> replaced;
  for (const auto& [file, texts] : report->translations) {
    // The script is copied, so the loaded set stays unchanged. Only files with translations get
    // new bytes in `replaced`, keyed by their index in set.files.
    zefr::CompiledScript script = *set.files[file].script;
    if (!zefr::replace_texts(script, texts, error))
      return fail("text: " + script_display_name(set.files[file]) + ": " + error);
    // Each rewritten script must pass check_compiled. The first failing file stops the import
    // before write_script_set runs.
    if (error = zefr::check_compiled(script); !error.empty())
      return fail("text: " + script_display_name(set.files[file]) + ": " + error);
    replaced[file] = zefr::write_compiled(script);
  }
  if (!write_script_set(set, replaced, out, error)) return fail("text: " + error);
  std::fprintf(stderr, "zfr: text import: %d entries translated, %d left as they were\n",
               report->translated, report->untranslated);
  return 0;
}

// Returns 0 when every page fits and 1 when any page overflows, the same code fail gives for
// errors. Without --po, an empty catalogue is checked.
int text_check(const TextOptions& options) {
  if (options.positional.size() != 1) return fail(kUsage);
  std::string error;
  ScriptSet set;
  if (!load_scripts(options, set, error)) return fail("text: " + error);
  CatalogReport catalog;
  if (!options.po.empty()) {
    std::optional<CatalogReport> report = read_translations(set, options.po);
    if (!report) return fail("text: " + options.po + ": cannot be checked");
    catalog = std::move(*report);
  }
  std::string config = options.config;
  // When --config is not given, the default is _CONFIG.ZFR beside SCRIPTS: "game/zr_scr.zfr" gives
  // "game/_CONFIG.ZFR".
  if (config.empty())
    config = (std::filesystem::path(options.positional[0]).parent_path() / "_CONFIG.ZFR").string();
  std::optional<PageFit> fit = page_fit_from_config(config, error);
  if (!fit) return fail("text: " + error);
  const std::vector<std::string> overflows = check_pages(set, catalog, options.po, *fit);
  for (const std::string& line : overflows) std::printf("%s\n", line.c_str());
  return overflows.empty() ? 0 : 1;
}

}  // namespace

int cmd_text(Args args) {
  if (args.empty()) return fail(kUsage);
  TextOptions options;
  std::string error;
  // Options are parsed before the subcommand word is matched. An unknown option is reported even
  // when the subcommand is also unknown.
  if (!parse_text_options(args.subspan(1), options, error)) return fail("text: " + error);
  if (args[0] == "export") return text_export(options);
  if (args[0] == "import") return text_import(options);
  if (args[0] == "check") return text_check(options);
  return fail(kUsage);
}

}  // namespace zfr
