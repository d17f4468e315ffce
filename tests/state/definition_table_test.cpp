#include <gtest/gtest.h>

#include "script/compiler.h"
#include "script/fields.h"
#include "state/definition_table.h"

namespace zefr {
namespace {

// Compiles a definition-table source and puts it into slot 1, as loading it from an archive would.
ScriptSlots load_table(std::string_view source) {
  Diagnostics diagnostics;
  ScenarioCompiler compiler({}, diagnostics);
  CompileOutcome outcome = compiler.compile("TABLE", source);
  EXPECT_TRUE(outcome.script) << outcome.rejection;
  ScriptSlots slots;
  if (outcome.script) fill_slot(slots.slot[kTableSlot], *outcome.script, "TABLE");
  return slots;
}

TEST(DefinitionTable, SectionsAreFoundIgnoringCaseAndRunToTheNextSection) {
  ScriptSlots slots = load_table(
      "#RULE_ETC\n"
      ":menu\n"
      "Type : 2\n"
      "\tSIZE:10,$20\n"
      ":OTHER\n"
      "X:1\n");
  auto lines = table_lines(slots);
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[0], "#RULE_ETC");
  EXPECT_EQ(find_section(slots, "MENU"), 1);
  EXPECT_EQ(find_section(slots, "Menu"), 1);
  EXPECT_EQ(find_section(slots, "MISSING"), -1);

  auto menu = section_lines(slots, "menu");
  ASSERT_EQ(menu.size(), 2u);
  // Blanks around the colon stay, so the key is "TYPE " and a match on TYPE does not see it.
  EXPECT_EQ(field(menu[0], 0), "TYPE ");
  EXPECT_EQ(menu[1], "SIZE:10,$20");  // tabs are gone
  EXPECT_EQ(field_number(menu[1], 2), 0x20);

  EXPECT_EQ(section_lines(slots, "OTHER").size(), 1u);
  EXPECT_TRUE(section_lines(slots, "MISSING").empty());
}

TEST(DefinitionTable, ALaterLoadIntoTheTableSlotReplacesTheTable) {
  ScriptSlots slots = load_table("#RULE_ETC\n:A\nK:1\n");
  EXPECT_EQ(find_section(slots, "A"), 1);
  Diagnostics diagnostics;
  ScenarioCompiler compiler({}, diagnostics);
  CompileOutcome sub = compiler.compile("SUB", "#RULE_ETC\n:B\n");
  ASSERT_TRUE(sub.script);
  fill_slot(slots.slot[kTableSlot], *sub.script, "SUB");
  EXPECT_EQ(find_section(slots, "A"), -1);
  EXPECT_EQ(find_section(slots, "B"), 1);
}

}  // namespace
}  // namespace zefr
