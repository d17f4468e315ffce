// Skip and auto mode as the skip and auto quick buttons switch them: the skip rule decides
// what a press does on unread text, and auto mode takes its level from the auto speed.
#pragma once

#include "state/engine.h"

namespace zefr {

// Auto mode ends first. Read text, or skip rule 2, toggles skip; on unread text rule 0 turns
// it off and rule 1 toggles a request that starts skipping at the next read text. S8 mirrors
// skip mode. True when skipping has just started (the voice then stops).
bool toggle_skip(Engine& engine);

// The auto level for the auto speed setting, by the game's choice of rule.
int auto_level(const Engine& engine);

// Auto mode off, or on at auto_level; skip ends either way. True when auto mode has just
// started at a click wait (its countdown then starts).
bool toggle_auto(Engine& engine);

}  // namespace zefr
