// What the frame step, the input routing and the interpreter hand work to: the message
// display, sound, graphics and the screens, each through its entry points in a header of its
// own.
#pragma once

#include "core/targets_graphics.h"
#include "core/targets_message.h"
#include "core/targets_screens.h"
#include "core/targets_sound.h"
#include "core/targets_window.h"
