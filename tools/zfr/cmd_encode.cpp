#include "zfr/commands.h"

namespace zfr {

int cmd_encode(Args) { return fail("encode: not built yet"); }

}  // namespace zfr
