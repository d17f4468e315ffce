// Script variables: ten banks under one 16-bit variable numbering, and the constants and
// random numbers named by the numbers from 55100 on.
//
//   bank  numbers        count  element               a write ...
//   V     0..9999        10000  signed 16-bit         stores the low 16 bits
//   B     10000..39999   30000  unsigned 8-bit        stores the low 8 bits
//   F     40000..49999   10000  bit                   sets (non-zero) or clears (zero)
//   E     50000..50999    1000  bit                   sets (non-zero); zero leaves it unchanged
//   D     51000..51999    1000  signed 32-bit         stores
//   R     52000..52999    1000  signed 32-bit         stores
//   S     53000..53999    1000  signed 32-bit         stores (the system values)
//   L     54000..54999    1000  signed 16-bit, 10x100 stores the low 16 bits
//   G     55000..55099     100  signed 32-bit         stores (the player settings)
//   Q     55100..57000       -  random 0..n-1         refused
//
// A new game clears V, B0..B19999, F, D, R, S and L; E, G and B20000..B29999 belong to the
// player and outlive it (the system save keeps them).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "script/compiled_file.h"

namespace zefr {

// (kNoOperand, the operand reference that names nothing, is in compiled_file.h.)

// Receives the error messages of variables and expressions (UTF-8 text); the caller files
// them with the diagnostics kind that fits (compile or run time). An empty sink drops them.
using DiagnosticSink = std::function<void(std::string_view message)>;

enum class Bank : uint8_t { V, B, F, E, D, R, S, L, G, Q };

struct BankInfo {
  Bank bank;
  char letter;
  int base;       // variable number of index 0
  int count;      // numbers this bank owns: base .. base + count - 1
  int min_index;  // indexes the expression compiler accepts
  int max_index;
};

// The banks in numbering order.
extern const std::array<BankInfo, 10> kBanks;

const BankInfo& bank_info(Bank bank);
// The bank named by an upper-case letter, if any.
std::optional<Bank> bank_of_letter(char letter);
// The bank a variable number belongs to (Q for 55100..57000), if any.
std::optional<Bank> bank_of_number(int number);

// Numbers from here on are constants to the operand reader and random numbers to the
// expression reader.
inline constexpr int kConstantBase = kBankQ;
// Highest number the expression reader turns into a random number (Q1900).
inline constexpr int kLastRandom = 57000;
// Operand constants are 0 to 9999: numbers 55100 .. 65099.
inline constexpr int kConstantEnd = 65100;

inline constexpr int kListRows = 10;
inline constexpr int kListColumns = 100;

// Variable number of column `column` in row `row` of the L bank.
constexpr int list_number(int row, int column) {
  return 54000 + row * kListColumns + column;
}

// A variable number as an expression writes it: "V12", "G5", "Q6" (55100 + n is Q n for any n
// up to 65535, so every token reads back the same); "?" + number outside 0..65535.
std::string variable_name(int number);

// An operand reference as a command writes it: a variable's name, the constant's decimal
// value for 55100..65099, "-" for kNoOperand, "?" + number for anything else.
std::string operand_name(int number);

// The variable banks. Bit banks hold bit k in byte k >> 3 under mask 1 << (k & 7), the order
// the save files use.
struct Vars {
  std::array<int16_t, 10000> v{};
  std::array<uint8_t, 30000> b{};
  std::array<uint8_t, 10000 / 8> f{};
  std::array<uint8_t, 1000 / 8> e{};
  std::array<int32_t, 2000> dr{};  // D0..D999, then R0..R999
  std::array<int32_t, 1000> s{};
  std::array<int16_t, kListRows * kListColumns> l{};  // row = index / 100, column = index % 100
  std::array<int32_t, 100> g{};
  uint32_t random_state = 1;  // the generator behind the Q bank
};

// Number of B variables a new game clears; the rest belong to the system save.
inline constexpr int kPerGameBytes = 20000;

// Expression reader: a variable's value (a bit reads 0 or 1); 55100 + n for n = 1..1900 a
// random number 0..n-1; 55100 reads 0; any other number reports "変数範囲外エラー" and
// reads 0.
int32_t read_variable(Vars& vars, int number, const DiagnosticSink& report = {});

// Operand reader (command operands): kNoOperand gives -1; a variable its value; 55100..65099
// the constant number - 55100; anything else reports "変数範囲外エラー" and reads 0.
int32_t read_operand(const Vars& vars, int number, const DiagnosticSink& report = {});

// Writer with each bank's width and rules (see the table above). Numbers from 55100 on, and
// negative ones, are not variables: "変数範囲外エラー" is reported, nothing changes, and the
// result is true (refused).
bool write_variable(Vars& vars, int number, int32_t value, const DiagnosticSink& report = {});

// Bit sets in save-file order (E, F, the read-text and seen-picture flags). Indexes outside
// the set read false and are not written.
bool test_bit(std::span<const uint8_t> bits, size_t index);
void set_bit(std::span<uint8_t> bits, size_t index, bool on);

// Clears the per-game banks: V, B0..B19999, F, D, R, S and L.
void clear_for_new_game(Vars& vars);

// The random generator behind the Q bank: 0..32767.
void seed_random(Vars& vars, uint32_t seed);
int32_t next_random(Vars& vars);

}  // namespace zefr
