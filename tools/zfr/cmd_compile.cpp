#include "zfr/commands.h"

namespace zfr {

int cmd_compile(Args) { return fail("compile: not built yet"); }

}  // namespace zfr
