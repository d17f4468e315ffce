// The expression evaluator: tokens folded left to right with no operator precedence.
#include <climits>

#include "script/expression.h"

namespace zefr {

namespace {

constexpr int kMaxTokens = 256;
// No comparison seen yet: any token that is not a comparison will do, so take the end token.
constexpr Token kNoComparison = Token::kEnd;
constexpr std::string_view kBadExpression = "式がおかしい";

// One arithmetic step on 32-bit integers. Overflow wraps. Division and remainder by zero give
// 0, and INT_MIN / -1 wraps to INT_MIN (its remainder is 0), so no input is undefined.
int32_t apply(Token op, int32_t a, int32_t b) {
  uint32_t ua = static_cast<uint32_t>(a), ub = static_cast<uint32_t>(b);
  switch (op) {
    case Token::kAdd:
      return static_cast<int32_t>(ua + ub);
    case Token::kSub:
      return static_cast<int32_t>(ua - ub);
    case Token::kMul:
      return static_cast<int32_t>(ua * ub);
    case Token::kDiv:
      if (b == 0) return 0;
      if (b == -1) return static_cast<int32_t>(0u - ua);
      return a / b;
    case Token::kRem:
      if (b == 0 || b == -1) return 0;
      return a % b;
    case Token::kBitAnd:
      return a & b;
    case Token::kBitOr:
      return a | b;
    default:
      return b;
  }
}

bool compare(Token op, int32_t a, int32_t b, const DiagnosticSink& report) {
  switch (op) {
    case Token::kEqual:
      return a == b;
    case Token::kNotEqual:
      return a != b;
    case Token::kGreater:
      return a > b;
    case Token::kGreaterEqual:
      return a >= b;
    case Token::kLess:
      return a < b;
    case Token::kLessEqual:
      return a <= b;
    default:
      if (report) report(kBadExpression);
      return false;
  }
}

bool is_arithmetic(Token code) {
  return code >= Token::kAdd && code <= Token::kRem;
}
bool is_comparison(Token code) {
  return code >= Token::kEqual && code <= Token::kLessEqual;
}

}  // namespace

bool evaluate(std::span<const uint8_t> code, size_t& pos, EvalMode mode, Vars& vars,
              const DiagnosticSink& report) {
  const bool statement = mode == EvalMode::Statement;
  // In a statement the left accumulator starts at -1: the first variable met while it is still
  // -1 is the assignment target, held there as its number.
  int32_t left = statement ? -1 : 0;
  int32_t right = 0;
  Token pending = Token::kAdd;
  Token comparison = kNoComparison;
  int verdict = -1;  // -1 none, else 0 or 1

  for (int count = 0; count < kMaxTokens; ++count) {
    std::optional<ExprToken> t = read_token(code, pos);
    if (!t || t->code == Token::kEnd) break;  // bytes that run out end the expression too
    const Token c = t->code;
    if (t->is_variable() || t->is_literal()) {
      if (t->is_variable() && statement && left == -1) {
        left = t->value;
        continue;
      }
      int32_t value = t->is_variable() ? read_variable(vars, t->value, report) : t->value;
      int32_t& acc = comparison == kNoComparison ? left : right;
      acc = apply(pending, acc, value);
    } else if (is_arithmetic(c)) {
      pending = c;
    } else if (is_comparison(c)) {
      comparison = c;
    } else if (c == Token::kLogicalAnd || c == Token::kLogicalOr) {
      bool holds = compare(comparison, left, right, report);
      if (c == Token::kLogicalAnd && !holds) verdict = 0;
      if (c == Token::kLogicalOr && holds) verdict = 1;
      left = right = 0;
      comparison = kNoComparison;
      pending = Token::kAdd;
    } else {  // brackets do not group: they only start the next value afresh
      pending = Token::kAdd;
    }
  }

  if (statement && comparison == Token::kEqual) {
    write_variable(vars, left, right, report);
    return false;
  }
  if (verdict >= 0) return verdict == 1;
  return compare(comparison, left, right, report);
}

bool evaluate_condition_text(std::string_view text, Vars& vars, const DiagnosticSink& report) {
  std::vector<uint8_t> tokens = compile_expression(text, report);
  size_t pos = 0;
  return evaluate(tokens, pos, EvalMode::Condition, vars, report);
}

}  // namespace zefr
