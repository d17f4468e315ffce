#include "zfr/commands.h"

namespace zfr {

int cmd_pack(Args) { return fail("pack: not built yet"); }

}  // namespace zfr
