// Any bytes read as a slot file or as the system save give a game or a reason, never a fault.
// The first byte picks the reader (even: a slot file, odd: the system save); for a slot file
// the next two give the thumbnail size. What is read is written back and must give the same
// bytes (slot files: the same strings, backlog and variables).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "platform/headless/headless_backend.h"
#include "system/save/slot_file.h"
#include "system/save/system_save.h"

namespace {

void slot_file(std::span<const uint8_t> bytes, zefr::ThumbnailSize size) {
  std::string error;
  const auto slot = zefr::decode_slot_file(bytes, size, error);
  if (!slot) {
    if (error.empty()) std::abort();
    return;
  }
  const std::vector<uint8_t> again = zefr::encode_slot_file(*slot, size);
  if (again.size() != bytes.size()) std::abort();
  const auto back = zefr::decode_slot_file(again, size, error);
  if (!back || back->strings != slot->strings || back->backlog != slot->backlog ||
      back->vars.v != slot->vars.v || back->vars.s != slot->vars.s ||
      back->thumbnail.pixels != slot->thumbnail.pixels)
    std::abort();
}

void system_save(std::span<const uint8_t> bytes) {
  static std::unique_ptr<zefr::Kit> kit = [] {
    std::string error;
    return std::make_unique<zefr::Kit>(zefr::make_headless_backend({}, error));
  }();
  zefr::Engine engine(*kit);
  if (zefr::apply_system_save(engine, bytes, true) != zefr::SystemSaveState::kRead) return;
  const std::vector<uint8_t> again =
      zefr::build_system_save(engine, bytes, zefr::FlagWrite::kReplace);
  if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const std::span<const uint8_t> bytes(data + 3, size - 3);
  if (data[0] % 2 == 0) {
    slot_file(bytes, {data[1] % 8, data[2] % 8});
  } else {
    system_save(bytes);
  }
  return 0;
}
