// The opcode table: the rows of every group of bindings, read once into a 256-entry lookup.
// Command opcodes without a row are carried out by subsystems not built yet.
#include "core/opcodes.h"

#include <array>

#include "core/opcode_bindings.h"
#include "core/opcodes_handlers.h"
#include "script/command_table.h"

namespace zefr {
namespace {

// The line kinds, flow and the commands the interpreter carries out itself.
// clang-format off
constexpr OpcodeBinding kInterpreterBindings[] = {
    {0, op::nothing},        {1, op::text},          {2, op::comment},
    {3, op::empty_line},     {4, op::click_wait},    {5, op::page_mark},
    {6, op::statement},      {7, op::label},         {8, op::block_open},
    {9, op::block_close},    {10, op::choice_item},  {11, op::nothing},
    {12, op::speaker_number},{13, op::speaker_name}, {14, op::bad_command},
    {15, op::nothing},       {24, op::nothing},      {26, op::jump},
    {27, op::call},          {28, op::go},           {29, op::condition},
    {30, op::else_block},    {31, op::end},          {32, op::stop},
    {33, op::choice_block},  {34, op::choice_block}, {38, op::sleep},
    {41, op::condition},     {42, op::choice_block}, {52, op::choice_block},
    {62, op::nothing},       {63, op::nothing},      {66, op::hold},
    {67, op::break_block},   {69, op::window_visible}, {72, op::yield},
    {74, op::hold},          {78, op::hold},         {83, op::page_mark},
    {95, op::dictionary},       {107, op::exit_replay}, {108, op::call_sub},
    {111, op::flag_range},   {112, op::flag_list},   {114, op::nothing},
    {115, op::title_mode},   {48, op::developer_mode}, {57, op::watch},
    {116, op::sync},
};
// clang-format on

struct Table {
  // One handler per possible opcode byte: 256 entries cover every uint8_t value, so the lookups
  // below index the table without a range check.
  std::array<OpcodeHandler, 256> handler{};
  // True only for bytes that some group's row binds. Bytes left at op::unknown or op::unbuilt stay
  // false.
  std::array<bool, 256> built{};
};

// The table is filled in three passes, and each pass overwrites the one before. First every byte
// gets op::unknown. Then every command-table opcode gets op::unbuilt. Then every group row sets
// its own handler. A byte listed in two groups ends with the handler of the later group in
// `groups`.
Table make_table() {
  Table table;
  table.handler.fill(op::unknown);
  for (const CommandInfo& command : command_table()) table.handler[command.opcode] = op::unbuilt;
  const std::span<const OpcodeBinding> groups[] = {
      kInterpreterBindings,      graphics_opcode_bindings(),      sound_opcode_bindings(),
      message_opcode_bindings(), window_opcode_bindings(),        system_opcode_bindings(),
      save_opcode_bindings(),    roll_and_tree_opcode_bindings(), gallery_opcode_bindings(),
      battle_opcode_bindings()};
  for (std::span<const OpcodeBinding> group : groups) {
    for (const OpcodeBinding& binding : group) {
      table.handler[binding.opcode] = binding.handler;
      table.built[binding.opcode] = true;
    }
  }
  return table;
}

const Table& table() {
  // A function-local static, built on the first lookup. C++ runs its initializer once, so the
  // group functions are read only then.
  static const Table kTable = make_table();
  return kTable;
}

}  // namespace

OpcodeHandler opcode_handler(uint8_t opcode) {
  return table().handler[opcode];
}

bool opcode_built(uint8_t opcode) {
  return table().built[opcode];
}

// Line kinds come first, then commands, each in table order. A line kind and a command that share
// an unbuilt opcode are both listed.
std::vector<std::string_view> unbuilt_commands() {
  std::vector<std::string_view> names;
  for (const LineKindInfo& kind : line_kind_table())
    if (!opcode_built(kind.opcode)) names.push_back(kind.name);
  for (const CommandInfo& row : command_table()) {
    if (opcode_built(row.opcode)) continue;
    std::string_view keyword = row.keyword;
    while (keyword.ends_with(' ')) keyword.remove_suffix(1);
    names.push_back(keyword);
  }
  return names;
}

}  // namespace zefr
