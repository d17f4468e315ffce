// Saving into and loading from slots, and the slot files the save/load screen moves about.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "graphics/graphics.h"
#include "platform/files.h"
#include "state/system_values.h"
#include "system/save/save.h"
#include "system/save/slot_snapshot.h"
#include "system/save/system_save.h"
#include "system/save/thumbnail.h"

namespace zefr {
namespace {

namespace fs = std::filesystem;

// Indices into the game's integer parameters for the slot grid and the two reserved pages.
constexpr int kParamColumns = 178, kParamRows = 179, kParamPages = 180;
constexpr int kParamAutoPage = 181, kParamQuickPage = 182;
constexpr int kMaxPages = 20;
constexpr int kNoTitle = '0';
constexpr int kSvNoSaves = 24;  // 1 when no slot holds a save (the title offers no loading)

bool valid_slot(int n) {
  return n >= 1 && n <= kSaveSlotCount;
}

void report(const std::string& what) {
  std::fprintf(stderr, "zefr: %s\n", what.c_str());
}

// Builds "year/month/day hour:minute:second\n" from the local time, followed by the chapter title
// in parameter text 9. When that text is the single character '0', no title follows the newline.
std::string caption_now(Engine& e) {
  const LocalTime t = e.kit.local_time();
  const std::string& title = e.params.param_text[9];
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%d/%02d/%02d %02d:%02d:%02d\n", t.year, t.month, t.day,
                t.hour, t.minute, t.second);
  return stamp + (title.size() == 1 && title[0] == kNoTitle ? std::string() : title);
}

// The in-memory mark changes even when the settings cannot be written. The page stored beside it
// is the page currently shown.
void remember_latest(Engine& e, int n) {
  e.save.latest_slot = n;
  Settings& s = e.settings;
  std::string error;
  if (!s.game_place.write_int(s.section, "LATEST_SAVE", n, error) ||
      !s.game_place.write_int(s.section, "LATEST_SAVE_PAGE", e.save.shown_page, error))
    report("the latest save was not remembered: " + error);
}

bool rename_file(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) report("the save was not moved: " + from + ": " + ec.message());
  return !ec;
}

// Reads the folder only once. Each slot's summary is reset, marked as existing when its file is
// present, and given the first header string as its caption when the header can be read. A present
// file with an unreadable header still counts as existing, with an empty caption. With no save
// folder, nothing is marked as scanned, so a later call tries again.
void scan_slots(Engine& e) {
  if (e.save.slots_scanned || e.paths.save_dir.empty()) return;
  e.save.slots_scanned = true;
  for (int n = 1; n <= kSaveSlotCount; ++n) {
    SlotSummary& summary = e.save.slots[size_t(n - 1)];
    std::vector<uint8_t> header(kSlotHeaderBytes);
    uint64_t size = 0;
    std::string error;
    const std::string path = slot_path(e, n);
    summary = {};
    if (!file_exists(path)) continue;
    summary.exists = true;
    if (read_file_part(path, 0, header, size, error)) {
      summary.caption = read_slot_caption(header).value_or("");
    }
  }
}

// page is 0-based while auto_page and quick_page are 1-based, hence page + 1; a setting of 0
// matches no page.
bool is_reserved_page(const Engine& e, int page) {
  const SlotPages p = slot_pages(e);
  return page + 1 == p.auto_page || page + 1 == p.quick_page;
}

}  // namespace

SlotPages slot_pages(const Engine& e) {
  const auto& param = e.params.param;
  SlotPages p;
  // Zero parameters fall back to a grid of 2 columns by 5 rows, and to 10 pages.
  const int columns = param[kParamColumns] != 0 ? param[kParamColumns] : 2;
  const int rows = param[kParamRows] != 0 ? param[kParamRows] : 5;
  p.per_page = std::clamp(columns * rows, 1, kSaveSlotCount);
  p.pages = param[kParamPages] != 0 ? param[kParamPages] : 10;
  // The page count is limited so that every page fits in the 200 slots. For example, 4 columns by
  // 5 rows gives 20 per page and at most min(20, 200 / 20) = 10 pages.
  p.pages = std::clamp(p.pages, 1, std::min(kMaxPages, kSaveSlotCount / p.per_page));
  p.auto_page = param[kParamAutoPage];
  p.quick_page = param[kParamQuickPage];
  return p;
}

