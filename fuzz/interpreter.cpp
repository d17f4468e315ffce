// Runs arbitrary bytes as the code of the main script slot for a bounded number of steps: no
// input may read outside the slot or crash; lying records stop the script scene.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/interpreter.h"
#include "platform/headless/headless_backend.h"
#include "state/script_slots.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > zefr::kMaxCodeSize) return 0;
  std::string error;
  static zefr::Kit kit(zefr::make_headless_backend({}, error));
  auto engine = std::make_unique<zefr::Engine>(kit);
  engine->run.script_key = "fuzz-script-key-0000";

  zefr::CompiledScript script;
  script.code.assign(data, data + size);
  script.strings = {"A", "B:C", "CANCEL"};
  script.label_positions = {0, uint16_t(size / 2)};
  script.label_names = {"START", "HALF"};
  zefr::fill_slot(engine->slots.slot[0], script, "FUZZ");
  engine->modes.scene = zefr::kSceneScript;

  for (int step = 0; step < 2000 && engine->modes.scene == zefr::kSceneScript; ++step) {
    zefr::interpreter_step(*engine);
    engine->modes.wait_kind = zefr::kWaitNone;
    engine->modes.busy = 0;
  }
  return 0;
}
