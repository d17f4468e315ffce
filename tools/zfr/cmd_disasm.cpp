#include "zfr/commands.h"

namespace zfr {

int cmd_disasm(Args) { return fail("disasm: not built yet"); }

}  // namespace zfr