int page_of_slot(const Engine& e, int n) {
  // With 10 per page, slots 1..10 are page 0 and slot 11 is page 1.
  return (n - 1) / slot_pages(e).per_page;
}

int first_slot_of_page(const Engine& e, int page) {
  if (page <= 0) return 0;
  // With 10 per page, page 3 starts at slot 21. A page whose first slot would pass the last slot
  // gives 0. The configured page count is not checked here.
  const int first = (page - 1) * slot_pages(e).per_page + 1;
  return valid_slot(first) ? first : 0;
}

std::string slot_path(const Engine& e, int n) {
  char name[32];
  // %02d pads to two digits only, so slot 123 still gets three digits.
  std::snprintf(name, sizeof name, "save%02d.sav", n);
  return (fs::path(e.paths.save_dir) / name).string();
}

const SlotSummary& slot_summary(Engine& e, int n) {
  // An invalid slot number gets a shared empty summary instead of indexing the array.
  static const SlotSummary kNone;
  if (!valid_slot(n)) return kNone;
  scan_slots(e);
  return e.save.slots[size_t(n - 1)];
}

Image slot_thumbnail(Engine& e, int n) {
  if (!valid_slot(n)) return {};
  const ThumbnailSize size = thumbnail_size(e);
  Image thumbnail(size.width, size.height);
  std::vector<uint8_t> bytes(size.bytes());
  uint64_t file_size = 0;
  std::string error;
  // Reads only the thumbnail bytes that follow the header. The result is an empty picture when the
  // thumbnail size is zero, the read fails, or the file's total length differs from a slot file's.
  if (size.bytes() == 0 ||
      !read_file_part(slot_path(e, n), kSlotHeaderBytes, bytes, file_size, error) ||
      file_size != slot_file_size(size))
    return {};
  for (size_t i = 0; i < thumbnail.pixels.size(); ++i)
    thumbnail.pixels[i] = {bytes[4 * i], bytes[4 * i + 1], bytes[4 * i + 2], bytes[4 * i + 3]};
  return thumbnail;
}

int latest_save(Engine& e) {
  // 0 stands for both "not read yet" and "no latest save", so with no latest save the settings are
  // read on every call. A stored value outside 1..200 becomes 0.
  if (e.save.latest_slot == 0) {
    const Settings& s = e.settings;
    const int n = s.game_place.read_int(s.section, "LATEST_SAVE", 0);
    e.save.latest_slot = valid_slot(n) ? n : 0;
  }
  return e.save.latest_slot;
}

SaveResult save_to_slot(Engine& e, int n) {
  if (!valid_slot(n) || e.vars.s[kSvPlayState] != 1) return SaveResult::kRefused;
  if (e.paths.save_dir.empty()) {
    report("the game was not saved: there is no save folder");
    return SaveResult::kFailed;
  }
  // Saves into the auto or quick page never move the latest mark, so rolling saves leave the
  // latest hand-made save marked.
  if (!is_reserved_page(e, page_of_slot(e, n))) remember_latest(e, n);
  write_system_save(e, FlagWrite::kMerge);
  // The caption is built once, so the file and the cached summary carry the same text.
  const std::string caption = caption_now(e);
  SlotFile slot = snapshot_game(e, caption);
  const ThumbnailSize size = thumbnail_size(e);
  slot.thumbnail = make_thumbnail(e);
  const std::vector<uint8_t> bytes = encode_slot_file(slot, size);
  std::string error;
  if (bytes.empty()) {
    report(slot_path(e, n) + ": the game's texts are too long for a save; nothing was written");
    return SaveResult::kFailed;
  }
  if (!write_file_atomic(slot_path(e, n), bytes, error)) {
    report("the game was not saved: " + error);
    return SaveResult::kFailed;
  }
  // Fills the cache first, so that the folder's one-time read has already happened before this one
  // entry is set directly.
  scan_slots(e);
  e.save.slots[size_t(n - 1)] = {true, caption};
  return SaveResult::kSaved;
}

