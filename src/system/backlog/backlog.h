// The backlog: the pages already read, in two forms. The rewind steps the message window back
// page by page with each old page's background, sprites, speaker and voice, and forward again
// to the present. The backlog screen lists every recorded page with its speakers and a replay
// mark per voice, scrolled by the wheel, its buttons or its knob. Both read the history the
// message display records; state: Engine::backlog.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "state/engine.h"
#include "text/page_layout.h"

namespace zefr {

// --- the rewind ------------------------------------------------------------------------
void open_rewind(Engine& engine);
// Wheel notches: up goes back a page, down forward (past the newest page: closed).
void rewind_wheel(Engine& engine, int notches);
// A left click steps forward, a right click closes at once.
void rewind_click(Engine& engine, int buttons);
void close_rewind(Engine& engine);

// --- the backlog screen ------------------------------------------------------------------
// Lines of the screen from the history, oldest first: `blank_lines` empty lines before every
// page, a speaker line when the page has a speaker or voices, then its text broken at each
// "\n" and where the message window's rules break a line of `wrap.line_length` full-width
// characters (line-start rules, word wrap and pre-wrap as `wrap` asks; no indentation).
std::vector<BacklogLine> backlog_lines(const BacklogHistory& history, LayoutMetrics wrap,
                                       int blank_lines);

void open_backlog_screen(Engine& engine);
void close_backlog_screen(Engine& engine);
void backlog_screen_hover(Engine& engine);
// One frame: the held up or down button scrolls, a held knob follows the pointer.
void backlog_screen_frame(Engine& engine);
void backlog_screen_click(Engine& engine, int buttons);
void backlog_screen_release(Engine& engine);
void backlog_screen_wheel(Engine& engine, int notches);
void draw_backlog_screen(Engine& engine);
// Remakes the screen's drawables after the kit lost them.
void remake_backlog_drawables(Engine& engine);

}  // namespace zefr
