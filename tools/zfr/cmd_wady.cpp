#include "zfr/commands.h"

namespace zfr {

int cmd_wady(Args) { return fail("wady: not built yet"); }

}  // namespace zfr
