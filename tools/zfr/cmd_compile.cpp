// zfr compile [--all] [-o OUT] [--encoding sjis|utf8] [--config _CONFIG.ZFR] DIR
//
// Compiles every scenario source DIR/*.S to a compiled script beside it (or in OUT): the
// compiled file's name is the source's with its last character replaced by "CMP". Without
// --all a script is skipped when its compiled file is newer than the source. The define file
// _DEF.S supplies the global macros. Compile messages go to stderr as FILE:LINE: message;
// the exit code is 1 when any script had errors, after every script has been written.
#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/files.h"
#include "platform/printable.h"
#include "platform/text_codec.h"
#include "script/compiler.h"
#include "state/game_params.h"
#include "zfr/commands.h"
#include "zfr/unstorable.h"

namespace zfr {
namespace {

namespace fs = std::filesystem;

struct CompileArgs {
  bool all = false;
  bool utf8 = false;
  std::string out_dir;
  std::string config;
  std::string dir;
};

bool parse_args(Args args, CompileArgs& out, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      into = args[++i];
      return true;
    };
    if (a == "--all") {
      out.all = true;
    } else if (a == "-o") {
      if (!value(out.out_dir)) return false;
    } else if (a == "--config") {
      if (!value(out.config)) return false;
    } else if (a == "--encoding") {
      std::string encoding;
      if (!value(encoding)) return false;
      if (encoding != "sjis" && encoding != "utf8") {
        error = "unknown encoding '" + encoding + "' (sjis or utf8)";
        return false;
      }
      out.utf8 = encoding == "utf8";
    } else if (a.starts_with("-") && a != "-") {
      error = "unknown option '" + a + "'";
      return false;
    } else if (out.dir.empty()) {
      out.dir = a;
    } else {
      error = "more than one folder given";
      return false;
    }
  }
  if (out.dir.empty())
    error =
        "usage: zfr compile [--all] [-o OUT] [--encoding sjis|utf8] "
        "[--config _CONFIG.ZFR] DIR";
  return error.empty();
}

std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return text;
}

// The source catalogue: upper-cased script name -> source path, the first spelling wins.
// Sources that cannot be compiled (not regular files, or a second spelling of a name already
// taken) are named in `skipped`.
std::map<std::string, fs::path> source_catalogue(const fs::path& dir,
                                                 std::vector<std::string>& skipped,
                                                 std::string& error) {
  std::map<std::string, fs::path> catalogue;
  std::vector<fs::path> sources;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (upper(it->path().extension().string()) != ".S") continue;
    std::error_code type_error;
    if (it->is_regular_file(type_error))
      sources.push_back(it->path());
    else
      skipped.push_back(it->path().string() +
                        ": not a regular file (a folder, device, FIFO or "
                        "dangling link); skipped");
  }
  if (ec) {
    error = dir.string() + ": " + ec.message();
    return {};
  }
  std::sort(sources.begin(), sources.end());
  for (const fs::path& p : sources) {
    const auto [at, added] = catalogue.emplace(upper(p.stem().string()), p);
    if (!added)
      skipped.push_back(p.string() + ": names the same script as " + at->second.string() +
                        " (names ignore case); skipped");
  }
  return catalogue;
}

fs::path compiled_path(const fs::path& source, const std::string& out_dir) {
  std::string name = source.filename().string();
  name.pop_back();
  name += "CMP";
  return (out_dir.empty() ? source.parent_path() : fs::path(out_dir)) / name;
}

bool up_to_date(const fs::path& source, const fs::path& compiled) {
  std::error_code ec1, ec2;
  auto source_time = fs::last_write_time(source, ec1);
  auto compiled_time = fs::last_write_time(compiled, ec2);
  return !ec1 && !ec2 && source_time < compiled_time;
}

