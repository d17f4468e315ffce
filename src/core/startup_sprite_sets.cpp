// Start-up: the sprite and background sets multiplied out into the composite lists and the
// picture-variant table the graphics layers read.
#include "core/startup_parts.h"
#include "state/definition_table.h"
#include "state/sprite_sets.h"

namespace zefr {
namespace {

void expand_sets(Engine& engine, SetKind kind, std::string_view table) {
  std::vector<std::string> report;
  std::vector<std::string> lines =
      expand_set_lines(table_lines(engine.slots), engine.layers.variants, report);
  for (const std::string& message : report)
    engine.diagnostics.report(DiagnosticKind::kRuntime, std::string(table), 0, message);
  CompositeList& list =
      kind == SetKind::kSprites ? engine.layers.sprite_sets : engine.layers.background_sets;
  list = make_composite_list(std::move(lines), kind);
}

}  // namespace

void create_set_lists(Engine& engine) {
  engine.layers.sprite_sets = {};
  engine.layers.background_sets = {};
  engine.layers.variants.clear();
}

void expand_sprite_sets(Engine& engine) {
  engine.layers.variants.clear();  // the sprite pass starts the variant table afresh
  expand_sets(engine, SetKind::kSprites, "_sprset");
}

void expand_background_sets(Engine& engine) {
  expand_sets(engine, SetKind::kBackgrounds, "_bgset");
}

}  // namespace zefr
