// The developer commands: DBG_MODE and WATCH keep their values in the developer log record.
#include "core/interpreter.h"
#include "core/opcodes_handlers.h"

namespace zefr::op {

int developer_mode(Step& s) {
  s.engine.devlog.developer_flag = s.u8();
  return common_ending(s);
}

// WATCH ON (255), WATCH OFF (254), or WATCH slot,variable.
int watch(Step& s) {
  DevLog& log = s.engine.devlog;
  const uint8_t slot = s.u8();
  if (slot == 255 || slot == 254) {
    log.watch_on = slot == 255;
  } else {
    log.watch[slot] = uint32_t(s.u16()) + 1;
  }
  return common_ending(s);
}

}  // namespace zefr::op
