// Row kernels written for speed with the processor's vector instructions. Each gives the same
// bytes as the reference kernel in its place (kernels.h) for every input; the renderer takes
// whichever set the processor supports.
#pragma once

#include "platform/render/kernels.h"

namespace zefr::render {

const Kernels& sse2_kernels();    // every x86-64 processor has SSE2
const Kernels* avx2_kernels();    // nullptr when the processor lacks AVX2
const Kernels* avx512_kernels();  // nullptr without AVX-512 F and BW
const Kernels& fast_kernels();    // the best set for this processor

}  // namespace zefr::render
