// The scenario compiler: turns one source file (code page 932 bytes) into one compiled
// script. Scenario lines become line records; a source whose first line is a `#RULE` header
// is a definition table and becomes a string table of its lines.
//
// The compiler keeps the global text macros of the define file `_DEF` for the whole run;
// everything else is reset for each script. Errors in a script are reported to the
// diagnostics list (kind compile) and never stop compilation: the script is compiled all the
// same. Only what the compiled format cannot hold rejects a script (more than 256 labels, code
// over 60000 bytes, more than 65535 strings) and so does a choice block with more items than
// the interpreter can offer; then nothing is produced.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/compiled_file.h"
#include "script/diagnostics.h"

namespace zefr {

struct CompileOptions {
  // 0: a click wait follows every text line; 1: a no-op follows instead; 2: a no-op follows,
  // and an empty line right after a text line is a click wait.
  int text_wait_mode = 0;
  // 0: off; 1: "【name】..." becomes a speaker line for name; 2: a speaker line that keeps the
  // whole line.
  int speaker_bracket_mode = 0;
};

struct CompileOutcome {
  std::optional<CompiledScript> script;  // nothing when rejected
  std::string rejection;                 // why it was rejected (English, one line)
  int errors = 0;                        // diagnostics reported for this script
};

// A choice block can offer this many items at run time.
inline constexpr int kMaxChoiceItems = 30;

// Splits a source file into lines: a line ends at CR LF, LF or a lone CR; a final line break
// does not start another line.
std::vector<std::string> split_source_lines(std::string_view source);

class ScenarioCompiler {
 public:
  ScenarioCompiler(CompileOptions options, Diagnostics& diagnostics)
      : options_(options), diagnostics_(diagnostics) {}

  // Reads the global macros from the define file: from its second line on, every line that
  // starts with `#` and holds a tab (its first blank counts as one) defines the macro named
  // by the text before the tab. Later calls add to the list.
  void load_define_file(std::string_view source);

  // Compiles one script; `name` labels its diagnostics.
  CompileOutcome compile(std::string_view name, std::string_view source);

  struct Macro {
    std::string name;
    std::string replacement;
  };
  const std::vector<Macro>& global_macros() const { return global_macros_; }

 private:
  CompileOptions options_;
  Diagnostics& diagnostics_;
  std::vector<Macro> global_macros_;
};

// Reads a define-file line ("#NAME<tab or blank>replacement") as a macro, if it is one.
std::optional<ScenarioCompiler::Macro> parse_macro_line(std::string_view line);

}  // namespace zefr
