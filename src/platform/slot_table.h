// A table of objects reached by integer handles. A handle carries the slot's index and the
// generation the slot had when it was made, so a freed handle stays dead even after its slot
// is reused; -1 and every never-made value are dead too.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace zefr {

template <typename T>
class SlotTable {
 public:
  static constexpr int kIndexBits = 20;  // a million live objects
  static constexpr int kMaxGeneration = (1 << (31 - kIndexBits)) - 1;

  // The new object's handle, or -1 when every slot is taken.
  int add(T value) {
    size_t index = free_.empty() ? slots_.size() : free_.back();
    if (index >= (size_t(1) << kIndexBits)) return -1;
    if (index == slots_.size()) {
      slots_.emplace_back();
    } else {
      free_.pop_back();
    }
    Slot& slot = slots_[index];
    slot.value = std::move(value);
    return int(index) | (slot.generation << kIndexBits);
  }

  T* get(int handle) {
    if (handle < 0) return nullptr;
    size_t index = size_t(handle) & ((size_t(1) << kIndexBits) - 1);
    if (index >= slots_.size()) return nullptr;
    Slot& slot = slots_[index];
    if (!slot.value || slot.generation != (handle >> kIndexBits)) return nullptr;
    return &*slot.value;
  }
  const T* get(int handle) const { return const_cast<SlotTable*>(this)->get(handle); }

  // Frees the object; false for a dead handle.
  bool remove(int handle) {
    if (!get(handle)) return false;
    size_t index = size_t(handle) & ((size_t(1) << kIndexBits) - 1);
    Slot& slot = slots_[index];
    slot.value.reset();
    slot.generation = slot.generation == kMaxGeneration ? 0 : slot.generation + 1;
    free_.push_back(index);
    return true;
  }

  void clear() {
    for (size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].value) remove(int(i) | (slots_[i].generation << kIndexBits));
  }

 private:
  struct Slot {
    std::optional<T> value;
    int generation = 0;
  };
  std::vector<Slot> slots_;
  std::vector<size_t> free_;
};

}  // namespace zefr
