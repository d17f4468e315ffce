// The script interpreter: one line record per step, never waiting inside a step. A command
// that must wait records what it waits for in the mode fields and ends the frame's stepping;
// the frame step and the input routing end the wait.
//
// Line record: u16 line index, u8 body length n, n body bytes (opcode, operands). The step
// keeps a working position while it reads the operands; the common ending stores it as the
// slot's position, so the next step runs the record after it.
#pragma once

#include <cstdint>
#include <string_view>

#include "state/engine.h"

namespace zefr {

// What a step tells the stepping loop.
enum StepResult : int {
  kStepGoOn = 0,  // one command done; go on while the frame's budget lasts
  kStepStop = 1,  // stop stepping for this frame
};

// Runs one record of slot 0, or of slot 1 while a CALL2 sub-script runs. A record that lies
// about its code (runs past the end, jumps outside it) is reported to the diagnostics and
// stops the script scene (scene 0).
int interpreter_step(Engine& engine);

// Jumps (push false) or calls (push true) to "SCRIPT" or "SCRIPT:LABEL" in slot 0: 0 on
// success, 1 when the script does not exist or the call stack is full (nothing changes then).
int load_script_flow(Engine& engine, std::string_view target, bool push);

// Loads a compiled script into a slot at position 0: 0, or 1 when it does not exist. A load
// into slot 0 writes the call chain to the sequence log.
int load_into_slot(Engine& engine, std::string_view name, int slot);

// Moves slot 0 to a label: 0, or 1 (reported) when the label does not exist.
int jump_to_label(Engine& engine, std::string_view label);

// Moves slot 0 to the first record whose line index is at least `line`.
void seek_to_line(Engine& engine, int line);

// The text colour of the current line of `slot`, marking the line read.
int32_t read_text_colour(Engine& engine, int slot);

// Reports a run-time script error (diagnostics kind 1) against the script in slot 0.
void report_script_error(Engine& engine, std::string_view message);

// Stops the script scene because the script cannot go on. The player is told on stderr where
// and why (the last run-time error), once; a headless run then ends as a failure, as it does
// after a script that could not be loaded.
void stop_script_scene(Engine& engine);

}  // namespace zefr
