#include "zfr/commands.h"

namespace zfr {

int cmd_list(Args) { return fail("list: not built yet"); }

}  // namespace zfr
