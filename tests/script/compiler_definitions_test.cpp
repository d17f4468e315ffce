// Definition tables: sources headed by `#RULE` become a string table of their lines.
#include <gtest/gtest.h>

#include "compiler_test_support.h"

namespace zefr::testing {
namespace {

// One definition source and the string table it must produce. `what` labels the case in failure
// traces.
struct DefinitionCase {
  const char* what;
  const char* source;
  std::vector<std::string> strings;
};

TEST(CompilerDefinitions, LinesBecomeTheStringTable) {
  const DefinitionCase kCases[] = {
      {"general rules",
       "#RULE_ETC\nKey: a ;; c\n;comment\n\n\tTab:1\nKey: a\nurl://x//y // z",
       {"#RULE_ETC", "KEY: A ", "TAB:1", "KEY: A", "URL://X//Y // Z"}},
      {"equal lines are all kept", "#RULE_ETC\nx\nX", {"#RULE_ETC", "X", "X"}},
      {"picture rules do not store their header", "#RULE_SPR\nA:1\n#RULE_BG\nB:2", {"A:1", "B:2"}},
      {"second-form picture headers are stored", "#RULE_SPR2\nA:1", {"#RULE_SPR2", "A:1"}},
      {"written letter case", "#RULE_ETC2\nKey:x // c", {"#RULE_ETC2", "Key:x "}},
      {"dictionaries keep empty lines", "#RULE_DIC\na\n\nb", {"#RULE_DIC", "A", "", "B"}},
      {"macros are not applied", "#RULE_VIEWER\n#NAME", {"#RULE_VIEWER", "#NAME"}},
  };
  for (const DefinitionCase& c : kCases) {
    SCOPED_TRACE(c.what);
    // The define file starts with an empty line because its first line is not read, so #NAME is a
    // live macro here. The viewer case shows that the macro still stays unreplaced inside a
    // definition table.
    Compiled compiled = compile_utf8(c.source, {}, "\n#NAME\tvalue");
    ASSERT_TRUE(compiled.outcome.script);
    // A definition table compiles to no records: its code is only the closing zero byte.
    EXPECT_EQ(compiled.code(), std::vector<uint8_t>{0});
    EXPECT_EQ(compiled.script().strings, c.strings);
    EXPECT_TRUE(compiled.script().label_names.empty());
  }
}

TEST(CompilerDefinitions, AHeaderLaterInAScriptSwitchesTheRestOfTheFile) {
  Compiled c = compile_utf8("Hi\n#RULE_MAP_OLD\nk:v");
  ASSERT_TRUE(c.outcome.script);
  EXPECT_EQ(c.code(), code({rec(0, {1, 0, 0})}));
  // The text line before the header gets a record using string 0. From the header on, each line is
  // a table entry. The appended end is stored as the string @END, not as an END record.
  EXPECT_EQ(c.script().strings, (std::vector<std::string>{"Hi", "#RULE_MAP_OLD", "K:V", "@END"}));
  EXPECT_EQ(c.script().line_count, 3);
}

}  // namespace
}  // namespace zefr::testing
