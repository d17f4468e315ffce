// Starting a battle from its section of "mapctrl" and ending it.
#include "battle/battle.h"
#include "battle/battle_resources.h"
#include "battle/battle_setup.h"
#include "graphics/graphics.h"
#include "graphics/manpu.h"
#include "script/sjis.h"
#include "sound/sound.h"
#include "state/definition_table.h"
#include "state/system_values.h"

namespace zefr {

namespace {

constexpr int kStartTransition = 2;
// Written into the save-restriction value while a battle runs; end_battle puts 0 back.
constexpr int32_t kNoSaving = 3;

void report(Engine& e, const std::string& message) {
  e.diagnostics.report(DiagnosticKind::kDefine, battle::kBattleTable, 0, message);
}

// The common section: its lines, or, when the table has none, the lines before its first
// section.
std::span<const std::string> common_lines(const ScriptSlots& table) {
  // With no COMMON section, the lines from index 1 up to the first line starting with ":" are
  // used. For {"L0","L1","L2",":BOSS"} that gives L1 and L2; an empty table gives an empty span.
  if (find_section(table, "COMMON") >= 0) return section_lines(table, "COMMON");
  const std::span<const std::string> lines = table_lines(table);
  size_t end = lines.empty() ? 0 : 1;
  while (end < lines.size() && !lines[end].starts_with(":")) ++end;
  return lines.subspan(lines.empty() ? 0 : 1, end - (lines.empty() ? 0 : 1));
}

}  // namespace

void start_battle(Engine& e, std::string_view raw_name) {
  // The table is read through slots of its own, so a sub-script waiting in slot 1 stays.
  const auto table = std::make_unique<ScriptSlots>();
  // On a missing table or section, the report is made and the engine is left untouched, including
  // any battle already running.
  if (load_definition_table(*table, e.archives, e.run.script_key, battle::kBattleTable) != 0) {
    report(e, "スクリプト" + std::string(battle::kBattleTable) + "がない");
    return;
  }
  // Section names are looked up upper-cased, so the case used in raw_name does not matter.
  const std::string name = sjis::to_upper(raw_name);
  if (find_section(*table, name) < 0) {
    report(e, name + "がない");
    return;
  }
  // A running battle is ended first, so its handles are freed before setup and field are
  // overwritten.
  if (e.battle.running) end_battle(e);
  BattleState& b = e.battle;
  b.setup = battle::read_setup(name, common_lines(*table), section_lines(*table, name),
                               [&e](const std::string& message) { report(e, message); });
  empty_picture_store(e);
  flush_background_voice(e, e.sound);
  start_transition(e, kStartTransition);
  e.vars.s[kSvWindowVisible] = 0;
  // The field must be set before load_sounds, which reads field.player_level and
  // field.enemy_level.
  b.field = battle::initial_field(b.setup);
  b.pending_steps = 0;
  // Both sides start on their level-0 portrait, or none when the setup lists no levels.
  b.player_portrait = b.setup.player_levels.empty() ? "" : b.setup.player_levels[0].name;
  b.enemy_portrait = b.setup.enemy_levels.empty() ? "" : b.setup.enemy_levels[0].name;
  battle::load_pictures(e);
  battle::load_sounds(e);
  // Runs after the pictures are loaded and the portrait names are set, since it combines them.
  battle::compose_portraits(e);
  e.vars.s[kSvSaveRestriction] = kNoSaving;
  battle::make_drawables(e);
  // Set only after everything is loaded and the drawables exist.
  b.running = true;
  e.modes.scene = kSceneBattle;
  start_manpu_at(e, b.setup.start_object, 0, 0);
}

// Undoes start_battle: frees the handles, clears the portraits and manpu offsets, and gives the
// script scene and saving back.
void end_battle(Engine& e) {
  BattleState& b = e.battle;
  battle::free_resources(e);
  b.running = false;
  b.player_portrait.clear();
  b.enemy_portrait.clear();
  e.manpu.extra_x = e.manpu.extra_y = 0;
  e.modes.scene = kSceneScript;
  e.vars.s[kSvSaveRestriction] = 0;
}

// Rebuilds the drawables only while a battle runs. Queued steps are dropped along with the old
// drawables.
void remake_battle_drawables(Engine& e) {
  if (!e.battle.running) return;
  battle::make_drawables(e);
  e.battle.pending_steps = 0;
}

}  // namespace zefr
