// The rolling saves: quick saves and the automatic saves at choices keep the ten newest of
// their kind on their reserved page, newest first.
#include <filesystem>
#include <system_error>

#include "state/system_values.h"
#include "system/save/save.h"

namespace zefr {
namespace {

constexpr int kRollingSaves = 10;

// Makes room at `base`: the first free slot of the ten (or the oldest, dropped) and every
// newer save moved up one place. Each step leaves every slot file whole.
bool roll_saves(Engine& e, int base) {
  int free_slot = base + kRollingSaves - 1;
  for (int n = base; n < base + kRollingSaves; ++n) {
    if (!slot_summary(e, n).exists) {
      free_slot = n;
      break;
    }
  }
  if (slot_summary(e, free_slot).exists && !delete_slot(e, free_slot)) return false;
  for (int k = free_slot; k > base; --k) {
    if (!move_slot(e, k - 1, k)) return false;
  }
  return true;
}

bool rolling_save(Engine& e, int page) {
  const int base = first_slot_of_page(e, page);
  if (base == 0 || base + kRollingSaves - 1 > kSaveSlotCount) return false;
  if (!roll_saves(e, base)) return false;
  return save_to_slot(e, base) == SaveResult::kSaved;
}

}  // namespace

bool quick_save(Engine& e) {
  if (e.vars.s[kSvSaveRestriction] != 0 || e.vars.s[kSvPlayState] != 1) return false;
  if (first_slot_of_page(e, slot_pages(e).quick_page) == 0) return false;
  capture_thumbnail_screen(e);
  return rolling_save(e, slot_pages(e).quick_page);
}

bool quick_load(Engine& e) {
  const int base = first_slot_of_page(e, slot_pages(e).quick_page);
  return base != 0 && load_slot(e, base) == LoadResult::kLoaded;
}

void auto_save(Engine& e) {
  if (e.vars.s[kSvPlayState] == 0 || e.vars.s[kSvSaveRestriction] > 0) return;
  if (e.save.restoring != 0 || e.run.just_loaded != 0) return;
  capture_thumbnail_screen(e);
  rolling_save(e, slot_pages(e).auto_page);
}

}  // namespace zefr
