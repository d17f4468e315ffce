/*
 * Tests the conversions between Shift-JIS, GBK and UTF-8. The strict forms return an empty
 * optional on any byte sequence they cannot decode or encode. The _lossy forms replace only the
 * bad part and go on converting.
 */
#include "platform/text_codec.h"

#include <gtest/gtest.h>

namespace zefr::text {
namespace {

// "あいう" in Shift-JIS and UTF-8; "①" is an NEC extension only code page 932 has.
constexpr std::string_view kSjisAiu = "\x82\xA0\x82\xA2\x82\xA4";
constexpr std::string_view kUtf8Aiu = "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86";

TEST(TextCodec, ShiftJisRoundTrip) {
  EXPECT_EQ(sjis_to_utf8(kSjisAiu), std::string(kUtf8Aiu));
  EXPECT_EQ(utf8_to_sjis(kUtf8Aiu), std::string(kSjisAiu));
  EXPECT_EQ(sjis_to_utf8("ABC\xB1"), std::string("ABC\xEF\xBD\xB1"));  // half-width katakana ｱ
  EXPECT_EQ(sjis_to_utf8("\x87\x40"), std::string("\xE2\x91\xA0"));    // ①
  EXPECT_EQ(utf8_to_sjis("\xE2\x91\xA0"), std::string("\x87\x40"));
  EXPECT_EQ(sjis_to_utf8(""), std::string());
}

TEST(TextCodec, GbkToUtf8) {
  EXPECT_EQ(gbk_to_utf8("\xC4\xE3\xBA\xC3"), std::string("\xE4\xBD\xA0\xE5\xA5\xBD"));  // 你好
  EXPECT_EQ(gbk_to_utf8("File"), std::string("File"));
}

// Strict converters report failure as a missing value, never as a partly converted string.
TEST(TextCodec, InvalidBytesAreReported) {
  struct Case {
    const char* what;
    std::string_view input;
  };
  const Case sjis_cases[] = {
      {"lead byte cut off at the end", "AB\x82"},
      {"lead byte followed by an invalid trail", "\x82\x20"},
      {"byte that is never valid", "\xA0"},
  };
  for (const Case& c : sjis_cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(sjis_to_utf8(c.input).has_value());
  }
  EXPECT_FALSE(utf8_to_sjis("\xC3").has_value());              // cut-off UTF-8
  EXPECT_FALSE(utf8_to_sjis("\xF0\x9F\x98\x80").has_value());  // emoji: no Shift-JIS form
  EXPECT_FALSE(gbk_to_utf8("\x81").has_value());
}

TEST(TextCodec, LossyFormsReplaceOnlyTheBadBytes) {
  // The literal is split so that \x20 is not read together with the following B as one longer hex
  // escape; only the bad lead byte becomes U+FFFD, and the space after it survives.
  EXPECT_EQ(sjis_to_utf8_lossy("A\x82\x20"
                               "B"),
            std::string("A\xEF\xBF\xBD B"));
  // A lead byte cut off at the end becomes a single U+FFFD after the converted あ.
  EXPECT_EQ(sjis_to_utf8_lossy("\x82\xA0\x82"), std::string("\xE3\x81\x82\xEF\xBF\xBD"));
  // A whole unconvertible UTF-8 character becomes one '?'.
  EXPECT_EQ(utf8_to_sjis_lossy("a\xF0\x9F\x98\x80"
                               "b"),
            std::string("a?b"));
  // The GBK lossy form follows the same rule: a lone lead byte at the end becomes one U+FFFD.
  EXPECT_EQ(gbk_to_utf8_lossy("x\x81"), std::string("x\xEF\xBF\xBD"));
}

}  // namespace
}  // namespace zefr::text
