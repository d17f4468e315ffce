#include "script/script_texts.h"

#include <gtest/gtest.h>

#include "compiler_test_support.h"

namespace zefr {
namespace {

using testing::compile_utf8;
using testing::sjis;

// Speakers, narration, the player's name, a menu, a click map and a text that is also a
// picture name (the compiler shares one string between them).
constexpr std::string_view kSource =
    ">Mina\n"
    "Hello there.\n"
    "Narration.\n"
    ">$1\n"
    "BG01\n"
    "@BG BG01,2\n"
    "@SELECT\n"
    "{\n"
    "<Go north\n"
    "<(V3=1)Go south\n"
    "}\n"
    "@CLICKMAP MAP1\n"
    "{\n"
    "<AREA1\n"
    "}\n";

TEST(ScriptTexts, ReadsLinesSpeakersAndMenuItemsWithTheirSpeaker) {
  const auto compiled = compile_utf8(kSource);
  const std::vector<ScriptText> texts = script_texts(compiled.script());
  struct Expected {
    TextKind kind;
    const char* text;
    const char* speaker;
    int source_line;
  };
  // "Narration." follows the click wait that ends Mina's page; the CLICKMAP item is not read.
  const Expected expected[] = {
      {TextKind::kSpeaker, "Mina", "", 0},    {TextKind::kLine, "Hello there.", "Mina", 1},
      {TextKind::kLine, "Narration.", "", 2}, {TextKind::kLine, "BG01", "$1", 4},
      {TextKind::kChoice, "Go north", "", 8}, {TextKind::kChoice, "Go south", "", 9},
  };
  ASSERT_EQ(texts.size(), std::size(expected));
  for (size_t k = 0; k < texts.size(); ++k) {
    EXPECT_EQ(texts[k].kind, expected[k].kind) << k;
    EXPECT_EQ(texts[k].text, sjis(expected[k].text)) << k;
    EXPECT_EQ(texts[k].speaker, expected[k].speaker) << k;
    EXPECT_EQ(texts[k].source_line, expected[k].source_line) << k;
    const auto record = record_at(compiled.code(), texts[k].record);
    ASSERT_TRUE(record) << k;
    EXPECT_EQ(record->line, texts[k].source_line) << k;
  }
}

TEST(ScriptTexts, ReplacingKeepsTheCodeSizeAndWhatElseSharesAString) {
  const auto compiled = compile_utf8(kSource);
  CompiledScript script = compiled.script();
  const std::vector<ScriptText> texts = script_texts(script);
  const uint32_t bg_line = texts[3].record, menu_item = texts[4].record;
  std::string error;
  ASSERT_TRUE(replace_texts(
      script,
      {{bg_line, sjis("A much longer line than before, in English.")}, {menu_item, sjis("Mina")}},
      error))
      << error;

  // The code is as long as before and only the two string operands changed.
  ASSERT_EQ(script.code.size(), compiled.code().size());
  size_t changed = 0;
  for (size_t k = 0; k < script.code.size(); ++k) changed += script.code[k] != compiled.code()[k];
  EXPECT_LE(changed, 4u);
  EXPECT_EQ(script.label_positions, compiled.script().label_positions);

  const std::vector<ScriptText> after = script_texts(script);
  EXPECT_EQ(after[3].text, sjis("A much longer line than before, in English."));
  EXPECT_EQ(after[4].text, sjis("Mina"));
  // "Mina" was already a string: it is reused, and one new string was added.
  EXPECT_EQ(script.strings.size(), compiled.script().strings.size() + 1);
  // The picture name keeps the string the line used to share with it.
  EXPECT_NE(std::find(script.strings.begin(), script.strings.end(), "BG01"), script.strings.end());
  EXPECT_EQ(check_compiled(script), "");
  const auto reread = read_compiled(write_compiled(script), &error);
  ASSERT_TRUE(reread) << error;
  EXPECT_EQ(script_texts(*reread)[3].text, after[3].text);
}

TEST(ScriptTexts, RefusesWhatIsNotATextRecordOrCannotBeStored) {
  const auto compiled = compile_utf8(kSource);
  const std::vector<ScriptText> texts = script_texts(compiled.script());
  uint32_t click_map_item = 0;
  for (auto r = record_at(compiled.code(), 0); r; r = record_at(compiled.code(), r->next))
    if (r->opcode() == uint8_t(LineOp::kChoiceItem)) click_map_item = r->position;
  const struct {
    const char* what;
    uint32_t position;
    std::string text;
  } cases[] = {
      {"the first record's middle", texts[1].record + 1, "x"},
      {"a click-map item", click_map_item, "x"},
      {"past the code", 60000, "x"},
      {"an empty text", texts[1].record, ""},
      {"a zero byte", texts[1].record, std::string("a\0b", 3)},
  };
  for (const auto& c : cases) {
    CompiledScript script = compiled.script();
    std::string error;
    EXPECT_FALSE(replace_texts(script, {{c.position, c.text}}, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

}  // namespace
}  // namespace zefr
