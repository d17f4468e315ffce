#include "script/sjis.h"

#include <gtest/gtest.h>

namespace zefr::sjis {
namespace {

// "表" is 0x95 0x5C: its trail byte is the byte of `\`. "ハ" is 0x83 0x6E: its trail byte is
// the byte of `n`. "　" (full-width blank) is 0x81 0x40: its trail byte is the byte of `@`.
const std::string kHyou = "\x95\x5C";
const std::string kHa = "\x83\x6E";
const std::string kWideBlank = "\x81\x40";

TEST(SjisLeadByte, RangesOfTheCodePage) {
  struct Case {
    uint8_t byte;
    bool lead;
  } cases[] = {{0x00, false}, {0x5C, false}, {0x80, false}, {0x81, true},
               {0x9F, true},  {0xA0, false}, {0xB1, false}, {0xDF, false},
               {0xE0, true},  {0xFC, true},  {0xFD, false}, {0xFF, false}};
  for (const Case& c : cases) EXPECT_EQ(is_lead_byte(c.byte), c.lead) << int(c.byte);
}

TEST(SjisStepping, DoubleByteCharactersAreOneStep) {
  const std::string text = "a" + kHyou + "b";
  EXPECT_EQ(char_length(text, 0), 1u);
  EXPECT_EQ(char_length(text, 1), 2u);
  EXPECT_EQ(next_char(text, 1), 3u);
  EXPECT_EQ(next_char(text, 3), 4u);
  EXPECT_EQ(next_char(text, 4), 4u);  // never past the end
  EXPECT_EQ(char_length(text, 4), 0u);
}

TEST(SjisStepping, LeadByteCutOffByTheEndIsOneByte) {
  const std::string text = "a\x95";
  EXPECT_EQ(char_length(text, 1), 1u);
  EXPECT_EQ(next_char(text, 1), 2u);
}

TEST(SjisStepping, CharacterStartsWalkFromTheBeginning) {
  // 0x95 0x95 0x5C: the second 0x95 is a trail byte, so the `\` starts a character.
  const std::string text = "\x95\x95\x5C";
  EXPECT_TRUE(is_char_start(text, 0));
  EXPECT_FALSE(is_char_start(text, 1));
  EXPECT_TRUE(is_char_start(text, 2));
  EXPECT_TRUE(is_char_start(text, 3));
  EXPECT_FALSE(is_char_start(text, 4));
}

TEST(SjisContinuation, TrailByteIsNotAContinuationMark) {
  struct Case {
    std::string line;
    bool continued;
  } cases[] = {
      {"text\\", true},
      {"text" + kHyou, false},  // ends in the `\` byte of 表
      {kHyou + "\\", true},
      {"\x95\x95\\", true},  // the byte before `\` is a trail byte, not a lead byte
      {"\\", true},
      {"", false},
      {"text", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ends_with_backslash(c.line), c.continued) << c.line;
}

TEST(SjisFind, SkipsTrailBytes) {
  const std::string text = "V1" + kWideBlank + "@GO";
  EXPECT_EQ(find_char(text, '@'), 4u);
  EXPECT_EQ(find_char(kHyou + "\\", '\\'), 2u);
  EXPECT_EQ(find_char(kHyou, '\\'), std::string::npos);
  EXPECT_EQ(find_char("a,b,c", ',', 2), 3u);
  EXPECT_EQ(find_char("abc", ',', 0), std::string::npos);
}

TEST(SjisUpperCase, OnlySingleByteLetters) {
  EXPECT_EQ(to_upper("bg01,a"), "BG01,A");
  EXPECT_EQ(to_upper("x" + kHa + "y"), "X" + kHa + "Y");  // the `n` trail byte is kept
  EXPECT_EQ(to_upper("\xB1z"), "\xB1Z");                  // half-width kana is one byte
  std::string text = "abc" + kHa;
  to_upper_in_place(text);
  EXPECT_EQ(text, "ABC" + kHa);
}

TEST(SjisCompare, IgnoresCaseOfAsciiOnly) {
  EXPECT_TRUE(equals_ignoring_case("Start", "START"));
  EXPECT_TRUE(equals_ignoring_case(kHa + "a", kHa + "A"));
  EXPECT_FALSE(
      equals_ignoring_case(kHa, "\x83\x4E"));  // ハ and ク differ only by case of the trail
  EXPECT_FALSE(equals_ignoring_case("ab", "abc"));
  EXPECT_FALSE(equals_ignoring_case("a" + kHa, "a\x83"));
}

}  // namespace
}  // namespace zefr::sjis
