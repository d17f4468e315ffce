// Archive directories and compiled scripts: reading a full directory, indexing it, finding
// names, descrambling and reading a slot-sized script.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "archive/archives.h"
#include "archive/script_scramble.h"
#include "script/compiled_file.h"

namespace {

using namespace zefr;

// Builds a directory with the most entries the format allows, named PICTURE_0, PICTURE_1 and so
// on, written in the plain entry layout, so every benchmark below works at that limit; the count
// is stored in a 16-bit field, so kMaxArchiveEntries has to fit in uint16_t.
std::vector<uint8_t> full_directory() {
  std::vector<ArchiveEntry> entries(kMaxArchiveEntries);
  for (size_t k = 0; k < entries.size(); ++k) entries[k].name = "PICTURE_" + std::to_string(k);
  ArchiveHeader header;
  header.magic[3] = '1';
  header.entry_size = 32;
  header.entry_count = uint16_t(entries.size());
  return write_directory(header, entries, EntryLayout::kPlain);
}

// The header is parsed once before the loop, so only parse_directory is timed; items processed
// counts entries, which makes items per second entries parsed per second.
void BM_ReadFullDirectory(benchmark::State& state) {
  std::vector<uint8_t> bytes = full_directory();
  auto header = parse_archive_header(bytes);
  for (auto _ : state) {
    // The directory is read from 16 bytes in, after the header that parse_archive_header read.
    auto entries =
        parse_directory(*header, std::span(bytes).subspan(16), EntryLayout::kPlain, nullptr);
    benchmark::DoNotOptimize(entries);
  }
  state.SetItemsProcessed(state.iterations() * kMaxArchiveEntries);
}
BENCHMARK(BM_ReadFullDirectory);

void BM_IndexFullVolume(benchmark::State& state) {
  std::vector<uint8_t> bytes = full_directory();
  ArchiveVolume volume;
  volume.entries = *parse_directory(*parse_archive_header(bytes), std::span(bytes).subspan(16),
                                    EntryLayout::kPlain, nullptr);
  for (auto _ : state) {
    // The same volume is indexed again on each iteration, so each pass rebuilds the index over all
    // entries.
    index_volume(volume);
    benchmark::DoNotOptimize(volume.index.size());
  }
  state.SetItemsProcessed(state.iterations() * kMaxArchiveEntries);
}
BENCHMARK(BM_IndexFullVolume);

void BM_FindEntry(benchmark::State& state) {
  std::vector<uint8_t> bytes = full_directory();
  ArchiveVolume volume;
  volume.entries = *parse_directory(*parse_archive_header(bytes), std::span(bytes).subspan(16),
                                    EntryLayout::kPlain, nullptr);
  index_volume(volume);
  // The three names are looked up in turn (k++ % 3): a lower-case spelling of a stored name, an
  // upper-case name near the top of the numbering, and a name that is not in the directory.
  const std::string names[] = {"picture_12345", "PICTURE_65534", "missing"};
  size_t k = 0;
  for (auto _ : state) benchmark::DoNotOptimize(find_entry(volume, names[k++ % 3]));
}
BENCHMARK(BM_FindEntry);

// Appends three-byte records, one per line number, until the code is within 10 bytes of
// kMaxCodeSize, then ends it with a 0; the 3000 strings and 256 labels at positions 0, 6, 12 and
// so on add the tables that read_compiled must also parse.
CompiledScript slot_sized_script() {
  CompiledScript s;
  s.line_count = 6000;
  for (uint16_t line = 0; s.code.size() + 10 < kMaxCodeSize; ++line)
    append_record(s.code, line, std::vector<uint8_t>{1, uint8_t(line), uint8_t(line >> 8)});
  s.code.push_back(0);
  for (int k = 0; k < 3000; ++k) s.strings.push_back("text line " + std::to_string(k));
  for (int k = 0; k < 256; ++k) {
    s.label_positions.push_back(uint16_t(k * 6));
    s.label_names.push_back("LABEL" + std::to_string(k));
  }
  return s;
}

void BM_DescrambleAndReadScript(benchmark::State& state) {
  std::vector<uint8_t> stored = write_compiled(slot_sized_script());
  // Scrambled once outside the loop; each iteration descrambles a fresh copy in place, because
  // descrambling the same buffer twice would not give the written bytes back.
  scramble_script(stored, "zefr-open-script-key");
  for (auto _ : state) {
    std::vector<uint8_t> bytes = stored;
    descramble_script(bytes, "zefr-open-script-key");
    auto script = read_compiled(bytes, nullptr);
    benchmark::DoNotOptimize(script);
  }
  // Throughput is counted on the stored size, including the tables and not only the code.
  state.SetBytesProcessed(state.iterations() * int64_t(stored.size()));
}
BENCHMARK(BM_DescrambleAndReadScript);

}  // namespace
