#include "zfr/commands.h"

namespace zfr {

int cmd_key(Args) { return fail("key: not built yet"); }

}  // namespace zfr
