// Entry points the frame step, the input routing and the interpreter reach in the screens,
// menus and galleries and the remaining game steps, one header per owner.
#pragma once

#include "core/targets_backlog.h"
#include "core/targets_battle.h"
#include "core/targets_choices.h"
#include "core/targets_config_screens.h"
#include "core/targets_extras.h"
#include "core/targets_save.h"
#include "core/targets_system.h"