LoadResult load_slot(Engine& e, int n) {
  if (!valid_slot(n) || e.paths.save_dir.empty()) return LoadResult::kNoSave;
  const std::string path = slot_path(e, n);
  if (!file_exists(path)) return LoadResult::kNoSave;
  std::vector<uint8_t> bytes;
  std::string error;
  std::optional<SlotFile> slot;
  // A read failure and a decode failure both leave slot empty, and error holds the text from
  // whichever step failed.
  if (read_file(path, bytes, error)) slot = decode_slot_file(bytes, thumbnail_size(e), error);
  if (!slot) {
    report(path + ": this save cannot be loaded: " + error);
    return LoadResult::kDamaged;
  }
  // The running game is cleared only after the file has decoded, so a damaged save leaves it as it
  // was.
  delete_object(e, 255);
  remove_sprite(e, 255);
  empty_picture_store(e);
  rebuild_graphics(e, false);
  if (e.hooks.reset_to_script_scene) e.hooks.reset_to_script_scene();
  restore_game(e, *slot);
  return LoadResult::kLoaded;
}

bool delete_slot(Engine& e, int n) {
  if (!valid_slot(n)) return false;
  std::error_code ec;
  // std::filesystem::remove reports no error for a missing file, so deleting an empty slot
  // succeeds.
  fs::remove(slot_path(e, n), ec);
  if (ec) {
    report(slot_path(e, n) + ": " + ec.message());
    return false;
  }
  scan_slots(e);
  e.save.slots[size_t(n - 1)] = {};
  if (latest_save(e) == n) remember_latest(e, 0);
  return true;
}

bool copy_slot(Engine& e, int from, int to) {
  if (!valid_slot(from) || !valid_slot(to) || from == to) return false;
  std::vector<uint8_t> bytes;
  std::string error;
  if (!read_file(slot_path(e, from), bytes, error) ||
      !write_file_atomic(slot_path(e, to), bytes, error)) {
    report("the save was not copied: " + error);
    return false;
  }
  scan_slots(e);
  // The target takes the source's cached summary but not its latest mark.
  e.save.slots[size_t(to - 1)] = e.save.slots[size_t(from - 1)];
  return true;
}

bool move_slot(Engine& e, int from, int to) {
  if (!valid_slot(from) || !valid_slot(to) || from == to) return false;
  // The latest slot is read before the rename so that the mark can follow the file to its new
  // number.
  const int latest = latest_save(e);
  if (!rename_file(slot_path(e, from), slot_path(e, to))) return false;
  scan_slots(e);
  e.save.slots[size_t(to - 1)] = e.save.slots[size_t(from - 1)];
  e.save.slots[size_t(from - 1)] = {};
  if (latest == from) remember_latest(e, to);
  return true;
}

bool swap_slots(Engine& e, int a, int b) {
  if (!valid_slot(a) || !valid_slot(b) || a == b) return false;
  const int latest = latest_save(e);
  const std::string spare = (fs::path(e.paths.save_dir) / "savetmp.sav").string();
  // b's file is parked under savetmp.sav, a's file takes b's name, and then the parked file takes
  // a's name. If the second rename fails, the parked file is renamed back to b.
  if (!rename_file(slot_path(e, b), spare)) return false;
  if (!rename_file(slot_path(e, a), slot_path(e, b))) {
    rename_file(spare, slot_path(e, b));
    return false;
  }
  if (!rename_file(spare, slot_path(e, a))) return false;
  scan_slots(e);
  std::swap(e.save.slots[size_t(a - 1)], e.save.slots[size_t(b - 1)]);
  // The mark follows its file: a latest save in a is the latest in b afterwards, and the other way
  // round.
  if (latest == a || latest == b) remember_latest(e, latest == a ? b : a);
  return true;
}

void capture_thumbnail_screen(Engine& e) {
  e.save.screen_capture = e.kit.back_buffer();
}

void note_whether_saves_exist(Engine& e) {
  bool any = false;
  // The loop stops at the first slot that holds a save; the first call to slot_summary also
  // performs the folder scan.
  for (int n = 1; n <= kSaveSlotCount && !any; ++n) any = slot_summary(e, n).exists;
  e.vars.s[kSvNoSaves] = any ? 0 : 1;
}

}  // namespace zefr
