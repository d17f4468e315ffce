// The diagnostics routine: every error message of the scripts (missing pictures and sounds at
// run time, compile errors) is handed here with a kind and kept in a list that the developer
// log and the toolkit read. Reporting never stops the caller.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zefr {

enum class DiagnosticKind : int {
  kRuntime = 1,  // run-time errors and missing scripts
  kCompile = 2,  // scenario compile errors
  kDefine = 3,   // definition-table errors
  kOther = 4,
};

struct Diagnostic {
  DiagnosticKind kind = DiagnosticKind::kRuntime;
  std::string source;   // script name (or file) the message is about
  int line = 0;         // 0-based source line index
  std::string message;  // UTF-8
};

class Diagnostics {
 public:
  // At most this many messages are kept; later ones are only counted.
  static constexpr size_t kCapacity = 10000;

  void report(DiagnosticKind kind, std::string_view source, int line, std::string_view message);

  const std::vector<Diagnostic>& entries() const { return entries_; }
  size_t dropped() const { return dropped_; }
  void clear();

 private:
  std::vector<Diagnostic> entries_;
  size_t dropped_ = 0;
};

// The developer-log layout of a message: "NAME.S(LINE): msg" for run-time errors,
// "NAME(LINE):(COMPILE) msg", "NAME(LINE):(DEFINE) msg", else "NAME(LINE): msg"; LINE is the
// 0-based index.
std::string developer_log_line(const Diagnostic& diagnostic);

}  // namespace zefr
