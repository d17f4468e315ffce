// The system save "save00.sav": what belongs to the player rather than to one play-through.
//
//   offset  size    content
//   0       4       reserved, carried from the file as it was
//   4       65536   read-text flags, bit k in byte k >> 3 under 1 << (k & 7)
//   65540   2048    seen-picture flags
//   67588   512     a spare flag block, carried and merged, never set
//   68100   125     E0..E999 as bits
//   68225   400     G0..G99, signed 32-bit little-endian
//   68625   4       checksum (save_checksum) of bytes 0..68624
//   68629   10000   B20000..B29999, one byte each, outside the checksum
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "state/engine.h"

namespace zefr {

inline constexpr size_t kSystemSaveSize = 78629;
inline constexpr size_t kSystemSaveChecked = 68625;  // bytes the checksum covers

enum class SystemSaveState {
  kRead,     // the checksum matched: flags, settings and B20000.. came from the file
  kMissing,  // no file: flags cleared, the settings keep their defaults
  kDamaged,  // wrong length or checksum: flags, settings and B20000.. cleared
};

// How a write treats the flags already on disk: merged (a flag set on disk stays set) or
// replaced by the ones in memory (after a command cleared some on purpose).
enum class FlagWrite { kMerge, kReplace };

// "PATH/save00.sav" in the save folder.
std::string system_save_path(const Engine& engine);

// Puts a system save file's contents into the running game, as start-up does once. A missing
// file keeps the settings' defaults; a damaged one clears everything it would have given.
SystemSaveState apply_system_save(Engine& engine, std::span<const uint8_t> file, bool present);

// The bytes to write: the flags in memory merged into (or replacing) those of `old_file`, the
// current settings and B20000..B29999, a fresh checksum. An old file of the wrong length or
// with a wrong checksum contributes nothing, so damaged bytes never gain a valid checksum.
std::vector<uint8_t> build_system_save(const Engine& engine, std::span<const uint8_t> old_file,
                                       FlagWrite mode);

// Reads the system save at start-up. A damaged file is named on stderr and its bytes are kept
// beside it as "save00.sav.damaged". Returns what it found.
SystemSaveState read_system_save(Engine& engine);

// Writes the system save atomically; false, and a message on stderr, when it cannot. Nothing is
// written before start-up has read the file (a run that ended early knows nothing to keep).
bool write_system_save(Engine& engine, FlagWrite mode);

}  // namespace zefr
