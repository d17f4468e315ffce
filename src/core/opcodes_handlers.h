// The handlers bound to opcodes, grouped by the file that holds them.
#pragma once

#include "core/interpreter_step.h"

namespace zefr::op {

// Line kinds.
int nothing(Step& s);
int text(Step& s);
int comment(Step& s);
int empty_line(Step& s);
int click_wait(Step& s);
int page_mark(Step& s);
int statement(Step& s);
int label(Step& s);
int speaker_number(Step& s);
int speaker_name(Step& s);
int bad_command(Step& s);

// Blocks and conditions.
int condition(Step& s);  // IF and LOOP
int block_open(Step& s);
int block_close(Step& s);
int else_block(Step& s);
int choice_item(Step& s);
int break_block(Step& s);
int choice_block(Step& s);  // SELECT, CLICKMAP, SWITCH, CJMP

// Jumps and calls.
int jump(Step& s);  // JMP and CHAIN
int call(Step& s);
int go(Step& s);
int end(Step& s);
int stop(Step& s);
int call_sub(Step& s);  // CALL2
int exit_replay(Step& s);

// Commands the interpreter carries out itself.
int sleep(Step& s);
int yield(Step& s);           // VSYNC
int hold(Step& s);            // GAME, MAINTENANCE, SPECIAL: nothing, end the frame's stepping
int window_visible(Step& s);  // TW_SET
int flag_range(Step& s);      // FLAGSET
int flag_list(Step& s);       // FLAGSET2
int title_mode(Step& s);
int dictionary(Step& s);
int developer_mode(Step& s);  // DBG_MODE
int watch(Step& s);           // WATCH
int sync(Step& s);            // SYNC, core/voice_sync.cpp  // DICT: its number is read and not used

// Commands of subsystems not built yet.
int unbuilt(Step& s);
// Opcodes nothing produces.
int unknown(Step& s);

}  // namespace zefr::op
