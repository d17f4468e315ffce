// The message window commands bound to their operations: WIN_OPEN and WIN_CLOSE fade the
// window and end the step, CHG_TW and TW_MODE change the layout and go on.
#include <array>

#include "core/interpreter.h"
#include "core/interpreter_step.h"
#include "core/opcode_bindings.h"
#include "text/window_fade.h"
#include "text/window_layout.h"

namespace zefr {
namespace {

// WIN_OPEN t, WIN_CLOSE t: w(f0).
int window_open(Step& s) {
  open_window(s.engine, s.u16());
  s.slot.position = s.wp;
  return kStepStop;
}

int window_close(Step& s) {
  close_window(s.engine, s.u16());
  s.slot.position = s.wp;
  return kStepStop;
}

// CHG_TW skin, x, y, tx, ty, tw, th, npx, npy, cx, cy: s(f0), then ten words, signed.
int change_window_skin(Step& s) {
  const std::string name = s.text();
  std::array<int32_t, 10> values{};
  for (int32_t& v : values) v = int16_t(s.u16());
  change_window(s.engine, name, values);
  return common_ending(s);
}

// TW_MODE n: b(f0).
int window_mode(Step& s) {
  select_window_layout(s.engine, s.u8());
  return common_ending(s);
}

constexpr OpcodeBinding kWindowBindings[] = {
    {36, window_open},
    {37, window_close},
    {91, change_window_skin},
    {92, window_mode},
};

}  // namespace

std::span<const OpcodeBinding> window_opcode_bindings() {
  return kWindowBindings;
}

}  // namespace zefr
