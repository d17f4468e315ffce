/*
 * Tests the script field splitter and number parser. `field` splits a line at commas and colons
 * after skipping only the text's leading blanks. `list_field` also marks positions past the last
 * field with kEndOfList. `parse_number` reads decimal or `$`-prefixed hex behind an optional
 * minus, and `field_number` parses one field of a line.
 */
#include "script/fields.h"

#include <gtest/gtest.h>

namespace zefr {
namespace {

// Each case gives a text, a field index and the expected field. An index past the last field, a
// negative index and empty text all give an empty view, the same as an empty field between two
// commas.
TEST(FieldSplitter, SplitsAtCommaAndColonAfterLeadingBlanks) {
  struct Case {
    std::string_view text;
    int n;
    std::string_view field;
  } cases[] =
      {
          {"BG01,2", 0, "BG01"}, {"BG01,2", 1, "2"},  {"BG01,2", 2, ""},
          {"KEY:1,2", 0, "KEY"}, {"KEY:1,2", 2, "2"}, {" \t KEY:a", 0, "KEY"},
          {"a, b ,c", 1, " b "},  // only the text's leading blanks are skipped
          {"a,,c", 1, ""},       {"a,,c", 2, "c"},    {"a:", 1, ""},
          {"a:", 2, ""},         {"", 0, ""},         {"a,b", -1, ""},
      };
  for (const Case& c : cases) EXPECT_EQ(field(c.text, c.n), c.field) << c.text << " #" << c.n;
}

// Unlike `field`, `list_field` tells an empty field ("A,,B" #1) from a missing one. Past the end,
// for blank-only text and for a negative index it returns kEndOfList.
TEST(FieldSplitter, ListFieldsEndWithTheMarker) {
  struct Case {
    std::string_view text;
    int n;
    std::string_view field;
  } cases[] = {
      {"A,B", 0, "A"}, {"A,B", 1, "B"},     {"A,B", 2, kEndOfList}, {"A,,B", 1, ""},
      {"A,", 1, ""},   {"", 0, kEndOfList}, {" \t", 0, kEndOfList}, {"A", -1, kEndOfList},
  };
  for (const Case& c : cases) EXPECT_EQ(list_field(c.text, c.n), c.field) << c.text << " #" << c.n;
}

// Digits are accumulated until the first character that is not a digit of the current base. So
// "0x10" reads only the 0 before the `x`, and "$FFG" reads FF as 255.
TEST(NumberParser, SignsHexAndGarbage) {
  struct Case {
    std::string_view text;
    int32_t value;
  } cases[] = {
      {"123", 123},
      {"-45", -45},
      {"  \t7", 7},
      {"$1F", 31},
      {"$1f", 31},
      {"-$10", -16},
      {"$", 0},
      {"-", 0},
      {"", 0},
      {"abc", 0},
      {"+5", 0},     // no plus sign
      {"$-1", 0},    // the sign comes before the `$`
      {"12ab", 12},  // reading stops at the first non-digit
      {"$FFG", 255},
      {"0x10", 0},
      {"2147483647", 2147483647},
      {"2147483648", INT32_MIN},  // no overflow check: the value wraps
      {"$FFFFFFFF", -1},
      {"-2147483648", INT32_MIN},
      {"99999999999", static_cast<int32_t>(99999999999LL & 0xFFFFFFFF)},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_number(c.text), c.value) << c.text;
}

// Field 0 is the key "SPR", which is not a number and reads 0. Field 3 is "$30", hex 48, and field
// 4 does not exist and reads 0.
TEST(NumberParser, FieldNumbers) {
  EXPECT_EQ(field_number("SPR:10,-20,$30", 0), 0);
  EXPECT_EQ(field_number("SPR:10,-20,$30", 1), 10);
  EXPECT_EQ(field_number("SPR:10,-20,$30", 2), -20);
  EXPECT_EQ(field_number("SPR:10,-20,$30", 3), 48);
  EXPECT_EQ(field_number("SPR:10,-20,$30", 4), 0);
}

}  // namespace
}  // namespace zefr
