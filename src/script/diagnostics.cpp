/*
 * Keeps the script messages in a list capped at kCapacity and formats each one for the developer
 * log.
 */
#include "script/diagnostics.h"

namespace zefr {

void Diagnostics::report(DiagnosticKind kind, std::string_view source, int line,
                         std::string_view message) {
  // Past the cap, messages are only counted in `dropped_`, and clear resets that count.
  if (entries_.size() >= kCapacity) {
    ++dropped_;
    return;
  }
  entries_.push_back({kind, std::string(source), line, std::string(message)});
}

void Diagnostics::clear() {
  entries_.clear();
  dropped_ = 0;
}

// A compile error in MAIN at index 12 becomes "MAIN(12):(COMPILE) msg"; a run-time one becomes
// "MAIN.S(12): msg".
std::string developer_log_line(const Diagnostic& d) {
  std::string out = d.source;
  if (d.kind == DiagnosticKind::kRuntime) out += ".S";
  out += "(" + std::to_string(d.line) + ")";
  switch (d.kind) {
    case DiagnosticKind::kCompile:
      out += ":(COMPILE) ";
      break;
    case DiagnosticKind::kDefine:
      out += ":(DEFINE) ";
      break;
    default:
      out += ": ";
      break;
  }
  return out + d.message;
}

}  // namespace zefr
