// The message display's drawing step and text end, until the page items are drawn: nothing is
// drawn and there is no text end. The message display's own files replace this one.
#include "text/message_display.h"

namespace zefr {

void draw_message_text(Engine& /*engine*/, int /*window_alpha*/) {}

TextEnd message_text_end(const Engine& /*engine*/) {
  return {};
}

}  // namespace zefr
