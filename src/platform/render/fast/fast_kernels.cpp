#include "platform/render/fast/fast_kernels.h"

namespace zefr::render {

const Kernels& fast_kernels() {
  const Kernels* avx2 = avx2_kernels();
  return avx2 ? *avx2 : sse2_kernels();
}

}  // namespace zefr::render
