/*
 * Tests read_po against gettext-style text, including a header, comment kinds, context, strings
 * continued over several lines, escapes, CRLF lines and obsolete "#~" entries, and checks the
 * source line and column kept for every decoded byte. Damaged inputs must be refused with an exact
 * "LINE: message" error. A round trip through format_po_entry must give back every field, with a
 * multi-line translation written one quoted line per newline.
 */
#include "zfr/po_file.h"

#include <gtest/gtest.h>

namespace zfr {
namespace {

TEST(PoFile, ReadsWhatGettextToolsWrite) {
  const std::string text =
      "# translator's comment\n"
      "#, fuzzy\n"
      "msgid \"\"\n"
      "msgstr \"\"\n"
      "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
      "\n"
      "#. record SCENE1:002F\n"
      "#. record SCENE2:0010\n"
      "#: SCENE1.S:9 SCENE2.S:3\n"
      "#, fuzzy, c-format\n"
      "msgctxt \"Mina\"\n"
      "msgid \"\"\n"
      "\"Two \"\n"
      "\"parts\"\n"
      "msgstr \"Zwei \\\"Teile\\\"\\t\\\\n\\101\\x42\"\n"
      "msgid \"no blank line before me\"\r\n"
      "msgstr \"\"\r\n"
      "#~ msgid \"gone\"\n"
      "#~ msgstr \"weg\"\n";
  std::string error;
  const auto entries = read_po(text, error);
  ASSERT_TRUE(entries) << error;
  // There are four entries: the header, the Mina entry, the entry on CRLF lines and the obsolete
  // "#~" entry.
  ASSERT_EQ(entries->size(), 4u);

  const PoEntry& header = (*entries)[0];
  EXPECT_TRUE(header.header());
  EXPECT_EQ(header.translation.text, "Content-Type: text/plain; charset=UTF-8\n");

  const PoEntry& e = (*entries)[1];
  EXPECT_EQ(e.line, 7);
  EXPECT_EQ(e.extracted, (std::vector<std::string>{"record SCENE1:002F", "record SCENE2:0010"}));
  EXPECT_EQ(e.references, (std::vector<std::string>{"SCENE1.S:9", "SCENE2.S:3"}));
  EXPECT_TRUE(e.fuzzy());
  ASSERT_TRUE(e.context);
  EXPECT_EQ(e.context->text, "Mina");
  EXPECT_EQ(e.id.text, "Two parts");
  // The decoding traced here: \" gives a quote, \t a tab, \\n a backslash and an n, octal \101
  // gives A and hex \x42 gives B.
  EXPECT_EQ(e.translation.text, "Zwei \"Teile\"\t\\nAB");
  // Each byte knows its place: "Z" at line 15 column 9, the escaped quote at its backslash.
  ASSERT_EQ(e.translation.places.size(), e.translation.text.size());
  EXPECT_EQ(e.translation.places[0].line, 15);
  EXPECT_EQ(e.translation.places[0].column, 9);
  EXPECT_EQ(e.translation.places[5].column, 14);

  // CRLF line ends and a missing blank line between entries still start a new, non-obsolete entry.
  EXPECT_EQ((*entries)[2].id.text, "no blank line before me");
  EXPECT_FALSE((*entries)[2].obsolete);
  EXPECT_TRUE((*entries)[3].obsolete);
}

// The msgstr line starts with 8 characters, "msgstr" plus a space and a quote; each multi-byte
// UTF-8 character counts as one column, so the three characters ミ, ナ and é take columns 9 to 11.
TEST(PoFile, ColumnsCountCharactersNotBytes) {
  std::string error;
  const auto entries = read_po("msgid \"a\"\nmsgstr \"ミナé!\"\n", error);
  ASSERT_TRUE(entries) << error;
  const PoString& s = (*entries)[0].translation;
  EXPECT_EQ(s.places.back().column, 12);  // "!" after 8 + 3 characters
}

// Errors must match exactly, with the line given first; a missing msgstr is reported on the line
// after the end of the input.
TEST(PoFile, DamagedFilesAreRefusedWithTheirLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"msgid \"a\"\n", "2: the entry has no msgstr"},
      {"msgid \"a\nmsgstr \"\"\n", "1: the string is not closed"},
      {"msgid \"a\"\nmsgstr \"\\q\"\n", "2: unknown escape \\q"},
      {"msgid \"a\" x\nmsgstr \"\"\n", "1: text after the closing quote"},
      {"msgstr \"\"\n", "1: unexpected msgstr"},
      {"\"loose\"\n", "1: a string outside an entry"},
      {"msgid \"a\"\n#. inside\nmsgstr \"\"\n", "2: a comment inside an entry"},
      {"msgid\n", "1: expected a keyword and a quoted string"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(read_po(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(PoFile, WrittenEntriesReadBackAsTheyWere) {
  PoEntry e;
  e.extracted = {"record _START:0023"};
  e.references = {"_START.S:7"};
  e.context = PoString{"choice", {}};
  // The id holds a quote, a backslash, a tab, the control byte 0x01 and non-ASCII text, so every
  // escape the writer uses must read back.
  e.id.text = "\"Quote\" \\ back\tslash \x01 ミナ";
  e.translation.text = "line one\nline two\n";
  const std::string text = format_po_entry(e);
  std::string error;
  const auto entries = read_po(text, error);
  ASSERT_TRUE(entries) << error << "\n" << text;
  ASSERT_EQ(entries->size(), 1u);
  const PoEntry& back = (*entries)[0];
  EXPECT_EQ(back.extracted, e.extracted);
  EXPECT_EQ(back.references, e.references);
  EXPECT_EQ(back.context->text, "choice");
  EXPECT_EQ(back.id.text, e.id.text);
  EXPECT_EQ(back.translation.text, e.translation.text);
  // The writer must use the multi-line form: an empty first string, then one quoted line ending in
  // \n for each line of the translation.
  EXPECT_NE(text.find("msgstr \"\"\n\"line one\\n\"\n\"line two\\n\"\n"), std::string::npos)
      << text;
}

}  // namespace
}  // namespace zfr
