// The window skin's record: the message window's fade and layout, the interface pictures'
// drawables, the click-wait mark and the quick buttons.
#pragma once

namespace zefr {

struct WindowState {};

}  // namespace zefr
