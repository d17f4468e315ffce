#include "platform/render/fast/fast_kernels.h"

namespace zefr::render {

// Tries the widest vector set first, then AVX2, then SSE2, which needs no check.
const Kernels& fast_kernels() {
  if (const Kernels* avx512 = avx512_kernels()) return *avx512;
  if (const Kernels* avx2 = avx2_kernels()) return *avx2;
  return sse2_kernels();
}

}  // namespace zefr::render
