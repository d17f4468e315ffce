// Entry points the frame step, the input routing and the interpreter reach in the
// message display.
#pragma once

#include <string>
#include <string_view>

#include "sound/sound.h"
#include "text/message_display.h"

namespace zefr::target {

// clang-format off
inline std::string substitute_names(Engine& e, std::string text) { return zefr::substitute_names(e, std::move(text)); }
// The line goes to the window, and to the text-out hook when one listens.
void message_line(Engine& e, const std::string& line, int colour);
inline void speaker_name(Engine& e, const std::string& name, int colour) { show_name(e, name, colour); }
// A click or auto mode at the end of a page: the page is cleared.
inline void page_advance(Engine& e) { zefr::clear_page(e); }
inline void finish_typing(Engine& e) { zefr::finish_typing(e); }
inline void message_click_notice(Engine& e) { zefr::message_click_notice(e); }
inline void auto_wait(Engine& e, int bytes) { set_auto_wait(e, bytes); }
inline void auto_wait_from_gathered(Engine& e) { zefr::auto_wait_from_gathered(e); }
inline void name_plate_until_message(Engine& e) { zefr::name_plate_until_message(e); }
inline void hide_name_plate(Engine& e) { zefr::hide_name_plate(e); }
inline void clear_page(Engine& e) { zefr::clear_page(e); }
inline void note_page_voice(Engine& e, const std::string& name) { zefr::note_page_voice(e, name); }
// The voice replay (key R, quick button 10): the page's last voice again.
inline void replay_page_voice(Engine& e) { if (const std::string v = last_page_voice(e); !v.empty()) play_voice(e, e.sound, v); }
// clang-format on

}  // namespace zefr::target
