/*
 * Resolves variable numbers to banks through kBanks and reads or writes the Vars arrays behind
 * them. The read and write functions find the bank with bank_of_number and subtract its base to
 * get the index. A number outside every bank is refused through the sink, and a read of it gives
 * 0; a Q read also advances the random state kept in Vars.
 */
#include "script/vars.h"

#include <algorithm>

namespace zefr {

namespace {

constexpr std::string_view kOutOfRange = "変数範囲外エラー";

void refuse(const DiagnosticSink& report) {
  if (report) report(kOutOfRange);
}

// The value of a variable that a bank holds; the caller has checked the number.
int32_t value_of(const Vars& vars, Bank bank, int index) {
  switch (bank) {
    case Bank::V:
      return vars.v[index];
    case Bank::B:
      return vars.b[index];
    case Bank::F:
      return test_bit(vars.f, index) ? 1 : 0;
    case Bank::E:
      return test_bit(vars.e, index) ? 1 : 0;
    case Bank::D:
      return vars.dr[index];
    case Bank::R:
      return vars.dr[1000 + index];
    case Bank::S:
      return vars.s[index];
    case Bank::L:
      return vars.l[index];
    case Bank::G:
      return vars.g[index];
    case Bank::Q:
      break;
  }
  return 0;
}

// Keeps the low 16 bits as a signed value: 70000 becomes 4464, and 65535 becomes -1.
int16_t low16(int32_t value) {
  return static_cast<int16_t>(static_cast<uint16_t>(value));
}

}  // namespace

// bank_info indexes this table by the enum value, so entries must stay in Bank order;
// bank_of_number accepts base plus count, so L resolves 1000 numbers though its index stops at 99.
const std::array<BankInfo, 10> kBanks = {{
    {Bank::V, 'V', kBankV, 10000, 0, 9999},
    {Bank::B, 'B', kBankB, 30000, 0, 29999},
    {Bank::F, 'F', kBankF, 10000, 0, 9999},
    {Bank::E, 'E', kBankE, 1000, 0, 999},
    {Bank::D, 'D', kBankD, 1000, 0, 999},
    {Bank::R, 'R', kBankR, 1000, 0, 999},
    {Bank::S, 'S', kBankS, 1000, 0, 999},
    {Bank::L, 'L', kBankL, 1000, 0, 99},  // scripts reach row 0 only
    {Bank::G, 'G', kBankG, 100, 0, 99},
    // Q1900 is accepted by the compiler, so the random range reaches it: 55100..57000.
    {Bank::Q, 'Q', kConstantBase, kLastRandom - kConstantBase + 1, 1, 1900},
}};

const BankInfo& bank_info(Bank bank) {
  return kBanks[static_cast<size_t>(bank)];
}

std::optional<Bank> bank_of_letter(char letter) {
  for (const BankInfo& info : kBanks) {
    if (info.letter == letter) return info.bank;
  }
  return std::nullopt;
}

std::optional<Bank> bank_of_number(int number) {
  for (const BankInfo& info : kBanks) {
    if (number >= info.base && number < info.base + info.count) return info.bank;
  }
  return std::nullopt;
}

// Any number from kConstantBase up to 0xFFFF is named Q plus its offset, even past the Q bank;
// unknown numbers get a ? prefix.
std::string variable_name(int number) {
  if (number >= kConstantBase && number <= 0xFFFF)
    return "Q" + std::to_string(number - kConstantBase);
  if (std::optional<Bank> bank = bank_of_number(number)) {
    const BankInfo& info = bank_info(*bank);
    return info.letter + std::to_string(number - info.base);
  }
  return "?" + std::to_string(number);
}

std::string operand_name(int number) {
  if (number == kNoOperand) return "-";
  if (number >= kConstantBase && number < kConstantEnd)
    return std::to_string(number - kConstantBase);
  if (number >= 0 && number < kConstantBase) return variable_name(number);
  return "?" + std::to_string(number);
}

int32_t read_variable(Vars& vars, int number, const DiagnosticSink& report) {
  std::optional<Bank> bank = bank_of_number(number);
  if (!bank) {
    refuse(report);
    return 0;
  }
  int index = number - bank_info(*bank).base;
  if (*bank != Bank::Q) return value_of(vars, *bank, index);
  // Q0 would be a random number modulo 0: it reads 0.
  return index == 0 ? 0 : next_random(vars) % index;
}

int32_t read_operand(const Vars& vars, int number, const DiagnosticSink& report) {
  if (number == kNoOperand) return -1;
  if (number >= kConstantBase && number < kConstantEnd) return number - kConstantBase;
  std::optional<Bank> bank = bank_of_number(number);
  if (!bank) {
    refuse(report);
    return 0;
  }
  return value_of(vars, *bank, number - bank_info(*bank).base);
}

// True only when the write is refused. B keeps the low 8 bits (300 stores 44), and V and L keep
// the low 16; F stores any nonzero value as set, while a write can set E but never clear it.
bool write_variable(Vars& vars, int number, int32_t value, const DiagnosticSink& report) {
  std::optional<Bank> bank = bank_of_number(number);
  if (!bank || *bank == Bank::Q) {
    refuse(report);
    return true;
  }
  int index = number - bank_info(*bank).base;
  switch (*bank) {
    case Bank::V:
      vars.v[index] = low16(value);
      break;
    case Bank::B:
      vars.b[index] = static_cast<uint8_t>(value);
      break;
    case Bank::F:
      set_bit(vars.f, index, value != 0);
      break;
    case Bank::E:
      if (value != 0) set_bit(vars.e, index, true);
      break;
    case Bank::D:
      vars.dr[index] = value;
      break;
    case Bank::R:
      vars.dr[1000 + index] = value;
      break;
    case Bank::S:
      vars.s[index] = value;
      break;
    case Bank::L:
      vars.l[index] = low16(value);
      break;
    case Bank::G:
      vars.g[index] = value;
      break;
    case Bank::Q:
      break;
  }
  return false;
}

// An index past the array reads false, and set_bit ignores it; index 10 is bit 2 of byte 1.
bool test_bit(std::span<const uint8_t> bits, size_t index) {
  if (index / 8 >= bits.size()) return false;
  return (bits[index >> 3] & (1u << (index & 7))) != 0;
}

void set_bit(std::span<uint8_t> bits, size_t index, bool on) {
  if (index / 8 >= bits.size()) return;
  uint8_t mask = static_cast<uint8_t>(1u << (index & 7));
  bits[index >> 3] = static_cast<uint8_t>(on ? bits[index >> 3] | mask : bits[index >> 3] & ~mask);
}

// Leaves E, G, the B bytes from kPerGameBytes on, and the random state as they are.
void clear_for_new_game(Vars& vars) {
  vars.v.fill(0);
  std::fill(vars.b.begin(), vars.b.begin() + kPerGameBytes, uint8_t{0});
  vars.f.fill(0);
  vars.dr.fill(0);
  vars.s.fill(0);
  vars.l.fill(0);
}

// A linear congruential generator giving 15-bit values, the classic form of the C library's
// rand(); the state lives in Vars so that runs replay exactly from a seed.
void seed_random(Vars& vars, uint32_t seed) {
  vars.random_state = seed;
}

// The multiply wraps at 32 bits; bits 16 to 30 of the new state give a result in 0..32767.
int32_t next_random(Vars& vars) {
  vars.random_state = vars.random_state * 1103515245u + 12345u;
  return static_cast<int32_t>((vars.random_state >> 16) & 0x7FFF);
}

}  // namespace zefr
