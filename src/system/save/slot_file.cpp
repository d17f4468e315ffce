/*
 * Turns a SlotFile into the exact bytes of a slot file and back. The header is a block of
 * NUL-terminated strings after a leading s16 count, followed by the thumbnail at four bytes per
 * pixel and then the variable banks at fixed offsets. encode_slot_file and decode_slot_file share
 * the offset constants, and HeaderWriter and HeaderReader both start just past the count field.
 * read_slot_caption reads only the first header string, for lists that do not decode the whole
 * file.
 */
#include "system/save/slot_file.h"

#include <algorithm>

#include "system/save/save_bytes.h"

namespace zefr {
namespace {

using namespace save_bytes;

// Bank offsets are counted from the start of the bank area that follows the thumbnail.
constexpr size_t kV = 0, kB = 20000, kF = 50000, kD = 51250, kR = 55250, kL = 59250, kS = 63250;
constexpr size_t kLValues = 1000, kLCopiedS = 500;
// Checks that the S bank, the last one, ends exactly at the fixed bank size.
static_assert(kS + 4000 == kSlotBankBytes && kSlotFixedBytes == 100018);

// Writes NUL-terminated strings into the header block; `pos` may run past the block, and what
// lies beyond it is cut off.
struct HeaderWriter {
  std::vector<uint8_t>& block;
  // Starts at 2 because bytes 0 and 1 hold the backlog count.
  size_t pos = 2;

  void put(const std::string& s) {
    for (char c : s) put_byte(uint8_t(c));
    put_byte(0);
  }
  void put_byte(uint8_t b) {
    // Bytes past the block are dropped, but pos still advances, so callers detect overflow by
    // comparing pos with the block size.
    if (pos < block.size()) block[pos] = b;
    ++pos;
  }
};

struct HeaderReader {
  std::span<const uint8_t> block;
  size_t pos = 2;

