/*
 * Tests the variable store Vars, where one numbering from 0 to 57000 maps onto the banks V, B, F,
 * E, D, R, S, L, G and Q, each kept at its own width. Writes outside the writable banks are
 * refused with one message through a DiagnosticSink and leave every bank unchanged.
 * `read_variable` treats Q as a random number below its index, while `read_operand` treats Q as
 * that index itself. The fixture collects the sink's messages so each test can count what a call
 * reported.
 */
#include "script/vars.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace zefr {
namespace {

// Compares every bank array the tests write, so a refused write can be shown to have changed
// nothing at all.
bool same(const Vars& a, const Vars& b) {
  return a.v == b.v && a.b == b.b && a.f == b.f && a.e == b.e && a.dr == b.dr && a.s == b.s &&
         a.l == b.l && a.g == b.g;
}

// Vars is large; tests keep it on the heap and collect the reported messages.
class VarsTest : public testing::Test {
 protected:
  // `vars` refers into the heap object held by `owned`. It stays valid because the fixture never
  // resets the pointer.
  std::unique_ptr<Vars> owned = std::make_unique<Vars>();
  Vars& vars = *owned;
  std::vector<std::string> messages;
  // Each report is appended. Tests that count messages clear the vector before the call they
  // check.
  DiagnosticSink report = [this](std::string_view m) { messages.emplace_back(m); };
};

// The ranges traced here are V 0–9999, B 10000–39999, F 40000–49999, E 50000–50999, D from 51000,
// R from 52000, S up to 53999, L 54000–54999, G 55000–55099 and Q 55100–57000. Numbers from 57001
// to 65535 still get a Q name but no bank, e.g. 57001 − 55100 = 1901 gives "Q1901". Numbers
// outside 0..65535 are named with `?`.
TEST_F(VarsTest, BanksShareOneNumbering) {
  struct Case {
    int number;
    std::optional<Bank> bank;
    std::string name;
  } cases[] = {
      {0, Bank::V, "V0"},
      {9999, Bank::V, "V9999"},
      {10000, Bank::B, "B0"},
      {39999, Bank::B, "B29999"},
      {40000, Bank::F, "F0"},
      {49999, Bank::F, "F9999"},
      {50000, Bank::E, "E0"},
      {50999, Bank::E, "E999"},
      {51000, Bank::D, "D0"},
      {52000, Bank::R, "R0"},
      {53999, Bank::S, "S999"},
      {54000, Bank::L, "L0"},
      {54999, Bank::L, "L999"},
      {55000, Bank::G, "G0"},
      {55099, Bank::G, "G99"},
      {55100, Bank::Q, "Q0"},
      {57000, Bank::Q, "Q1900"},
      {57001, std::nullopt, "Q1901"},
      {65535, std::nullopt, "Q10435"},
      {-1, std::nullopt, "?-1"},
      {70000, std::nullopt, "?70000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bank_of_number(c.number), c.bank) << c.number;
    EXPECT_EQ(variable_name(c.number), c.name);
  }
  // Every kBanks entry's letter maps back to its own bank, and an unknown letter gives nullopt.
  for (const BankInfo& info : kBanks) EXPECT_EQ(bank_of_letter(info.letter), info.bank);
  EXPECT_EQ(bank_of_letter('X'), std::nullopt);
}

// V and L keep the low 16 bits signed, B the low 8 bits unsigned (300 − 256 = 44), F any nonzero
// value as 1, and D, R, S and G the full 32 bits. `write_variable` returns false when it accepts
// the write, and `read_operand` agrees with `read_variable` in all these banks.
TEST_F(VarsTest, WritesKeepEachBanksWidth) {
  struct Case {
    int number;
    int32_t written;
    int32_t read;
  } cases[] = {
      {3, 70000, 4464},  // the low 16 bits: 70000 - 65536
      {9999, -1, -1},
      {0, 32768, -32768},
      {10000, 300, 44},  // the low 8 bits, read unsigned
      {39999, -1, 255},
      {40000, 5, 1},
      {49999, -7, 1},
      {51000, INT32_MAX, INT32_MAX},
      {51999, INT32_MIN, INT32_MIN},
      {52999, -123456789, -123456789},
      {53000, 123456, 123456},
      {54000, 70000, 4464},
      {54999, -70000, -4464},
      {55000, 1 << 30, 1 << 30},
      {55099, -5, -5},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(write_variable(vars, c.number, c.written, report)) << c.number;
    EXPECT_EQ(read_variable(vars, c.number, report), c.read) << c.number;
    EXPECT_EQ(read_operand(vars, c.number, report), c.read) << c.number;
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(VarsTest, BitBanks) {
  write_variable(vars, 40005, 1);
  write_variable(vars, 40005, 0);  // F: zero clears
  EXPECT_EQ(read_variable(vars, 40005), 0);
  write_variable(vars, 50005, 1);
  write_variable(vars, 50005, 0);  // E: zero leaves the flag set
  EXPECT_EQ(read_variable(vars, 50005), 1);
  EXPECT_EQ(vars.e[0], 1 << 5);  // bit k in byte k >> 3, mask 1 << (k & 7)
  write_variable(vars, 40009, 1);
  // 40009 is F9: bit 9 sits in byte 9 >> 3 = 1 under mask 1 << (9 & 7) = 2.
  EXPECT_EQ(vars.f[1], 1 << 1);
}

// D and R share the one array `dr`. D999 is dr[999] and R0 is dr[1000], so D's indices run
// straight on into R's.
TEST_F(VarsTest, DAndRLieBackToBack) {
  write_variable(vars, 51999, 11);  // D999
  write_variable(vars, 52000, 22);  // R0
  EXPECT_EQ(vars.dr[999], 11);
  EXPECT_EQ(vars.dr[1000], 22);
  EXPECT_EQ(read_variable(vars, 51999), 11);
}

TEST_F(VarsTest, ListsAreRowsOfAHundred) {
  // `list_number(row, column)` is 54000 + row · 100 + column; row 2, column 7 gives 54207.
  EXPECT_EQ(list_number(2, 7), 54207);
  EXPECT_EQ(list_number(0, 99), 54099);
  EXPECT_EQ(list_number(9, 99), 54999);
  write_variable(vars, list_number(2, 7), 1234);
  // The L array is indexed row · kListColumns + column, the same cell the number 54207 addresses.
  EXPECT_EQ(vars.l[2 * kListColumns + 7], 1234);
  EXPECT_EQ(read_variable(vars, 54207), 1234);
  EXPECT_EQ(read_variable(vars, list_number(2, 6)), 0);
}

TEST_F(VarsTest, NumbersOutsideTheBanksAreRefused) {
  // Q numbers from 55100 on can be read but not written. Numbers past the Q range, past 65535 or
  // below zero are refused the same way, each with exactly one message.
  for (int bad : {55100, 55106, 57000, 57001, 65099, 65100, 65535, 65536, -1, INT32_MIN}) {
    Vars before = vars;
    messages.clear();
    EXPECT_TRUE(write_variable(vars, bad, 9, report)) << bad;
    EXPECT_TRUE(same(before, vars)) << bad;
    EXPECT_EQ(messages, std::vector<std::string>{"変数範囲外エラー"}) << bad;
  }
}

TEST_F(VarsTest, ExpressionReaderOutsideTheRandomRangeReadsZero) {
  // Outside the Q range, from 57001 up and below zero, the expression reader reports once and
  // gives 0.
  for (int bad : {57001, 65099, 65100, 65535, -1, 100000}) {
    messages.clear();
    EXPECT_EQ(read_variable(vars, bad, report), 0) << bad;
    EXPECT_EQ(messages.size(), 1u) << bad;
  }
  messages.clear();
  EXPECT_EQ(read_variable(vars, 55100, report), 0);  // Q0: a random number modulo 0 reads 0
  EXPECT_TRUE(messages.empty());
}

TEST_F(VarsTest, QReadsRandomNumbersBelowItsIndex) {
  std::set<int32_t> seen;
  // Q6 reads fall in [0, 6): 300 reads reach all six values, and Q1900 stays below 1900, with no
  // report either way.
  for (int i = 0; i < 300; ++i) {
    int32_t r = read_variable(vars, 55106, report);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 6);
    seen.insert(r);
  }
  EXPECT_EQ(seen.size(), 6u);
  for (int i = 0; i < 100; ++i) {
    int32_t r = read_variable(vars, 57000, report);  // Q1900
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 1900);
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(VarsTest, OperandReaderGivesConstants) {
  vars.v[5] = 77;
  struct Case {
    int number;
    int32_t value;
    size_t messages;
  } cases[] = {
      {kNoOperand, -1, 0}, {5, 77, 0},       {55100, 0, 0}, {55106, 6, 0},
      {57000, 1900, 0},    {65099, 9999, 0}, {65100, 0, 1}, {-3, 0, 1},
  };
  for (const Case& c : cases) {
    messages.clear();
    EXPECT_EQ(read_operand(vars, c.number, report), c.value) << c.number;
    EXPECT_EQ(messages.size(), c.messages) << c.number;
  }
  EXPECT_EQ(operand_name(kNoOperand), "-");
  // `operand_name` prints a Q number as its constant and a G number by bank name.
  EXPECT_EQ(operand_name(55106), "6");
  EXPECT_EQ(operand_name(55005), "G5");
  EXPECT_EQ(operand_name(65100), "?65100");
}

TEST_F(VarsTest, NewGameKeepsThePlayersBanks) {
  vars.v.fill(1);
  vars.b.fill(2);
  vars.f.fill(3);
  vars.e.fill(4);
  vars.dr.fill(5);
  vars.s.fill(6);
  vars.l.fill(7);
  vars.g.fill(8);
  // Every bank is filled with a distinct value first, so each read afterwards shows whether that
  // bank was cleared or kept.
  clear_for_new_game(vars);
  // Cleared here are V, B0–B19999 (numbers up to 29999), F, D, R, S and L. E, G and B from number
  // 30000 keep their values.
  for (int number :
       {0, 9999, 10000, 29999, 40000, 49999, 51000, 52999, 53000, 53999, 54000, 54999}) {
    EXPECT_EQ(read_variable(vars, number), 0) << number;
  }
  EXPECT_EQ(read_variable(vars, 30000), 2);  // B20000 on belongs to the system save
  EXPECT_EQ(read_variable(vars, 39999), 2);
  EXPECT_EQ(vars.e[0], 4);
  EXPECT_EQ(read_variable(vars, 55099), 8);
}

TEST(BitSets, OutsideTheSetIsIgnored) {
  // Bit k lives in byte k >> 3. An index past the array, even SIZE_MAX, is neither written nor
  // read as set, so bit 15 lands in byte 1 as 0x80 and bit 16 is dropped.
  std::array<uint8_t, 2> bits{};
  set_bit(bits, 15, true);
  set_bit(bits, 16, true);  // one past the end: not written
  EXPECT_EQ(bits[1], 0x80);
  EXPECT_TRUE(test_bit(bits, 15));
  EXPECT_FALSE(test_bit(bits, 16));
  EXPECT_FALSE(test_bit(bits, SIZE_MAX));
  set_bit(bits, 15, false);
  EXPECT_EQ(bits[1], 0);
}

TEST(Random, ReplaysFromASeed) {
  // Two stores seeded alike give the same sequence. Every value lies in 0..32767, and more than 90
  // distinct values in 100 draws shows the sequence does not settle on a few numbers.
  auto a = std::make_unique<Vars>(), b = std::make_unique<Vars>();
  seed_random(*a, 12345);
  seed_random(*b, 12345);
  std::set<int32_t> distinct;
  for (int i = 0; i < 100; ++i) {
    int32_t r = next_random(*a);
    EXPECT_EQ(r, next_random(*b));
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 32767);
    distinct.insert(r);
  }
  EXPECT_GT(distinct.size(), 90u);
}

}  // namespace
}  // namespace zefr
