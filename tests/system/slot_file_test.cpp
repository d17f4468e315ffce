// Slot files: one written here byte by byte from the layout and read back field by field, the
// length and header checks, the backlog cut at the end of the header, a round trip, and the
// thumbnail's nearest-pixel rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "save_fixture.h"
#include "system/save/slot_file.h"
#include "system/save/thumbnail.h"

namespace zefr::save_test {
namespace {

// The string block and the backlog must fit in this header; the thumbnail follows it, then the
// variable banks.
constexpr size_t kHeader = 32768;
constexpr ThumbnailSize kThumb{2, 1};
// 2 x 1 thumbnail pixels at four bytes each.
constexpr size_t kBanks = kHeader + 2 * 1 * 4;  // after the thumbnail
// 100018 is the header's 32768 plus 67250 bytes of banks. The offsets below lay them out: V at 0
// (10000 16-bit values), B at 20000 (30000 bytes), F at 50000 (10000 bits), D at 51250 and R at
// 55250 (1000 32-bit values each), L at 59250 (1000 16-bit values), a 2000-byte S copy, and S at
// 63250 (1000 32-bit values) up to the end.
constexpr size_t kSize = 2 * 1 * 4 + 100018;

// Little-endian, lowest byte first.
void put_u16(std::vector<uint8_t>& f, size_t at, uint16_t v) {
  f[at] = uint8_t(v);
  f[at + 1] = uint8_t(v >> 8);
}

struct HandMade {
  // The buffer starts zero-filled, so the zero after each string written by text() ends it.
  std::vector<uint8_t> bytes = std::vector<uint8_t>(kSize);
  // Strings start after the two-byte backlog count.
  size_t pos = 2;
  void text(const std::string& s) {
    std::copy(s.begin(), s.end(), bytes.begin() + std::ptrdiff_t(pos));
    pos += s.size() + 1;
  }
};

std::vector<uint8_t> hand_made_slot() {
  HandMade f;
  put_u16(f.bytes, 0, 2);  // two backlog entries
  // Writes the 114 header strings in order; every index not named is an empty string, one zero
  // byte. The test reads index 64 as kSlotNames + 5 and index 113 as kSlotPreviousEffects + 4.
  for (int i = 0; i < 114; ++i) {
    switch (i) {
      case 0:
        f.text("2026/12/13 09:08:07\nCHAPTER");
        break;
      case 1:
        f.text("MAIN");
        break;
      case 2:
        f.text("CALLER");
        break;
      case 12:
        f.text("BG01");
        break;
      case 15:
        f.text("SPRITE_A");
        break;
      case 58:
        f.text("line one\nline two");
        break;
      case 64:
        f.text("TITLE9");
        break;
      case 65:
        f.text("RAIN.WIND..");
        break;
      case 98:
        f.text("FACE1");
        break;
      case 113:
        f.text("LAST");
        break;
      default:
        f.text("");
        break;
    }
  }
  // Two backlog entries of four strings each, newest first, written straight after the header
  // strings.
  for (const char* s : {"S1,S2,1", "BG02", "NAME,V01", "newest text", "", "BG01", "", "oldest"})
    f.text(s);
  // Thumbnail: two pixels, blue green red alpha.
  const uint8_t pixels[] = {1, 2, 3, 4, 5, 6, 7, 8};
  std::copy(std::begin(pixels), std::end(pixels), f.bytes.begin() + kHeader);
  // uint16_t(-2) stores the two bytes of -2, which must be read as signed to come back as -2.
  put_u16(f.bytes, kBanks + 2 * 5, uint16_t(-2));          // V5
  f.bytes[kBanks + 20000 + 12345] = 200;                   // B12345
  // Bit 9999 is bit 7 of byte 1249 of the F bank, counting from the lowest bit.
  f.bytes[kBanks + 50000 + 9999 / 8] = 1 << (9999 % 8);    // F9999
  put_u32(f.bytes, kBanks + 51250 + 4 * 7, uint32_t(-9));  // D7
  // Read back as dr[1999]: D and R form one array, with R as its second thousand.
  put_u32(f.bytes, kBanks + 55250 + 4 * 999, 70000);       // R999
  put_u16(f.bytes, kBanks + 59250 + 2 * 99, 321);          // L99
  // Lies in the 2000 bytes between L and S; the check on s[0] shows the reader skips them.
  put_u32(f.bytes, kBanks + 59250 + 2000, 555);            // the S copy, passed over
  put_u32(f.bytes, kBanks + 63250 + 4 * 802, 4242);        // S802
  return f.bytes;
}

TEST(SlotFile, AHandMadeFileIsReadFieldByField) {
  std::string error;
  const auto slot = decode_slot_file(hand_made_slot(), kThumb, error);
  ASSERT_TRUE(slot) << error;
  EXPECT_EQ(slot->strings[kSlotCaption], "2026/12/13 09:08:07\nCHAPTER");
  EXPECT_EQ(slot->strings[kSlotScript], "MAIN");
  EXPECT_EQ(slot->strings[kSlotCallScripts], "CALLER");
  EXPECT_EQ(slot->strings[kSlotBackground], "BG01");
  EXPECT_EQ(slot->strings[kSlotSprites], "SPRITE_A");
  EXPECT_EQ(slot->strings[kSlotPageLines], "line one\nline two");
  EXPECT_EQ(slot->strings[kSlotNames + 5], "TITLE9");
  EXPECT_EQ(slot->strings[kSlotLoops], "RAIN.WIND..");
  EXPECT_EQ(slot->strings[kSlotFace], "FACE1");
  EXPECT_EQ(slot->strings[kSlotPreviousEffects + 4], "LAST");
  ASSERT_EQ(slot->backlog.size(), 2u);
  EXPECT_EQ(slot->backlog[0], (SlotBacklogEntry{"S1,S2,1", "BG02", "NAME,V01", "newest text"}));
  EXPECT_EQ(slot->backlog[1], (SlotBacklogEntry{"", "BG01", "", "oldest"}));
  ASSERT_EQ(slot->thumbnail.pixels.size(), 2u);
  EXPECT_EQ(slot->thumbnail.pixels[1], (Pixel{5, 6, 7, 8}));
  EXPECT_EQ(slot->vars.v[5], -2);
  EXPECT_EQ(slot->vars.b[12345], 200);
  EXPECT_TRUE(test_bit(slot->vars.f, 9999));
  EXPECT_EQ(slot->vars.dr[7], -9);
  EXPECT_EQ(slot->vars.dr[1000 + 999], 70000);
  EXPECT_EQ(slot->vars.l[99], 321);
  EXPECT_EQ(slot->vars.s[0], 0);  // the copy in the L block is not read
  EXPECT_EQ(slot->vars.s[802], 4242);
}

TEST(SlotFile, WrongLengthsAndDamagedHeadersAreRefused) {
  std::vector<uint8_t> short_file = hand_made_slot();
  short_file.pop_back();
  std::vector<uint8_t> long_file = hand_made_slot();
  long_file.push_back(0);
  std::vector<uint8_t> no_end = hand_made_slot();
  // Overwriting every byte from the first string to the header's end removes every string
  // terminator.
  std::fill(no_end.begin() + 2, no_end.begin() + kHeader, uint8_t{'x'});
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    ThumbnailSize size;
    const char* message;
  };
  // A 1 x 1 thumbnail expects 4 bytes fewer, so a correct file still fails the length check.
  const Case cases[] = {
      {"short", short_file, kThumb, "length"},
      {"long", long_file, kThumb, "length"},
      {"other thumbnail size", hand_made_slot(), {1, 1}, "length"},
      {"strings without end", no_end, kThumb, "header strings are damaged"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(decode_slot_file(c.bytes, c.size, error)) << c.name;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
  }
}

TEST(SlotFile, RoundTripsAndWritesTheSCopyIntoTheLBlock) {
  SlotFile slot;
  for (size_t i = 0; i < slot.strings.size(); ++i) slot.strings[i] = "s" + std::to_string(i);
  slot.backlog = {{"a", "b", "c", "d"}, {"e", "f", "g", "h"}};
  slot.thumbnail = Image(2, 1, Pixel{9, 8, 7, 6});
  slot.vars.v[9999] = -1;
  slot.vars.s[499] = 77;
  slot.vars.s[999] = -5;
  slot.vars.l[999] = 12;
  const std::vector<uint8_t> bytes = encode_slot_file(slot, kThumb);
  ASSERT_EQ(bytes.size(), kSize);
  // The S copy holds s[0] to s[499], 500 four-byte values filling the 2000 bytes after L, so
  // s[499] sits 2000 + 4 * 499 bytes past L. s[999] appears only in the S bank.
  EXPECT_EQ(get_u32(bytes, kBanks + 59250 + 2000 + 4 * 499), 77u);
  std::string error;
  const auto back = decode_slot_file(bytes, kThumb, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->strings, slot.strings);
  EXPECT_EQ(back->backlog, slot.backlog);
  EXPECT_EQ(back->thumbnail.pixels, slot.thumbnail.pixels);
  EXPECT_EQ(back->vars.v, slot.vars.v);
  EXPECT_EQ(back->vars.s, slot.vars.s);
  EXPECT_EQ(back->vars.l, slot.vars.l);
}

TEST(SlotFile, KeepsOnlyTheNewestBacklogEntriesThatFitTheHeader) {
  SlotFile slot;
  // 114 empty strings take 116 bytes with the count; each entry then takes 1000 + 4.
  for (int k = 0; k < 40; ++k)
    slot.backlog.push_back({"", "", "", std::string(1000, 'a' + k % 26)});
  const std::vector<uint8_t> bytes = encode_slot_file(slot, {});
  // (32768 - 1 - 116) / 1004 = 32; a 33rd entry would need 33132 bytes.
  const int fits = int((kHeader - 1 - 116) / 1004);
  // The count is the first two bytes, read as a signed 16-bit value.
  EXPECT_EQ(int16_t(bytes[0] | bytes[1] << 8), fits);
  std::string error;
  const auto back = decode_slot_file(bytes, {}, error);
  ASSERT_TRUE(back) << error;
  ASSERT_EQ(back->backlog.size(), size_t(fits));
  // The kept entries are the front of the list, entries 0 to 31.
  EXPECT_EQ(back->backlog.front(), slot.backlog.front());
  EXPECT_EQ(back->backlog.back(), slot.backlog[size_t(fits - 1)]);

  SlotFile too_long;
  too_long.strings[kSlotPageLines] = std::string(kHeader, 'x');
  // A single string as long as the whole header cannot fit, and encoding then gives no bytes at
  // all.
  EXPECT_TRUE(encode_slot_file(too_long, {}).empty());
}

TEST(Thumbnail, PicksTheNearestPixelWithTheStepsOfItsSource) {
  // A picture whose pixel (x, y) holds x in blue and y in green.
  const auto grid = [](int w, int h) {
    // Blue and green hold x and y cut to 8 bits. Both sides of the checks are cut the same way, so
    // 795 compares as 27.
    Image image(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) image.at(x, y) = {uint8_t(x), uint8_t(y), 0, 255};
    return image;
  };
  struct Case {
    int w, h;            // source
    ThumbnailSize size;  // target
    int bits;
    int x, y;    // target pixel
    int sx, sy;  // the source pixel it shows
  };
  // The step is source size times 2^bits over target size, rounded down, and a target coordinate
  // times the step, shifted right by bits, gives the source pixel. For example, 800 to 160 at 4
  // bits has step 80, and 159 * 80 >> 4 = 795; 4 to 2 at 8 bits has step 512, and 1 * 512 >> 8 =
  // 2.
  const Case cases[] = {
      {4, 2, {2, 1}, 8, 1, 0, 2, 0},       {800, 600, {160, 120}, 4, 159, 119, 795, 595},
      {100, 100, {3, 3}, 8, 2, 2, 66, 66},  // step 8533: 2 * 8533 >> 8 = 66
      {100, 100, {3, 3}, 4, 2, 2, 66, 66},  // step 533: 1066 >> 4 = 66
      {7, 5, {7, 5}, 8, 6, 4, 6, 4},
  };
  for (const Case& c : cases) {
    const Image out = scale_thumbnail(grid(c.w, c.h), c.size, c.bits);
    ASSERT_EQ(out.width, c.size.width);
    EXPECT_EQ(out.at(c.x, c.y).b, uint8_t(c.sx)) << c.w << "x" << c.h << " bits " << c.bits;
    EXPECT_EQ(out.at(c.x, c.y).g, uint8_t(c.sy)) << c.w << "x" << c.h << " bits " << c.bits;
  }
}

}  // namespace
}  // namespace zefr::save_test
