// The gallery commands: VIEWER opens a page, GRA_ENTRY marks a picture seen, FULLOPEN unlocks
// everything.
#include "core/gallery_actions.h"
#include "core/interpreter.h"
#include "core/interpreter_step.h"
#include "core/opcode_bindings.h"
#include "core/targets_save.h"
#include "state/gallery_list.h"

namespace zefr {
namespace {

// VIEWER n: b(f0). The script waits after it while the page is open.
int viewer(Step& s) {
  const int page = s.u8();
  if (!s.fault.empty()) return kStepStop;
  s.slot.position = s.wp;
  open_gallery_page(s.engine, page);
  return kStepStop;
}

// GRA_ENTRY name: s(P).
int picture_entry(Step& s) {
  const std::string name = s.text();
  if (!s.fault.empty()) return kStepStop;
  mark_picture_seen(s.engine, name);
  return common_ending(s);
}

// FULLOPEN, then the flags are written as memory has them.
int open_everything(Step& s) {
  unlock_gallery(s.engine);
  target::rewrite_system_save(s.engine);
  return common_ending(s);
}

constexpr OpcodeBinding kGalleryBindings[] = {
    {55, viewer},
    {77, picture_entry},
    {113, open_everything},
};

}  // namespace

std::span<const OpcodeBinding> gallery_opcode_bindings() {
  return kGalleryBindings;
}

}  // namespace zefr
