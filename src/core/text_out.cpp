// Text out: each message line the window shows, with the speaker on the name plate, handed to
// the text-out hook as "SPEAKER<TAB>TEXT" in UTF-8 (an empty speaker for narration), and an
// empty line when a new page begins: for screen readers, speech and text-hook tools.
#include "core/targets_message.h"
#include "platform/text_codec.h"
#include "text/page_layout.h"

namespace zefr::target {

void message_line(Engine& e, const std::string& line, int colour) {
  const size_t lines_before = e.message.lines.size();
  zefr::message_line(e, line, colour);
  const MessageState& m = e.message;
  if (!e.hooks.text_out || m.lines.size() == lines_before) return;  // not shown: a screen is open
  if (m.lines.size() == 1) e.hooks.text_out("");
  const std::string speaker = m.name_plate.state == 1 ? plain_text(m.name_plate.name, " ") : "";
  e.hooks.text_out(text::sjis_to_utf8_lossy(speaker) + "\t" +
                   text::sjis_to_utf8_lossy(plain_text(line, " ")));
}

}  // namespace zefr::target
