/*
 * Checks how expression text becomes a token byte list closed by 255, and how those bytes are read
 * back, listed and evaluated. compile_expression either returns the tokens or appends them to a
 * given vector, and reports out-of-bank indices through an optional callback. expression_source
 * turns tokens back into text. read_token decodes one token and moves the position only when the
 * token is complete. evaluate walks tokens from a position against one Vars in statement or
 * condition mode and reports through a DiagnosticSink. The Evaluate fixture shares one heap-held
 * Vars and one message list across each test's calls.
 */
#include "script/expression.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zefr {
namespace {

using Bytes = std::vector<uint8_t>;

// A variable is two bytes, high byte first, holding its bank-wide number: V300 is 1*256+44, and G5
// is 214*256+221 = 55005. A literal takes 235 plus one byte up to 255, 236 plus two signed
// little-endian bytes, or else 237 plus four. So $ffff = 65535 needs four bytes, while $FFFFFFFF =
// -1 fits in two.
TEST(ExpressionCompiler, TokenBytes) {
  struct Case {
    std::string_view text;
    Bytes tokens;
  } cases[] = {
      {"V300", {1, 44, 255}},
      {"G5", {214, 221, 255}},
      {"255", {235, 255, 255}},
      {"256", {236, 0, 1, 255}},
      {"300", {236, 44, 1, 255}},
      {"40000", {237, 0x40, 0x9C, 0, 0, 255}},
      {"70000", {237, 0x70, 0x11, 1, 0, 255}},
      {"$1F", {235, 31, 255}},
      {"$ffff", {237, 0xFF, 0xFF, 0, 0, 255}},
      {"$FFFFFFFF", {236, 0xFF, 0xFF, 255}},  // -1 fits the 16-bit form
      {"-5", {239, 235, 5, 255}},             // no unary minus
      {"V1=3", {0, 1, 245, 235, 3, 255}},
      {"v1 = 3", {0, 1, 245, 235, 3, 255}},  // upper-cased, blanks passed over
      {"+-*/%", {238, 239, 240, 241, 244, 255}},
      {"= <> > >= => < <= =<", {245, 246, 247, 248, 248, 249, 250, 250, 255}},
      {"& && | ||", {251, 251, 252, 252, 255}},
      {"[(]", {253, 254, 255}},
      {"V1=1 ;; note", {0, 1, 245, 235, 1, 255}},
      {"V1=1 // note", {0, 1, 245, 235, 1, 255}},
      {"V1=1@GO X", {0, 1, 245, 235, 1, 255}},
      {"V1=1!V2=2", {0, 1, 245, 235, 1, 255}},
      {"(V1=1)text", {0, 1, 245, 235, 1, 255}},
      {"V123456", {0x30, 0x39, 235, 6, 255}},  // five index digits at most
      {"V", {0, 0, 255}},
      {"$", {235, 0, 255}},
      {"V1\x81\x40=2", {0, 1, 245, 235, 2, 255}},  // the trail byte of "　" is not `@`
      {"#?~", {255}},
      {"", {255}},
  };
  for (const Case& c : cases) EXPECT_EQ(compile_expression(c.text), c.tokens) << c.text;
}

// Each index is still encoded as the bank base plus the index. L100 is 54000+100 = 54100, Q1901 is
// 55100+1901 = 57001, and Q0 at 55100 is also reported. Very large indices are held at
// kLastTokenVariable.
TEST(ExpressionCompiler, IndexOutsideItsBankIsReportedAndKept) {
  struct Case {
    std::string_view text;
    std::string message;
    int number;
  } cases[] = {
      {"V10000", "変数範囲外 V10000", 10000},  // names B0
      {"L100", "変数範囲外 L100", 54100},
      {"G100", "変数範囲外 G100", 55100},
      {"Q0", "変数範囲外 Q0", 55100},
      {"Q1901", "変数範囲外 Q1901", 57001},
      {"Q99999", "変数範囲外 Q99999", kLastTokenVariable},  // held inside the variable tokens
      {"B99999", "変数範囲外 B99999", kLastTokenVariable},
  };
  for (const Case& c : cases) {
    std::vector<std::string> messages;
    Bytes tokens =
        compile_expression(c.text, [&](std::string_view m) { messages.emplace_back(m); });
    EXPECT_EQ(messages, std::vector<std::string>{c.message});
    ASSERT_EQ(tokens.size(), 3u) << c.text;
    EXPECT_EQ(tokens[0] * 256 + tokens[1], c.number) << c.text;
  }
  std::vector<std::string> messages;
  // All of these indices lie inside their banks, so no message is reported.
  compile_expression("V9999+Q1900+L99+B29999",
                     [&](std::string_view m) { messages.emplace_back(m); });
  EXPECT_TRUE(messages.empty());
}

TEST(ExpressionCompiler, AppendsToExistingBytes) {
  Bytes out = {6};
  // The vector form appends after bytes already present, such as a statement's opcode 6.
  compile_expression("V1=2", out);
  EXPECT_EQ(out, (Bytes{6, 0, 1, 245, 235, 2, 255}));
}

TEST(ExpressionTokens, SourceFormRoundTrips) {
  // Compiling and then listing reproduces the same text, including negative literals and every
  // operator.
  for (std::string_view text : {"V5=V5*2+1", "G5<>Q6", "V1=1||V2=2&&V3=3", "D3=-70000+R2",
                                "L99>=[1]", "1 2", "Q1901=S999%7"}) {
    EXPECT_EQ(expression_source(compile_expression(text)), text);
  }
  // Tokens 242 and 243 list as (bitand) and (bitor), and a literal cut short lists as ?.
  EXPECT_EQ(expression_source(Bytes{235, 1, 242, 235, 2, 243, 235, 3, 255}), "1(bitand)2(bitor)3");
  EXPECT_EQ(expression_source(Bytes{0, 1, 237, 1}), "V1?");
}

TEST(ExpressionTokens, ReaderStopsAtCutTokens) {
  struct Case {
    Bytes bytes;
    bool complete;
  } cases[] = {
      {{}, false},
      {{0}, false},
      {{235}, false},
      {{236, 1}, false},
      {{237, 1, 2, 3}, false},
      {{0, 1}, true},
      {{236, 0xFF, 0x7F}, true},
      {{255}, true},
  };
  for (const Case& c : cases) {
    size_t pos = 0;
    EXPECT_EQ(read_token(c.bytes, pos).has_value(), c.complete);
    // An incomplete token gives no value and leaves the position at 0. A complete one moves it to
    // the end; {236, 0xFF, 0x7F} is 0x7FFF = 32767.
    EXPECT_EQ(pos, c.complete ? c.bytes.size() : 0u);
  }
  size_t pos = 0;
  Bytes negative = {237, 0x00, 0x00, 0x00, 0x80};
  // The four literal bytes are little-endian, so 00 00 00 80 reads as INT32_MIN.
  EXPECT_EQ(read_token(negative, pos)->value, INT32_MIN);
}

class Evaluate : public testing::Test {
 protected:
  std::unique_ptr<Vars> owned = std::make_unique<Vars>();
  Vars& vars = *owned;
  std::vector<std::string> messages;
  DiagnosticSink report = [this](std::string_view m) { messages.emplace_back(m); };

