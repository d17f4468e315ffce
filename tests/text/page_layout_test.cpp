/*
 * Tests the layout of Shift-JIS message lines: which characters may not begin a line, how tags are
 * split into name and argument, and the line:column place each glyph gets under line breaking,
 * indentation, tags and word wrap. It also checks that pre_wrap writes "\n" sequences where lines
 * run over, that lay_out_message_line stops as soon as its taker returns false, that measure_page
 * counts the lines and width of a page, and that plain_text strips tags and breaks. The helpers
 * turn UTF-8 test text into Shift-JIS strings and codes, and turn laid-out items back into places
 * or line texts.
 */
#include "text/page_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_codec.h"

namespace zefr {
namespace {

std::string sjis(std::string_view utf8) {
  return text::utf8_to_sjis_lossy(utf8);
}
uint16_t code(std::string_view utf8) {
  const std::string s = sjis(utf8);
  // A two-byte result becomes lead << 8 | trail, as in 0x82A0; a one-byte result is that byte
  // alone.
  return s.size() == 2 ? uint16_t(uint8_t(s[0]) << 8 | uint8_t(s[1])) : uint8_t(s[0]);
}

// "line:column" of every glyph, in order.
std::vector<std::string> places(const std::vector<LayoutItem>& items) {
  // Only glyph items are listed, so a tag affects the result only through where it moves the
  // glyphs.
  std::vector<std::string> out;
  for (const LayoutItem& item : items)
    if (item.kind == LayoutItem::Kind::glyph)
      out.push_back(std::to_string(item.line) + ":" + std::to_string(item.column));
  return out;
}

TEST(LineStartRules, ClosingPunctuationAndSmallKanaMayNotBeginALine) {
  // Each mark listed first must be refused at the start of a line; the second list holds ordinary
  // kana, a kanji, an opening bracket and half-width characters, which may begin one.
  for (std::string_view c : {"、", "。", "」", "』", "】", "・", "？", "！", "ー", "―",
                             "～", "…",  "－", "々", "ァ", "ッ", "ヶ", "ぁ", "っ", "ゎ"})
    EXPECT_TRUE(may_not_begin_line(code(c))) << c;
  for (std::string_view c : {"あ", "ア", "「", "漢", "A", "."})
    EXPECT_FALSE(may_not_begin_line(code(c))) << c;
}

TEST(Tags, NameArgumentAndRuby) {
  const struct {
    const char* text;
    const char* name;
    const char* argument;
  } cases[] = {
      {"cv a01", "CV", "A01"},       {"W 1000", "W", "1000"},    {"p", "P", ""},
      {"spr b,2,0", "SPR", "B,2,0"}, {"~かんじ", "~", "かんじ"}, {"", "", ""},
  };
  for (const auto& c : cases) {
    // Names come back upper-cased, and so do ASCII arguments. A name ends at the first blank, "~"
    // is a name of its own with no blank after it, and empty text gives an empty name and
    // argument.
    const LayoutTag tag = parse_tag(sjis(c.text));
    EXPECT_EQ(tag.name, sjis(c.name)) << c.text;
    EXPECT_EQ(tag.argument, sjis(c.argument)) << c.text;
  }
  // Trail bytes in the a-z range stay as they are.
  EXPECT_EQ(parse_tag(sjis("~ポ")).argument, sjis("ポ"));
}

std::string repeat(std::string_view utf8, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += sjis(utf8);
  return out;
}

struct BreakCase {
  const char* what;
  std::string line;
  // Whether continuation lines begin two columns in.
  bool indent;
  std::vector<std::string> expected;  // glyph places
};

TEST(LineBreaking, FollowsTheRules) {
  // Lines of 3 full-width characters (6 columns).
  const BreakCase cases[] = {
      {"fits", repeat("あ", 3), false, {"0:0", "0:2", "0:4"}},
      {"wraps", repeat("あ", 4), false, {"0:0", "0:2", "0:4", "1:0"}},
      {"closing mark at the end hangs",
       repeat("あ", 3) + sjis("。"),
       false,
       {"0:0", "0:2", "0:4", "0:6"}},
      {"closing mark inside moves with its partner",
       repeat("あ", 2) + sjis("い。う"),
       false,
       {"0:0", "0:2", "1:0", "1:2", "1:4"}},
      {"half-width counts one column",
       "abcdefg",
       false,
       {"0:0", "0:1", "0:2", "0:3", "0:4", "0:5", "1:0"}},
      {"indent: continuation starts at 2", repeat("あ", 4), true, {"0:2", "0:4", "1:2", "1:4"}},
      {"indent: opening bracket hangs", sjis("「あ"), true, {"0:0", "0:2"}},
      {"explicit break", sjis("あ\\nい"), false, {"0:0", "1:0"}},
      {"control characters take no room", sjis("あ\tい"), false, {"0:0", "0:2"}},
      {"unclosed tag drops the next character", sjis("あ[いう"), false, {"0:0", "0:2"}},
  };
  for (const BreakCase& c : cases) {
    LayoutCursor cursor;
    // The metrics {3, 4, indent} give three full-width characters per line, so a full-width glyph
    // advances the column by 2 and a half-width one by 1. A closing mark at the end hangs at
    // column 6, while one inside pulls its partner down with it.
    EXPECT_EQ(places(lay_out_line(c.line, {3, 4, c.indent}, cursor)), c.expected) << c.what;
  }
}

TEST(LineBreaking, EndsTheLineAndSqueezesAtTheWindowsLineCount) {
  // Each message line ends with the cursor on the next line, at column 2 because of the indent;
  // the second line uses up the window's two lines and sets squeezed.
  LayoutCursor cursor;
  const LayoutMetrics metrics{3, 2, true};
  lay_out_line(sjis("あ"), metrics, cursor);
  EXPECT_EQ(cursor.line, 1);
  EXPECT_EQ(cursor.column, 2);
  EXPECT_FALSE(cursor.squeezed);
  lay_out_line(sjis("い"), metrics, cursor);
  EXPECT_TRUE(cursor.squeezed);
}

TEST(LayoutTags, BecomeItemsAndSteerSizeAndPage) {
  LayoutCursor cursor;
  const std::vector<LayoutItem> items =
      lay_out_line(sjis("あ[cv A01][F 1]い[f 0]う[P]え"), {10, 4, false}, cursor);
  // There are eight items, four glyphs and four tags; a tag holds a place but no width, so CV sits
  // at column 2 right after the first glyph.
  ASSERT_EQ(items.size(), 8u);
  EXPECT_EQ(items[1].tag.name, "CV");
  EXPECT_EQ(items[1].tag.argument, "A01");
  EXPECT_EQ(items[1].column, 2);
  EXPECT_EQ(items[3].size_mode, 1);
  // The glyph in size mode 1 spans columns 2 to 4, so the next one lands at 5 instead of 4.
  EXPECT_EQ(items[5].column, 5);  // the big glyph took one column more
  EXPECT_EQ(items[7].line, 0);    // P starts the page again
  EXPECT_EQ(items[7].column, 0);
}

TEST(PreWrap, InsertsBreaksWhereLinesRunOver) {
  const struct {
    std::string line;
    bool indent;
    std::string expected;
  } cases[] = {
      {repeat("あ", 3), false, repeat("あ", 3)},
      {repeat("あ", 4), false, repeat("あ", 3) + "\\n" + sjis("あ")},
      {repeat("あ", 3) + sjis("。"), false, repeat("あ", 2) + "\\n" + sjis("あ。")},
      {sjis("あ[cv A01]あい") + sjis("う"), false, sjis("あ[cv A01]あい\\nう")},
      {repeat("あ", 3), true, repeat("あ", 2) + "\\n" + sjis("あ")},
      {sjis("あ\\nいうえお"), false, sjis("あ\\nいうえ\\nお")},
  };
  // pre_wrap inserts the two-character "\n" sequence. Unlike lay_out_line, it lets no closing mark
  // hang but moves its partner down; with indent the first line holds only two characters, and an
  // existing "\n" starts the count again.
  for (const auto& c : cases) EXPECT_EQ(pre_wrap(c.line, 3, c.indent), c.expected) << c.line;
}

// The text of each line a message takes, glyphs only, for lines of 5 full-width (10
// half-width) characters.
std::vector<std::string> wrapped(std::string_view utf8, bool word_wrap, bool indent = false) {
  LayoutCursor cursor;
  std::vector<std::string> lines;
  // Five full-width columns (10 half-width) and four lines per window.
  const LayoutMetrics metrics{5, 4, indent, false, word_wrap};
  for (const LayoutItem& item : lay_out_line(sjis(utf8), metrics, cursor)) {
    if (item.kind != LayoutItem::Kind::glyph) continue;
    if (size_t(item.line) >= lines.size()) lines.resize(size_t(item.line) + 1);
    std::string& line = lines[size_t(item.line)];
    // A two-byte code is split back into lead and trail bytes so the line can be decoded to UTF-8.
    if (item.code > 0xFF) line += char(item.code >> 8);
    line += char(item.code);
  }
  for (std::string& line : lines) line = text::sjis_to_utf8_lossy(line);
  return lines;
}

TEST(WordWrap, KeepsHalfWidthWordsWholeAndLeavesJapaneseAsItWas) {
  const struct {
    const char* what;
    const char* text;
    bool word_wrap;
    std::vector<std::string> lines;
  } cases[] = {
      {"a word that would be cut moves down", "dark and patient.", true, {"dark and ", "patient."}},
      {"without word wrap it is cut", "dark and patient.", false, {"dark and p", "atient."}},
      {"numbers are words", "It cost 12345 yen", true, {"It cost ", "12345 yen"}},
      {"the blank at the edge is dropped", "abcdefghij klm", true, {"abcdefghij", "klm"}},
      {"a word longer than a line is cut", "abcdefghijklmno", true, {"abcdefghij", "klmno"}},
      {"tags take no room inside a word",
       "four [C FD8]words[C FFF] fit",
       true,
       {"four words", "fit"}},
      {"mixed: a word after Japanese moves whole", "あいうえTokyo", true, {"あいうえ", "Tokyo"}},
      {"Japanese breaks as before", "あいうえおかきくけこ", true, {"あいうえお", "かきくけこ"}},
      {"closing marks still hang", "あいうえお。", true, {"あいうえお。"}},
  };
  // With word wrap, a half-width word that would cross the 10-column edge moves whole to the next
  // line unless it alone is longer than a line. A blank that lands at the edge is dropped, and
  // tags inside a word take no width.
  for (const auto& c : cases) EXPECT_EQ(wrapped(c.text, c.word_wrap), c.lines) << c.what;
  // With indentation the continuation line is two columns shorter.
  EXPECT_EQ(wrapped("abcdef ghijklmn", true, true),
            (std::vector<std::string>{"abcdef ", "ghijklmn"}));
}

TEST(WordWrap, PreWrapKeepsWordsWholeToo) {
  const struct {
    const char* text;
    bool word_wrap;
    const char* expected;
  } cases[] = {
      {"dark and patient.", true, "dark and \\npatient."},
      {"dark and patient.", false, "dark and p\\natient."},
      {"abcdefghijklmno", true, "abcdefghij\\nklmno"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pre_wrap(sjis(c.text), 5, false, c.word_wrap), sjis(c.expected)) << c.text;
}

TEST(LayOutLine, StopsWhereTheTakerSaysThePageIsFull) {
  // A 4 MB line, pre-wrapped and not: the layout hands over items only until the page is
  // full, however long the line is.
  const std::string huge(size_t(4) << 20, 'a');
  for (const bool wrap : {false, true}) {
    const LayoutMetrics metrics{20, 4, false, wrap};
    LayoutCursor cursor;
    int taken = 0;
    lay_out_message_line(huge, metrics, cursor, [&](const LayoutItem& item) {
      EXPECT_EQ(item.kind, LayoutItem::Kind::glyph);
      // Returning false stops the layout, so the callback runs exactly 300 times.
      return ++taken < 300;
    });
    EXPECT_EQ(taken, 300) << wrap;
    EXPECT_EQ(cursor.line, 299 / 40) << wrap;  // where the 300th glyph went
  }
}

TEST(MeasurePage, CountsLinesAcrossMessageLinesAndPageBreaks) {
  // Five full-width columns, two lines per window, word wrap on.
  const LayoutMetrics metrics{5, 2, false, false, true};
  const struct {
    std::vector<std::string> lines;
    int lines_needed;
    int columns;
  } cases[] = {
      {{}, 0, 0},
      {{sjis("abc")}, 1, 3},
      {{sjis("abc"), sjis("def")}, 2, 3},
      {{sjis("dark and patient.")}, 2, 9},
      {{sjis("abc"), sjis("def"), sjis("あいうえおか")}, 4, 10},
      {{sjis("abc\\nd[P]e")}, 2, 3},
  };
  // "dark and patient." breaks after "dark and ", which is 9 columns wide. The five kana fill 10
  // columns and the sixth takes a fourth line, and in "abc\nd[P]e" the glyph after the page break
  // adds no third line.
  for (const auto& c : cases) {
    const PageExtent extent = measure_page(c.lines, metrics);
    EXPECT_EQ(extent.lines, c.lines_needed) << c.lines.size();
    EXPECT_EQ(extent.columns, c.columns) << c.lines.size();
  }
}

TEST(PlainText, DropsTagsAndBreaksKeepingEveryCharacterWhole) {
  const struct {
    const char* line;
    const char* line_break;
    const char* expected;
  } cases[] = {
      {"[C FD8]The Lighthouse[C FFF] Letter", " ", "The Lighthouse Letter"},
      {"one\\ntwo\\Nthree", " ", "one two three"},
      {"one\\ntwo", "", "onetwo"},
      {"ソーダ[W 400]です", "", "ソーダです"},  // "ソ" ends in "\\", "ー" in "["
      {"unclosed [tag", "", "unclosed ag"},
      {"tab\there", "", "tabhere"},
      {"", " ", ""},
  };
  // Both "\n" and "\N" become line_break, and tags and control characters are dropped. A "[" with
  // no "]" takes the next character with it, and two-byte characters whose trail bytes equal "\"
  // or "[" stay whole.
  for (const auto& c : cases)
    EXPECT_EQ(plain_text(sjis(c.line), c.line_break), sjis(c.expected)) << c.line;
}

}  // namespace
}  // namespace zefr