  // Returns the text from pos up to the next NUL and moves past that NUL. Returns nullopt when no
  // NUL remains before the end of the block.
  std::optional<std::string> get() {
    const auto end = std::find(block.begin() + std::ptrdiff_t(pos), block.end(), uint8_t{0});
    if (end == block.end()) return std::nullopt;
    std::string s(block.begin() + std::ptrdiff_t(pos), end);
    pos = size_t(end - block.begin()) + 1;
    return s;
  }
};

void encode_banks(const Vars& v, std::span<uint8_t> out) {
  for (size_t i = 0; i < v.v.size(); ++i) set_u16(out, kV + 2 * i, uint16_t(v.v[i]));
  std::ranges::copy(v.b, out.begin() + kB);
  std::ranges::copy(v.f, out.begin() + kF);
  for (size_t i = 0; i < v.dr.size(); ++i) set_u32(out, kD + 4 * i, uint32_t(v.dr[i]));
  for (size_t i = 0; i < kLValues; ++i) set_u16(out, kL + 2 * i, uint16_t(v.l[i]));
  // After the 1000 L values, the first 500 S values are written again as s32, which fills the rest
  // of L's 4000 bytes; decode_banks never reads this copy.
  for (size_t i = 0; i < kLCopiedS; ++i) set_u32(out, kL + 2 * kLValues + 4 * i, uint32_t(v.s[i]));
  for (size_t i = 0; i < v.s.size(); ++i) set_u32(out, kS + 4 * i, uint32_t(v.s[i]));
  static_assert(kR == kD + 4000);  // D and R lie together, as Vars keeps them
}

void decode_banks(std::span<const uint8_t> in, Vars& v) {
  for (size_t i = 0; i < v.v.size(); ++i) v.v[i] = int16_t(get_u16(in, kV + 2 * i));
  std::copy_n(in.begin() + kB, v.b.size(), v.b.begin());
  std::copy_n(in.begin() + kF, v.f.size(), v.f.begin());
  for (size_t i = 0; i < v.dr.size(); ++i) v.dr[i] = int32_t(get_u32(in, kD + 4 * i));
  for (size_t i = 0; i < kLValues; ++i) v.l[i] = int16_t(get_u16(in, kL + 2 * i));
  for (size_t i = 0; i < v.s.size(); ++i) v.s[i] = int32_t(get_u32(in, kS + 4 * i));
}

}  // namespace

size_t slot_file_size(ThumbnailSize size) {
  return size.bytes() + kSlotFixedBytes;
}

std::vector<uint8_t> encode_slot_file(const SlotFile& slot, ThumbnailSize size) {
  std::vector<uint8_t> out(slot_file_size(size));
  std::vector<uint8_t> header(kSlotHeaderBytes);
  HeaderWriter w{header};
  for (const std::string& s : slot.strings) w.put(s);
  // The fixed strings may end exactly at the block's end; one byte more makes the whole file
  // unwritable.
  if (w.pos > kSlotHeaderBytes) return {};
  int16_t count = 0;
  for (const SlotBacklogEntry& entry : slot.backlog) {
    if (count == INT16_MAX) break;
    for (const std::string* s : {&entry.sprites, &entry.background, &entry.speaker, &entry.text})
      w.put(*s);
    // An entry counts only if at least one header byte is left after it. The partly written bytes
    // of an uncounted entry stay in the header, but they are never read back, because the count
    // excludes them.
    if (w.pos > kSlotHeaderBytes - 1) break;
    ++count;
  }
  set_u16(header, 0, uint16_t(count));
  std::ranges::copy(header, out.begin());

  const Image& t = slot.thumbnail;
  // A thumbnail of any other size is not written, so those bytes stay zero.
  if (t.width == size.width && t.height == size.height) {
    for (size_t i = 0; i < t.pixels.size(); ++i) {
      const Pixel p = t.pixels[i];
      std::copy_n(std::array<uint8_t, 4>{p.b, p.g, p.r, p.a}.begin(), 4,
                  out.begin() + std::ptrdiff_t(kSlotHeaderBytes + 4 * i));
    }
  }
  encode_banks(slot.vars, std::span(out).subspan(kSlotHeaderBytes + size.bytes()));
  return out;
}

std::optional<SlotFile> decode_slot_file(std::span<const uint8_t> bytes, ThumbnailSize size,
                                         std::string& error) {
  // The exact length check is what keeps every fixed-offset read below inside the buffer.
  if (bytes.size() != slot_file_size(size)) {
    error = "its length is " + std::to_string(bytes.size()) + " bytes, not the " +
            std::to_string(slot_file_size(size)) + " this game's saves have";
    return std::nullopt;
  }
  SlotFile slot;
  HeaderReader r{bytes.first(kSlotHeaderBytes)};
  for (std::string& s : slot.strings) {
    std::optional<std::string> text = r.get();
    if (!text) {
      error = "its header strings are damaged";
      return std::nullopt;
    }
    s = std::move(*text);
  }
  // The count is read as signed, so a stored count above 32767 turns negative and yields no
  // backlog entries.
  const int16_t count = int16_t(get_u16(bytes, 0));
  for (int k = 0; k < count; ++k) {
    SlotBacklogEntry entry;
    std::optional<std::string> parts[4];
    for (auto& part : parts) part = r.get();
    // An entry whose fourth string has no terminator is dropped, together with every entry after
    // it.
    if (!parts[3]) break;  // the rest was cut off by the end of the header
    slot.backlog.push_back({*parts[0], *parts[1], *parts[2], *parts[3]});
  }

  slot.thumbnail = Image(size.width, size.height);
  for (size_t i = 0; i < slot.thumbnail.pixels.size(); ++i) {
    const uint8_t* p = bytes.data() + kSlotHeaderBytes + 4 * i;
    // The four file bytes go into Pixel's members in file order.
    slot.thumbnail.pixels[i] = {p[0], p[1], p[2], p[3]};
  }
  decode_banks(bytes.subspan(kSlotHeaderBytes + size.bytes()), slot.vars);
  return slot;
}

std::optional<std::string> read_slot_caption(std::span<const uint8_t> header) {
  // Fewer than three bytes cannot hold the count field plus one terminated string.
  if (header.size() < 3) return std::nullopt;
  HeaderReader r{header.first(std::min(header.size(), kSlotHeaderBytes))};
  return r.get();
}

}  // namespace zefr
