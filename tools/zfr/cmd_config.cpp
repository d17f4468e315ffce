#include "zfr/commands.h"

namespace zfr {

int cmd_config(Args) { return fail("config: not built yet"); }

}  // namespace zfr
