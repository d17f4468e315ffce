/*
 * Holds the keyword rows and the line-kind names as constant arrays and answers lookups over them
 * by linear scan. Small constexpr builders pack each operand into an OperandSpec. A row such as
 * {"SHAKE ", 35, {B(0), W(1), W(2)}} therefore reads as opcode 35, then a byte from field 0, then
 * words from fields 1 and 2. find_command returns the first row whose keyword prefixes the text,
 * and opcode_name looks in the line kinds before the command rows.
 */
#include "script/command_table.h"

namespace zefr {
namespace {

// `field` is narrowed to 8 bits and `param` to 16 bits, the widths OperandSpec stores.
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
// The count goes into `param`, where kWord reads it; CHG_TW passes 10.
constexpr OperandSpec W(int f, int count = 1) {
  return op(Operand::kWord, f, count);
}
constexpr OperandSpec D(int f) {
  return op(Operand::kDword, f);
}
// `fallback` goes into `param` and is the time used when field f is empty; BG, GRA, BGKEEP and OVR
// pass 1, and UPDATE passes 0.
constexpr OperandSpec T(int f, int fallback) {
  return op(Operand::kTime, f, fallback);
}
// The constant lives in `param` with field 0. JMP and CHAIN share opcode 26 and differ only in
// this byte, 0 or 1. OBJ_IN, OBJ_OUT and OBJ_MOV do the same under 61 with 0, 1 and 2.
constexpr OperandSpec FIX(int byte) {
  return op(Operand::kFixed, 0, byte);
}
// For kinds with a layout of their own; `f` is the field some of them read, as FACE's
// kFaceTransition reads field 1.
constexpr OperandSpec OWN(Operand kind, int f = 0) {
  return op(kind, f);
}

// Set on rows whose field 0 is a name; these rows write the time operand from field 1 first and
// the name string after it.
constexpr bool kNameRequired = true;
using O = Operand;

// clang-format off
constexpr CommandInfo kCommands[] = {
    {"BG ",          16, {T(1, 1), S(0)}, kNameRequired},
    {"GRA ",         16, {T(1, 1), S(0)}, kNameRequired},
    {"BGKEEP ",      17, {T(1, 1), S(0)}, kNameRequired},
    {"SPR",          18, {OWN(O::kSpriteLineup)}},
    {"CLRS",         19, {T(0, 1)}},
    {"CLRB",         19, {T(0, 1)}},
    {"CV ",          20, {SP()}},
    {"SE ",          21, {S(0)}},
    {"SELOOP",       22, {S(0), B(1)}},
    {"SEOFF",        23, {OWN(O::kByteOr255IfEmpty, 0)}},
    {"XFADE ",       24, {}},
    {"MUSIC ",       25, {W(0)}},
    {"JMP ",         26, {FIX(0), SP()}},
    {"CHAIN ",       26, {FIX(1), SP()}},
    {"CALL ",        27, {SP()}},
    {"GO ",          28, {SP()}},
    {"IF ",          29, {OWN(O::kCondition)}},
    {"ELSE",         30, {}},
    {"END",          31, {}},
    {"RETURN",       31, {}},
    {"STOP",         32, {}},
    {"SHAKE ",       35, {B(0), W(1), W(2)}},
    {"WIN_OPEN",     36, {W(0)}},
    {"WIN_CLOSE",    37, {W(0)}},
    {"SLEEP ",       38, {W(0)}},
    {"UNTIL",        39, {OWN(O::kUntilKind)}},
    {"GAMEINIT",     40, {}},
    {"LOOP",         41, {OWN(O::kLoopCondition)}},
    {"BRING ",       43, {OWN(O::kBring)}},
    {"TITLE ",       44, {SP()}},
    {"SAVECTRL ",    45, {B(0)}},
    {"MASK",         46, {SP()}},
    {"MAP",          47, {SP()}},
    {"DBG_MODE",     48, {B(0)}},
    {"GAMECLR",      49, {}},
    {"EXITGAME",     50, {}},
    {"LOAD",         51, {B(0)}},
    {"SETNAME",      53, {S(0), B(1)}},
    {"CONFIG",       54, {}},
    {"VIEWER ",      55, {B(0)}},
    {"OVR ",         56, {T(1, 1), S(0)}},
    {"WATCH ",       57, {OWN(O::kWatch)}},
    {"OBJ_SET ",     59, {B(0), S(1), W(2), W(3), B(4)}},
    {"OBJ_DEL ",     60, {OWN(O::kByteOr255IfNegative, 0)}},
    {"OBJ_IN ",      61, {FIX(0), B(0), W(1), W(2), W(3), W(4)}},
    {"OBJ_OUT ",     61, {FIX(1), B(0), W(1), W(2), W(3), W(4)}},
    {"OBJ_MOV ",     61, {FIX(2), B(0), W(1), W(2), W(3), W(4)}},
    {"ANIM ",        65, {S(0)}},
    {"MAINTENANCE",  66, {BP()}},
    {"BREAK",        67, {}},
    {"MAKE_MASK ",   68, {BP()}},
    {"TW_SET",       69, {BP()}},
    {"WEB ",         70, {op(O::kStrAllAsWritten)}},
    {"FACE",         71, {OWN(O::kFaceTransition, 1), S(0)}},
    {"VSYNC",        72, {}},
    {"OBJ ",         73, {OWN(O::kObjectFields)}},
    {"SPECIAL",      74, {B(0)}},
    {"SCROLL ",      75, {S(0), B(1), OWN(O::kScrollSpeed, 2)}},
    {"ROLLMODE ",    76, {B(0), W(1), W(2), OWN(O::kRollSpeed, 3)}},
    {"GRA_ENTRY ",   77, {SP()}},
    {"GAME",         78, {}},
    {"UPDATE",       79, {T(0, 0)}},
    {"IN_SPR ",      80, {B(0), W(1), W(2), W(3)}},
    {"OUT_SPR ",     81, {B(0), W(1), W(2), W(3)}},
    {"MOV_SPR",      82, {B(0), W(1), W(2), W(3)}},
    {"CLICK",        83, {}},
    {"CLS",          84, {}},
    {"POS_SPR ",     85, {B(0), W(1), W(2), W(3)}},
    {"MFADE",        86, {W(0), S(1)}},
    {"CHAR",         87, {B(0), S(1), W(2), W(3)}},
    {"DEL_CHAR",     88, {OWN(O::kByteOr255IfNegative, 0)}},
    {"MEMCLR",       89, {}},
    {"MULTI ",       90, {S(0)}},
    {"CHG_TW ",      91, {S(0), W(1, 10)}},
    {"TW_MODE",      92, {B(0)}},
    {"TRANS_SPR",    93, {B(0), B(1)}},
    {"ZOOM_SPR",     94, {B(0), W(1), W(2)}},
    {"DICT",         95, {W(0)}},
    {"SAVE_THMB",    96, {S(0)}},
    {"LPSEFO",       97, {W(0), B(1)}},
    {"BGZOOM",       99, {W(0), W(1), W(2), W(3)}},
    {"LPSEFI",      100, {S(0), W(1), B(2)}},
    {"LPSEXF",      101, {S(0), W(1)}},
    {"READFLAG",    102, {B(0), D(1), D(2)}},
    {"SEENFLAG",    103, {B(0), S(1), S(2)}},
    {"SET_SPR",     104, {OWN(O::kLineupParams)}},
    {"BG_ANIM",     105, {OWN(O::kAnimBackground)}},
    {"BGCV",        106, {SP()}},
    {"EXIT_KAISO",  107, {}},
    {"CALL2 ",      108, {SP()}},
    {"MANPU ",      109, {S(0), B(1)}},
    {"SELTREE",     110, {SP()}},
    {"FLAGSET ",    111, {OWN(O::kFlagRange)}},
    {"FLAGSET2 ",   112, {OWN(O::kFlagList)}},
    {"FULLOPEN",    113, {}},
    {"OBJECT",      109, {S(0), B(1)}},
    {"TITLEMODE ",  115, {B(0)}},
    {"SYNC",        116, {OWN(O::kSyncEvent)}},
};

// Opcodes missing from both tables, such as 11, 15 or 58, get no name from opcode_name. None of
// these line-kind opcodes appears in a command row, so the lookup order in opcode_name matters
// only if one is added.
constexpr LineKindInfo kLineKinds[] = {
    {0, "NOP"},
    {1, "TEXT"},
    {2, "DEFINE"},
    {3, "EMPTY"},
    {4, "CLICK_WAIT"},
    {5, "PAGE"},
    {6, "STATEMENT"},
    {7, "LABEL"},
    {8, "BLOCK_OPEN"},
    {9, "BLOCK_CLOSE"},
    {10, "ITEM"},
    {12, "SPEAKER_NUMBER"},
    {13, "SPEAKER"},
    {14, "BAD_COMMAND"},
    {33, "SELECT"},
    {34, "CLICKMAP"},
    {42, "SWITCH"},
    {52, "CJMP"},
};
// clang-format on

std::string_view trimmed(std::string_view keyword) {
  while (!keyword.empty() && keyword.back() == ' ') keyword.remove_suffix(1);
  // Only trailing blanks are dropped, so "CALL " prints as "CALL".
  return keyword;
}

}  // namespace

// The span views the static array, so it stays valid for the whole program.
std::span<const CommandInfo> command_table() {
  return kCommands;
}

std::span<const LineKindInfo> line_kind_table() {
  return kLineKinds;
}

// The comparison is byte for byte, so the text must already be upper-cased. For example, "GAMECLR"
// fails "GAMEINIT" and is taken by the GAMECLR row before the shorter GAME row further down is
// reached.
const CommandInfo* find_command(std::string_view upper_text) {
  for (const CommandInfo& row : kCommands)
    if (upper_text.starts_with(row.keyword)) return &row;
  return nullptr;
}

// An opcode shared by several rows takes the first row's keyword: 26 gives "JMP", 31 gives "END"
// and 61 gives "OBJ_IN".
std::optional<std::string_view> opcode_name(uint8_t opcode) {
  for (const LineKindInfo& kind : kLineKinds)
    if (kind.opcode == opcode) return kind.name;
  for (const CommandInfo& row : kCommands)
    if (row.opcode == opcode) return trimmed(row.keyword);
  return std::nullopt;
}

}  // namespace zefr