// Says where each character of a UTF-8 source is that Shift-JIS cannot store, or that is not
// UTF-8 at all, as FILE:LINE:COLUMN (columns count characters from 1); the number of places.
int report_unstorable(const fs::path& path, std::string_view text) {
  int places = 0;
  int line = 1;
  for (size_t start = 0; start <= text.size(); ++line) {
    const size_t end = std::min(text.find('\n', start), text.size());
    for (const Unstorable& place : find_unstorable(text.substr(start, end - start))) {
      ++places;
      std::fprintf(stderr, "%s:%d:%d: %s\n", path.string().c_str(), line, place.column,
                   describe(place).c_str());
    }
    start = end + 1;
  }
  return places;
}

// The source as code page 932 bytes.
bool read_source(const fs::path& path, bool utf8, std::string& out, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!zefr::read_file(path.string(), bytes, error)) return false;
  out.assign(bytes.begin(), bytes.end());
  if (!utf8) return true;
  if (out.starts_with("\xEF\xBB\xBF")) out.erase(0, 3);
  std::optional<std::string> sjis = zefr::text::utf8_to_sjis(out);
  if (!sjis) {
    const int places = report_unstorable(path, out);
    error = path.string() + ": not compiled: " + std::to_string(places) +
            (places == 1 ? " character" : " characters") +
            " that are not UTF-8 or that Shift-JIS cannot store";
    return false;
  }
  out = std::move(*sjis);
  return true;
}

zefr::CompileOptions options_from_config(const std::string& config, std::string& error) {
  zefr::CompileOptions options;
  if (config.empty()) return options;
  std::vector<uint8_t> bytes;
  if (!zefr::read_file(config, bytes, error)) return options;
  zefr::GameParams params = zefr::decode_game_params(bytes);
  options.text_wait_mode = params.param[zefr::kParamTextWaitMode];
  options.speaker_bracket_mode = params.param[zefr::kParamSpeakerBracketMode];
  return options;
}

void print_diagnostics(const fs::path& source, const zefr::Diagnostics& diagnostics) {
  for (const zefr::Diagnostic& d : diagnostics.entries())
    std::fprintf(stderr, "%s:%d: %s\n", source.string().c_str(), d.line + 1,
                 zefr::printable(d.message).c_str());
}

}  // namespace

int cmd_compile(Args args) {
  CompileArgs a;
  std::string error;
  if (!parse_args(args, a, error)) return fail("compile: " + error);
  zefr::CompileOptions options = options_from_config(a.config, error);
  if (!error.empty()) return fail("compile: " + error);
  std::vector<std::string> skipped;
  std::map<std::string, fs::path> catalogue = source_catalogue(a.dir, skipped, error);
  if (!error.empty()) return fail("compile: " + error);
  if (!a.out_dir.empty()) {
    std::error_code ec;
    fs::create_directories(a.out_dir, ec);
    if (ec) return fail("compile: " + a.out_dir + ": " + ec.message());
  }

  zefr::Diagnostics diagnostics;
  zefr::ScenarioCompiler compiler(options, diagnostics);
  bool failed = false;
  for (const std::string& problem : skipped) failed = fail("compile: " + problem) != 0;
  if (auto define = catalogue.find("_DEF"); define != catalogue.end()) {
    std::string source;
    if (read_source(define->second, a.utf8, source, error))
      compiler.load_define_file(source);
    else
      failed = fail("compile: " + error) != 0;
  } else {
    std::fprintf(stderr, "zfr: compile: %s has no _DEF.S; compiling without global macros\n",
                 a.dir.c_str());
  }

  for (const auto& [name, path] : catalogue) {
    fs::path target = compiled_path(path, a.out_dir);
    if (!a.all && up_to_date(path, target)) continue;
    std::string source;
    if (!read_source(path, a.utf8, source, error)) {
      failed = fail("compile: " + error) != 0;
      continue;
    }
    diagnostics.clear();
    zefr::CompileOutcome outcome = compiler.compile(name, source);
    print_diagnostics(path, diagnostics);
    if (outcome.errors > 0) failed = true;
    if (!outcome.script) {
      failed = fail("compile: " + path.string() + ": not compiled: " + outcome.rejection) != 0;
      continue;
    }
    if (!zefr::write_file_atomic(target.string(), zefr::write_compiled(*outcome.script), error))
      failed = fail("compile: " + error) != 0;
  }
  return failed ? 1 : 0;
}

}  // namespace zfr
