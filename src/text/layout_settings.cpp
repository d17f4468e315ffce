/*
 * Builds the message layout metrics from the window's line length and line count, two game
 * parameters read as on/off flags, and the word-wrap key. That key defaults to 1, so wrapping
 * stays on unless it is set to 0.
 */
#include "text/layout_settings.h"

namespace zefr {
namespace {

constexpr int kParamIndent = 91;   // continuation lines start two columns in
constexpr int kParamPreWrap = 97;  // lines broken before layout

}  // namespace

LayoutMetrics game_layout_metrics(const GameParams& params, int line_length, int lines,
                                  bool word_wrap) {
  return {line_length, lines, params.param[kParamIndent] != 0, params.param[kParamPreWrap] != 0,
          word_wrap};
}

bool word_wrap_setting(const SettingsStore& engine_place) {
  return engine_place.read_int("ZEFR", "WORD_WRAP", 1) != 0;
}

LayoutMetrics message_layout_metrics(const Engine& e) {
  return game_layout_metrics(e.params, e.vars.s[kSvLineLength], e.vars.s[kSvLineCount],
                             word_wrap_setting(e.settings.engine_place));
}

}  // namespace zefr
