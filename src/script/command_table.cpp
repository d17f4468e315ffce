#include "script/command_table.h"

namespace zefr {
namespace {

constexpr OperandSpec op(Operand kind, int field = 0, int param = 0) {
  return {kind, uint8_t(field), int16_t(param)};
}
constexpr OperandSpec S(int f) {
  return op(Operand::kStr, f);
}
constexpr OperandSpec SP() {
  return op(Operand::kStrAll);
}
constexpr OperandSpec B(int f) {
  return op(Operand::kByte, f);
}
constexpr OperandSpec BP() {
  return op(Operand::kByteAll);
}
constexpr OperandSpec W(int f, int count = 1) {
  return op(Operand::kWord, f, count);
}
constexpr OperandSpec D(int f) {
  return op(Operand::kDword, f);
}
constexpr OperandSpec T(int f, int fallback) {
  return op(Operand::kTime, f, fallback);
}
constexpr OperandSpec FIX(int byte) {
  return op(Operand::kFixed, 0, byte);
}
constexpr OperandSpec OWN(Operand kind, int f = 0) {
  return op(kind, f);
}

constexpr bool kNotBuilt = false;
constexpr bool kNameRequired = true;
using O = Operand;

// clang-format off
constexpr CommandInfo kCommands[] = {
    {"BG ",          16, {T(1, 1), S(0)}, kNotBuilt, kNameRequired},
    {"GRA ",         16, {T(1, 1), S(0)}, kNotBuilt, kNameRequired},
    {"BGKEEP ",      17, {T(1, 1), S(0)}, kNotBuilt, kNameRequired},
    {"SPR",          18, {OWN(O::kSpriteLineup)}, kNotBuilt},
    {"CLRS",         19, {T(0, 1)}, kNotBuilt},
    {"CLRB",         19, {T(0, 1)}, kNotBuilt},
    {"CV ",          20, {SP()}, kNotBuilt},
    {"SE ",          21, {S(0)}, kNotBuilt},
    {"SELOOP",       22, {S(0), B(1)}, kNotBuilt},
    {"SEOFF",        23, {OWN(O::kByteOr255IfEmpty, 0)}, kNotBuilt},
    {"XFADE ",       24, {}, kNotBuilt},
    {"MUSIC ",       25, {W(0)}, kNotBuilt},
    {"JMP ",         26, {FIX(0), SP()}, kNotBuilt},
    {"CHAIN ",       26, {FIX(1), SP()}, kNotBuilt},
    {"CALL ",        27, {SP()}, kNotBuilt},
    {"GO ",          28, {SP()}, kNotBuilt},
    {"IF ",          29, {OWN(O::kCondition)}, kNotBuilt},
    {"ELSE",         30, {}, kNotBuilt},
    {"END",          31, {}, kNotBuilt},
    {"RETURN",       31, {}, kNotBuilt},
    {"STOP",         32, {}, kNotBuilt},
    {"SHAKE ",       35, {B(0), W(1), W(2)}, kNotBuilt},
    {"WIN_OPEN",     36, {W(0)}, kNotBuilt},
    {"WIN_CLOSE",    37, {W(0)}, kNotBuilt},
    {"SLEEP ",       38, {W(0)}, kNotBuilt},
    {"UNTIL",        39, {OWN(O::kUntilKind)}, kNotBuilt},
    {"GAMEINIT",     40, {}, kNotBuilt},
    {"LOOP",         41, {OWN(O::kLoopCondition)}, kNotBuilt},
    {"BRING ",       43, {OWN(O::kBring)}, kNotBuilt},
    {"TITLE ",       44, {SP()}, kNotBuilt},
    {"SAVECTRL ",    45, {B(0)}, kNotBuilt},
    {"MASK",         46, {SP()}, kNotBuilt},
    {"MAP",          47, {SP()}, kNotBuilt},
    {"DBG_MODE",     48, {B(0)}, kNotBuilt},
    {"GAMECLR",      49, {}, kNotBuilt},
    {"EXITGAME",     50, {}, kNotBuilt},
    {"LOAD",         51, {B(0)}, kNotBuilt},
    {"SETNAME",      53, {S(0), B(1)}, kNotBuilt},
    {"CONFIG",       54, {}, kNotBuilt},
    {"VIEWER ",      55, {B(0)}, kNotBuilt},
    {"OVR ",         56, {T(1, 1), S(0)}, kNotBuilt},
    {"WATCH ",       57, {OWN(O::kWatch)}, kNotBuilt},
    {"OBJ_SET ",     59, {B(0), S(1), W(2), W(3), B(4)}, kNotBuilt},
    {"OBJ_DEL ",     60, {OWN(O::kByteOr255IfNegative, 0)}, kNotBuilt},
    {"OBJ_IN ",      61, {FIX(0), B(0), W(1), W(2), W(3), W(4)}, kNotBuilt},
    {"OBJ_OUT ",     61, {FIX(1), B(0), W(1), W(2), W(3), W(4)}, kNotBuilt},
    {"OBJ_MOV ",     61, {FIX(2), B(0), W(1), W(2), W(3), W(4)}, kNotBuilt},
    {"ANIM ",        65, {S(0)}, kNotBuilt},
    {"MAINTENANCE",  66, {BP()}, kNotBuilt},
    {"BREAK",        67, {}, kNotBuilt},
    {"MAKE_MASK ",   68, {BP()}, kNotBuilt},
    {"TW_SET",       69, {BP()}, kNotBuilt},
    {"WEB ",         70, {op(O::kStrAllAsWritten)}, kNotBuilt},
    {"FACE",         71, {OWN(O::kFaceTransition, 1), S(0)}, kNotBuilt},
    {"VSYNC",        72, {}, kNotBuilt},
    {"OBJ ",         73, {OWN(O::kObjectFields)}, kNotBuilt},
    {"SPECIAL",      74, {B(0)}, kNotBuilt},
    {"SCROLL ",      75, {S(0), B(1), OWN(O::kScrollSpeed, 2)}, kNotBuilt},
    {"ROLLMODE ",    76, {B(0), W(1), W(2), OWN(O::kRollSpeed, 3)}, kNotBuilt},
    {"GRA_ENTRY ",   77, {SP()}, kNotBuilt},
    {"GAME",         78, {}, kNotBuilt},
    {"UPDATE",       79, {T(0, 0)}, kNotBuilt},
    {"IN_SPR ",      80, {B(0), W(1), W(2), W(3)}, kNotBuilt},
    {"OUT_SPR ",     81, {B(0), W(1), W(2), W(3)}, kNotBuilt},
    {"MOV_SPR",      82, {B(0), W(1), W(2), W(3)}, kNotBuilt},
    {"CLICK",        83, {}, kNotBuilt},
    {"CLS",          84, {}, kNotBuilt},
    {"POS_SPR ",     85, {B(0), W(1), W(2), W(3)}, kNotBuilt},
    {"MFADE",        86, {W(0), S(1)}, kNotBuilt},
    {"CHAR",         87, {B(0), S(1), W(2), W(3)}, kNotBuilt},
    {"DEL_CHAR",     88, {OWN(O::kByteOr255IfNegative, 0)}, kNotBuilt},
    {"MEMCLR",       89, {}, kNotBuilt},
    {"MULTI ",       90, {S(0)}, kNotBuilt},
    {"CHG_TW ",      91, {S(0), W(1, 10)}, kNotBuilt},
    {"TW_MODE",      92, {B(0)}, kNotBuilt},
    {"TRANS_SPR",    93, {B(0), B(1)}, kNotBuilt},
    {"ZOOM_SPR",     94, {B(0), W(1), W(2)}, kNotBuilt},
    {"DICT",         95, {W(0)}, kNotBuilt},
    {"SAVE_THMB",    96, {S(0)}, kNotBuilt},
    {"LPSEFO",       97, {W(0), B(1)}, kNotBuilt},
    {"BGZOOM",       99, {W(0), W(1), W(2), W(3)}, kNotBuilt},
    {"LPSEFI",      100, {S(0), W(1), B(2)}, kNotBuilt},
    {"LPSEXF",      101, {S(0), W(1)}, kNotBuilt},
    {"READFLAG",    102, {B(0), D(1), D(2)}, kNotBuilt},
    {"SEENFLAG",    103, {B(0), S(1), S(2)}, kNotBuilt},
    {"SET_SPR",     104, {OWN(O::kLineupParams)}, kNotBuilt},
    {"BG_ANIM",     105, {OWN(O::kAnimBackground)}, kNotBuilt},
    {"BGCV",        106, {SP()}, kNotBuilt},
    {"EXIT_KAISO",  107, {}, kNotBuilt},
    {"CALL2 ",      108, {SP()}, kNotBuilt},
    {"MANPU ",      109, {S(0), B(1)}, kNotBuilt},
    {"SELTREE",     110, {SP()}, kNotBuilt},
    {"FLAGSET ",    111, {OWN(O::kFlagRange)}, kNotBuilt},
    {"FLAGSET2 ",   112, {OWN(O::kFlagList)}, kNotBuilt},
    {"FULLOPEN",    113, {}, kNotBuilt},
    {"OBJECT",      109, {S(0), B(1)}, kNotBuilt},
    {"TITLEMODE ",  115, {B(0)}, kNotBuilt},
    {"SYNC",        116, {OWN(O::kSyncEvent)}, kNotBuilt},
};

constexpr LineKindInfo kLineKinds[] = {
    {0, "NOP", kNotBuilt},
    {1, "TEXT", kNotBuilt},
    {2, "DEFINE", kNotBuilt},
    {3, "EMPTY", kNotBuilt},
    {4, "CLICK_WAIT", kNotBuilt},
    {5, "PAGE", kNotBuilt},
    {6, "STATEMENT", kNotBuilt},
    {7, "LABEL", kNotBuilt},
    {8, "BLOCK_OPEN", kNotBuilt},
    {9, "BLOCK_CLOSE", kNotBuilt},
    {10, "ITEM", kNotBuilt},
    {12, "SPEAKER_NUMBER", kNotBuilt},
    {13, "SPEAKER", kNotBuilt},
    {14, "BAD_COMMAND", kNotBuilt},
    {33, "SELECT", kNotBuilt},
    {34, "CLICKMAP", kNotBuilt},
    {42, "SWITCH", kNotBuilt},
    {52, "CJMP", kNotBuilt},
};
// clang-format on

std::string_view trimmed(std::string_view keyword) {
  while (!keyword.empty() && keyword.back() == ' ') keyword.remove_suffix(1);
  return keyword;
}

}  // namespace

std::span<const CommandInfo> command_table() {
  return kCommands;
}

std::span<const LineKindInfo> line_kind_table() {
  return kLineKinds;
}

const CommandInfo* find_command(std::string_view upper_text) {
  for (const CommandInfo& row : kCommands)
    if (upper_text.starts_with(row.keyword)) return &row;
  return nullptr;
}

std::optional<std::string_view> opcode_name(uint8_t opcode) {
  for (const LineKindInfo& kind : kLineKinds)
    if (kind.opcode == opcode) return kind.name;
  for (const CommandInfo& row : kCommands)
    if (row.opcode == opcode) return trimmed(row.keyword);
  return std::nullopt;
}

std::vector<std::string_view> unbuilt_commands() {
  std::vector<std::string_view> names;
  for (const LineKindInfo& kind : kLineKinds)
    if (!kind.built) names.push_back(kind.name);
  for (const CommandInfo& row : kCommands)
    if (!row.built) names.push_back(trimmed(row.keyword));
  return names;
}

}  // namespace zefr
