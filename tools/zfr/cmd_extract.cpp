#include "zfr/commands.h"

namespace zfr {

int cmd_extract(Args) { return fail("extract: not built yet"); }

}  // namespace zfr
