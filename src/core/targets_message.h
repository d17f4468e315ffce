// Entry points the frame step, the input routing and the interpreter reach in the
// message display. Those not built yet say once that they are not and do nothing.
#pragma once

#include <string>
#include <string_view>

#include "core/targets_unbuilt.h"

namespace zefr::target {

// clang-format off
inline std::string substitute_names(Engine& e, std::string text) {
  unbuilt(e, "name substitution");
  return text;
}
inline void message_line(Engine& e, const std::string&, int) { unbuilt(e, "message display"); }
inline void speaker_name(Engine& e, const std::string&, int) { unbuilt(e, "speaker name"); }
inline void page_advance(Engine& e) { unbuilt(e, "page advance"); }
inline void finish_typing(Engine& e) { unbuilt(e, "text typing"); }
inline void message_click_notice(Engine& e) { unbuilt(e, "message click notice"); }
inline void auto_wait(Engine& e, int) { unbuilt(e, "auto-mode wait"); }
inline void auto_wait_from_gathered(Engine& e) { unbuilt(e, "auto-mode wait"); }
inline void name_plate_until_message(Engine& e) { unbuilt(e, "name plate"); }
inline void clear_page(Engine& e) { unbuilt(e, "message page"); }
// clang-format on

}  // namespace zefr::target
