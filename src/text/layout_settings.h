// The layout rules a game's message lines are laid out with: the window's line length and
// line count, the game's indentation and pre-wrap, and the player's word-wrap switch
// ("WORD_WRAP" in engine.ini, on unless set to 0, for games that rely on the old breaking).
#pragma once

#include "state/engine.h"
#include "state/system_values.h"
#include "text/page_layout.h"

namespace zefr {

LayoutMetrics game_layout_metrics(const GameParams& params, int line_length, int lines,
                                  bool word_wrap);

bool word_wrap_setting(const SettingsStore& engine_place);

// The metrics of the message window as it stands (S190, S191).
LayoutMetrics message_layout_metrics(const Engine& engine);

}  // namespace zefr
