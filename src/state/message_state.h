// The message display's record: the page being typed, the window and its button bar, and the
// backlog history lists that the save files keep.
#pragma once

namespace zefr {

struct MessageState {};

}  // namespace zefr
