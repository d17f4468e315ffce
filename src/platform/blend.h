// How a draw meets what is already in its target (the rules are in render/kernels.h).
#pragma once

namespace zefr {

enum class BlendMode { None, Alpha, Add, Subtract, Multiply };

}  // namespace zefr
