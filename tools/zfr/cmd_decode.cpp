#include "zfr/commands.h"

namespace zfr {

int cmd_decode(Args) { return fail("decode: not built yet"); }

}  // namespace zfr
