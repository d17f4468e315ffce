// Start-up's reading of the two system definition tables: "_sys_mes" (the panel messages) and
// "_system" (the side menu, the voice filters and volume slots; its lines are kept for the
// layouts the skin and the other system screens read).
#include <string>
#include <string_view>

#include "script/fields.h"
#include "script/sjis.h"
#include "sound/sound.h"
#include "state/definition_table.h"
#include "system/menus/system_menus.h"

namespace zefr {
namespace {

// The side buttons' keys, in button order (button n is kSideKeys[n - 1]).
constexpr std::string_view kSideKeys[] = {
    "SDB_CLOSE", "SDB_END",  "SDB_TITLE", "SDB_VW_EXIT", "SDB_CG_EXIT", "SDB_SAVE",
    "SDB_LOAD",  "SDB_QSV",  "SDB_QLD",   "SDB_BLOG",    "SDB_AUTO",    "SDB_SKIP",
    "SDB_CFG",   "SDB_WIN",  "SDB_FULL",  "SDB_VFULL",   "SDB_EXPAND"};

MenuRect rect_of(std::string_view line) {
  return {field_number(line, 1), field_number(line, 2), field_number(line, 3),
          field_number(line, 4)};
}

// The lines of a table loaded into slot 1, without its header line.
std::vector<std::string> table_entries(Engine& e, std::string_view name) {
  if (load_definition_table(e.slots, e.archives, e.run.script_key, name) != 0) return {};
  const std::span<const std::string> lines = table_lines(e.slots);
  std::vector<std::string> entries;
  for (size_t i = 1; i < lines.size(); ++i)
    if (!lines[i].empty()) entries.push_back(lines[i]);
  return entries;
}

}  // namespace

void read_side_menu(SideMenuLayout& side, std::span<const std::string> lines) {
  for (const std::string& line : lines) {
    const std::string_view key = field(line, 0);
    if (key == "SIDE_MENU") side.hot_area = rect_of(line);
    if (key == "SIDE_POS") {
      side.x = field_number(line, 1);
      side.y = field_number(line, 2);
    }
    for (size_t i = 0; i < std::size(kSideKeys); ++i)
      if (key == kSideKeys[i]) side.buttons[i] = rect_of(line);
  }
}

void read_system_definitions(Engine& e) {
  SystemMenus& menus = e.system_menus;
  set_default_messages(menus);
  read_panel_messages(menus, table_entries(e, "_sys_mes"));
  std::vector<std::string> system = table_entries(e, "_system");
  for (std::string& line : system) line = sjis::to_upper(line);
  read_side_menu(menus.side, system);
  read_voice_definitions(e, e.sound, system);
  menus.system_lines = std::move(system);
  e.modes.side_menu = menus.side.hot_area.x1 != 0 ? 1 : 0;
}

}  // namespace zefr
