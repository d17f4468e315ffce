// The program's own window icon, drawn in code so that no resource file is needed.
#pragma once

#include "platform/image.h"

namespace zefr {

Image builtin_window_icon();  // 32 x 32

}  // namespace zefr
