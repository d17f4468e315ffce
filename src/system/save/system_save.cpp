/*
 * Moves the per-player system save between engine memory and a fixed-size byte image.
 * apply_system_save reads that image into memory and build_system_save writes memory back into
 * one. Both walk the same four flag blocks from flag_blocks, so reading and writing agree on
 * offsets. read_system_save and write_system_save add the file access around them. A read sets
 * engine.save.system_save_read, and writes are refused until that flag is set, so start-up must
 * read before anything writes. Flags are OR-ed in on read and merged or replaced on write, while
 * the trailing player bytes sit after the checksum and are not covered by it.
 */
#include "system/save/system_save.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <type_traits>

#include "platform/files.h"
#include "system/save/checksum.h"
#include "system/save/save_bytes.h"

namespace zefr {
namespace {

using namespace save_bytes;

constexpr size_t kReservedAt = 0;
constexpr size_t kReadTextAt = 4;
constexpr size_t kSeenAt = kReadTextAt + kReadTextBytes;
constexpr size_t kSpareAt = kSeenAt + kSeenFlagBytes;
constexpr size_t kEAt = kSpareAt + kSpareFlagBytes;
constexpr size_t kEBytes = 125;
constexpr size_t kGAt = kEAt + kEBytes;
constexpr size_t kGCount = 100;
constexpr size_t kChecksumAt = kGAt + 4 * kGCount;
constexpr size_t kPlayerBytesAt = kChecksumAt + 4;
constexpr size_t kPlayerBytesFirst = kPerGameBytes;  // B20000
constexpr size_t kPlayerBytes = 10000;
// Pins the chained offsets to the layout in the header. For example, kEAt = 4 + 65536 + 2048 + 512
// = 68100, and kGAt + 4 * 100 = 68625 = kSystemSaveChecked, so a changed size constant breaks the
// build instead of the file format.
static_assert(kSeenAt == 65540 && kSpareAt == 67588 && kEAt == 68100 && kGAt == 68225);
static_assert(kChecksumAt == kSystemSaveChecked && kPlayerBytesAt == 68629);
static_assert(kPlayerBytesAt + kPlayerBytes == kSystemSaveSize);

// Settings that a first start without a system save keeps at the game's defaults; every other
// setting starts at 0.
constexpr int kDefaultedSettings[] = {66, 63, 54, 55, 56, 57, 67, 48, 47, 46, 69, 58, 65};

// The flag blocks of the file, each with its place in memory.
template <typename Byte>
struct FlagBlock {
  size_t at;
  std::span<Byte> memory;
};

// A const Engine yields spans of const bytes, so the const build_system_save and the mutating
// apply_system_save share one table. Each block's length is the length of its array in memory.
template <typename E>
auto flag_blocks(E& e) {
  using Byte = std::conditional_t<std::is_const_v<E>, const uint8_t, uint8_t>;
  return std::array<FlagBlock<Byte>, 4>{{{kReadTextAt, std::span<Byte>(e.run.read_text)},
                                         {kSeenAt, std::span<Byte>(e.save.seen)},
                                         {kSpareAt, std::span<Byte>(e.save.spare)},
                                         {kEAt, std::span<Byte>(e.vars.e)}}};
}

bool checksum_matches(std::span<const uint8_t> file) {
  // The length test comes first, so the checksum field is only read from a full-size image. An
  // empty span, such as a missing or unreadable file, always fails.
  return file.size() == kSystemSaveSize &&
         get_u32(file, kChecksumAt) == save_checksum(file.first(kSystemSaveChecked));
}

void clear_flags(Engine& e) {
  for (const auto& block : flag_blocks(e)) std::ranges::fill(block.memory, uint8_t{0});
}

void clear_player_bytes(Engine& e) {
  std::fill_n(e.vars.b.begin() + kPlayerBytesFirst, kPlayerBytes, uint8_t{0});
}

}  // namespace

std::string system_save_path(const Engine& engine) {
  return (std::filesystem::path(engine.paths.save_dir) / "save00.sav").string();
}

SystemSaveState apply_system_save(Engine& e, std::span<const uint8_t> file, bool present) {
  auto& g = e.vars.g;
  // A missing file keeps only the listed settings at their current (default) values and zeroes the
  // other G entries. Player bytes and the reserved bytes are left as they are.
  if (!present) {
    clear_flags(e);
    std::array<int32_t, kGCount> kept{};
    for (int n : kDefaultedSettings) kept[size_t(n)] = g[size_t(n)];
    g = kept;
    return SystemSaveState::kMissing;
  }
  // Unlike the missing case, a damaged file keeps no defaults: flags, all settings, player bytes
  // and the reserved bytes are zeroed.
  if (!checksum_matches(file)) {
    clear_flags(e);
    g.fill(0);
    clear_player_bytes(e);
    e.save.reserved.fill(0);
    return SystemSaveState::kDamaged;
  }
  std::copy_n(file.begin() + kReservedAt, e.save.reserved.size(), e.save.reserved.begin());
  for (const auto& block : flag_blocks(e)) {
    // OR-ing means a flag already set in memory stays set; the file can only add flags, never
    // clear them.
    for (size_t i = 0; i < block.memory.size(); ++i) block.memory[i] |= file[block.at + i];
  }
  // Settings are stored as unsigned 32-bit words and cast back, so -1 written as 0xFFFFFFFF reads
  // back as -1.
  for (size_t i = 0; i < kGCount; ++i) g[i] = int32_t(get_u32(file, kGAt + 4 * i));
  std::copy_n(file.begin() + kPlayerBytesAt, kPlayerBytes, e.vars.b.begin() + kPlayerBytesFirst);
  return SystemSaveState::kRead;
}

std::vector<uint8_t> build_system_save(const Engine& e, std::span<const uint8_t> old_file,
                                       FlagWrite mode) {
  std::vector<uint8_t> out(kSystemSaveSize);
  // A valid old file is copied whole, so its reserved bytes and every flag on disk survive.
  // Otherwise the reserved bytes come from memory and the rest of the zero-initialised vector
  // starts at 0.
  if (checksum_matches(old_file))
    std::ranges::copy(old_file, out.begin());
  else
    std::ranges::copy(e.save.reserved, out.begin() + kReservedAt);
  for (const auto& block : flag_blocks(e)) {
    for (size_t i = 0; i < block.memory.size(); ++i) {
      uint8_t& on_disk = out[block.at + i];
      // With disk byte 0x05 and memory byte 0x03, kMerge writes 0x07 and kReplace writes 0x03.
      on_disk = mode == FlagWrite::kMerge ? uint8_t(on_disk | block.memory[i]) : block.memory[i];
    }
  }
  for (size_t i = 0; i < kGCount; ++i) set_u32(out, kGAt + 4 * i, uint32_t(e.vars.g[i]));
  // The checksum is taken after the flags and settings are in place. The player bytes copied next
  // lie outside the checksummed range.
  set_u32(out, kChecksumAt, save_checksum(std::span(out).first(kSystemSaveChecked)));
  std::copy_n(e.vars.b.begin() + kPlayerBytesFirst, kPlayerBytes, out.begin() + kPlayerBytesAt);
  return out;
}

SystemSaveState read_system_save(Engine& engine) {
  const std::string path = system_save_path(engine);
  std::vector<uint8_t> file;
  std::string error;
  const bool present = file_exists(path);
  // A failed read only prints a message; the bytes still go through apply_system_save with present
  // true. Unless they form a full image with a matching checksum, they count as damaged.
  if (present && !read_file(path, file, error)) {
    std::fprintf(stderr, "zefr: %s\n", error.c_str());
  }
  const SystemSaveState state = apply_system_save(engine, file, present);
  // Set for every outcome, including missing and damaged, so that later writes are allowed and
  // replace the file.
  engine.save.system_save_read = true;
  if (state == SystemSaveState::kDamaged) {
    // The damaged bytes are kept aside for the player; the next write replaces the file.
    const std::string kept = path + ".damaged";
    // An empty buffer, such as an unreadable file, is not copied aside, and the message then names
    // no copy.
    const bool copied = !file.empty() && write_file_atomic(kept, file, error);
    std::fprintf(stderr,
                 "zefr: %s is damaged (wrong length or checksum): read-text flags and settings "
                 "start afresh%s%s\n",
                 path.c_str(), copied ? "; its bytes are kept in " : "",
                 copied ? kept.c_str() : "");
  }
  return state;
}

bool write_system_save(Engine& engine, FlagWrite mode) {
  if (!engine.save.system_save_read) return false;
  const std::string path = system_save_path(engine);
  std::vector<uint8_t> old_file;
  std::string error;
  // A read error is ignored here; build_system_save treats an unreadable or damaged old file as
  // contributing nothing.
  if (file_exists(path)) read_file(path, old_file, error);
  const std::vector<uint8_t> bytes = build_system_save(engine, old_file, mode);
  if (!write_file_atomic(path, bytes, error)) {
    std::fprintf(stderr, "zefr: the system save was not written: %s\n", error.c_str());
    return false;
  }
  return true;
}

}  // namespace zefr