  // Compiles the text, evaluates it from position 0 and expects the whole token list to be
  // consumed, end token included.
  bool run(std::string_view text, EvalMode mode) {
    Bytes tokens = compile_expression(text);
    size_t pos = 0;
    bool result = evaluate(tokens, pos, mode, vars, report);
    EXPECT_EQ(pos, tokens.size()) << text;
    return result;
  }
  // Statement evaluation returns false, and let checks that.
  void let(std::string_view text) { EXPECT_FALSE(run(text, EvalMode::Statement)) << text; }
  bool test(std::string_view text) { return run(text, EvalMode::Condition); }
};

// Operators apply strictly left to right: 1+2*3 is (1+2)*3 = 9, and with V6 = 4, 1+V6*2 is 10. V3
// keeps the low 16 bits, so 70000 becomes 70000-65536 = 4464. A trailing operator is ignored.
TEST_F(Evaluate, StatementsFoldLeftToRight) {
  vars.v[6] = 4;
  vars.v[5] = 10;
  struct Case {
    std::string_view statement;
    int number;
    int32_t value;
  } cases[] = {
      {"V2=1+2*3", 2, 9},
      {"V5=V5*2+1", 5, 21},
      {"V4=1+V6*2", 4, 10},
      {"V3=70000", 3, 4464},
      {"D1=2147483647+1", 51001, INT32_MIN},  // wraps
      {"D2=7/2", 51002, 3},
      {"D3=0-7/2", 51003, -3},  // truncates toward zero
      {"D4=0-7%3", 51004, -1},
      {"D5=7/0", 51005, 0},  // division by zero gives 0
      {"D6=7%0", 51006, 0},
      {"D8=2*[3+1]", 51008, 6},  // brackets do not group
      {"D9=5*3-", 51009, 15},
      {"S10=$10*$10", 53010, 256},
      {"G1=3", 55001, 3},
      {"L7=5", 54007, 5},
  };
  for (const Case& c : cases) {
    let(c.statement);
    // read_variable takes the bank-wide number, for example 51001 for D1, 53010 for S10, 55001 for
    // G1 and 54007 for L7.
    EXPECT_EQ(read_variable(vars, c.number), c.value) << c.statement;
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(Evaluate, DivisionOfTheSmallestValueByMinusOne) {
  // D1 = INT32_MIN / -1 and D2 = INT32_MIN % -1, written as tokens (scripts have no negative
  // literals): the one overflowing division wraps, its remainder is 0.
  for (uint8_t op : {241, 244}) {
    // 199*256+57 = 51001 names D1. 237 with 00 00 00 80 is INT32_MIN, and 236 FF FF is -1. Op 241
    // divides and 244 takes the remainder.
    Bytes tokens = {199, 57, 245, 237, 0, 0, 0, 0x80, op, 236, 0xFF, 0xFF, 255};
    // D1 starts non-zero, so a remainder of 0 is visibly written.
    vars.dr[1] = 12345;
    size_t pos = 0;
    EXPECT_FALSE(evaluate(tokens, pos, EvalMode::Statement, vars, report));
    EXPECT_EQ(vars.dr[1], op == 241 ? INT32_MIN : 0);
  }
}

TEST_F(Evaluate, Comparisons) {
  // V1 is set to 3 through a statement before any condition runs.
  let("V1=3");
  struct Case {
    std::string_view condition;
    bool result;
  } cases[] = {
      {"V1>2", true},   {"V1=>3", true},    {"V1>=3", true},  {"V1>3", false}, {"V1<4", true},
      {"V1<3", false},  {"V1<=3", true},    {"V1=<2", false}, {"V1=3", true},  {"V1<>3", false},
      {"V1<>4", true},  {"V1+1=2*2", true},  // both sides fold left to right
      {"V1<0>0", true},                      // a later comparison replaces the earlier
  };
  for (const Case& c : cases) EXPECT_EQ(test(c.condition), c.result) << c.condition;
  EXPECT_TRUE(messages.empty());
}

TEST_F(Evaluate, LogicalAndOr) {
  struct Case {
    int16_t v1, v2, v3;
    std::string_view condition;
    bool result;
  } cases[] = {
      {0, 2, 0, "V1=1 && V2=2", false},
      {1, 2, 0, "V1=1 && V2=2", true},
      {1, 0, 0, "V1=1 || V2=2", true},
      {0, 2, 0, "V1=1 || V2=2", true},
      {0, 0, 0, "V1=1 || V2=2", false},
      {1, 0, 3, "V1=1 || V2=2 && V3=3", false},  // the `&&` undoes the `||` verdict
      {0, 2, 0, "V1=1 && V2=2 || V3=3", true},   // the verdict is not the last comparison
      {1, 2, 0, "V1=1 & V2=2", true},
      {0, 0, 0, "V1=0 || V2=9 ", true},
  };
  for (const Case& c : cases) {
    vars.v[1] = c.v1;
    vars.v[2] = c.v2;
    vars.v[3] = c.v3;
    EXPECT_EQ(test(c.condition), c.result) << c.condition << " " << c.v1 << c.v2 << c.v3;
  }
}

// Writing 0 to E5 leaves it at 1, while F5 returns to 0. E5 is read back as 50005 and F5 as 40005.
TEST_F(Evaluate, FlagAssignments) {
  let("E5=1");
  let("E5=0");
  EXPECT_EQ(read_variable(vars, 50005), 1);
  let("F5=1");
  let("F5=0");
  EXPECT_EQ(read_variable(vars, 40005), 0);
}

TEST_F(Evaluate, RandomBankInConditions) {
  // Every read of Q6 over 50 evaluations lies in 0..5.
  for (int i = 0; i < 50; ++i) {
    EXPECT_TRUE(test("Q6<6"));
    EXPECT_TRUE(test("Q6>=0"));
  }
}

// A condition with no comparison is false even when its value is non-zero, and each one reports a
// diagnostic.
TEST_F(Evaluate, ConditionWithoutComparisonIsFalse) {
  vars.v[1] = 1;
  EXPECT_FALSE(test("V1"));
  EXPECT_FALSE(test(""));
  EXPECT_EQ(messages, (std::vector<std::string>{"式がおかしい", "式がおかしい"}));
}

TEST_F(Evaluate, AssignmentToANonVariableIsRefused) {
  // Q can be read in conditions but not assigned, so this statement reports a diagnostic.
  let("Q5=3");
  EXPECT_EQ(messages, std::vector<std::string>{"変数範囲外エラー"});
}

TEST_F(Evaluate, StatementWithoutAssignmentChangesNothing) {
  // With no = the statement only evaluates, so V1 stays 0.
  Bytes tokens = compile_expression("V1>2");
  size_t pos = 0;
  EXPECT_FALSE(evaluate(tokens, pos, EvalMode::Statement, vars, report));
  EXPECT_EQ(vars.v[1], 0);
}

TEST_F(Evaluate, BitwiseTokens) {
  // 12 bitand 10 = 8 holds and 1 bitor 6 = 7 holds, joined by 252 (||), so the condition is true.
  Bytes tokens = {235, 12, 242, 235, 10, 245, 235, 8, 252, 235, 1, 243, 235, 6, 245, 235, 7, 255};
  size_t pos = 0;
  EXPECT_TRUE(evaluate(tokens, pos, EvalMode::Condition, vars, report));
}

TEST_F(Evaluate, PositionEndsAfterTheEndToken) {
  // Two expressions share one buffer. The first evaluation stops just after its 255, and the
  // second starts there and ends at the buffer's end.
  Bytes code = compile_expression("V1=7");
  size_t first_end = code.size();
  compile_expression("V1=7", code);
  size_t pos = 0;
  evaluate(code, pos, EvalMode::Statement, vars, report);
  EXPECT_EQ(pos, first_end);
  EXPECT_TRUE(evaluate(code, pos, EvalMode::Condition, vars, report));
  EXPECT_EQ(pos, code.size());
}

TEST_F(Evaluate, AtMost256Tokens) {
  // Evaluation stops after 256 tokens at position 256 and returns false, so the 1=1 is never
  // reached.
  Bytes code(300, 253);  // brackets, then a true comparison the evaluator never reaches
  for (uint8_t b : {235, 1, 245, 235, 1, 255}) code.push_back(b);
  size_t pos = 0;
  EXPECT_FALSE(evaluate(code, pos, EvalMode::Condition, vars, report));
  EXPECT_EQ(pos, 256u);
}

TEST_F(Evaluate, CutBytesEndTheExpression) {
  // A cut buffer never moves the position past its end. A complete 1=1 with no closing 255 still
  // evaluates true.
  for (Bytes code : {Bytes{}, Bytes{235, 1, 245, 237, 1}, Bytes{0}, Bytes{235, 1, 245, 235, 1}}) {
    size_t pos = 0;
    bool result = evaluate(code, pos, EvalMode::Condition, vars, report);
    EXPECT_LE(pos, code.size());
    if (code.size() == 5 && code[3] == 235) EXPECT_TRUE(result);
  }
}

TEST_F(Evaluate, ConditionText) {
  vars.v[1] = 2;
  // The text form compiles and evaluates a condition in one call, with letter case ignored.
  EXPECT_TRUE(evaluate_condition_text("V1=2", vars, report));
  EXPECT_FALSE(evaluate_condition_text("v1<>2", vars, report));
}

}  // namespace
}  // namespace zefr
