// The expression evaluator: tokens folded left to right with no operator precedence.
#include <climits>

#include "script/expression.h"

namespace zefr {

namespace {

constexpr int kMaxTokens = 256;
constexpr uint8_t kNoComparison = 0;
constexpr std::string_view kBadExpression = "式がおかしい";

// One arithmetic step on 32-bit integers. Overflow wraps. Division and remainder by zero give
// 0, and INT_MIN / -1 wraps to INT_MIN (its remainder is 0), so no input is undefined.
int32_t apply(uint8_t op, int32_t a, int32_t b) {
  uint32_t ua = static_cast<uint32_t>(a), ub = static_cast<uint32_t>(b);
  switch (op) {
    case token::kAdd:
      return static_cast<int32_t>(ua + ub);
    case token::kSubtract:
      return static_cast<int32_t>(ua - ub);
    case token::kMultiply:
      return static_cast<int32_t>(ua * ub);
    case token::kDivide:
      if (b == 0) return 0;
      if (b == -1) return static_cast<int32_t>(0u - ua);
      return a / b;
    case token::kRemainder:
      if (b == 0 || b == -1) return 0;
      return a % b;
    case token::kBitAnd:
      return a & b;
    case token::kBitOr:
      return a | b;
    default:
      return b;
  }
}

bool compare(uint8_t op, int32_t a, int32_t b, const DiagnosticSink& report) {
  switch (op) {
    case token::kEqual:
      return a == b;
    case token::kNotEqual:
      return a != b;
    case token::kGreater:
      return a > b;
    case token::kGreaterEqual:
      return a >= b;
    case token::kLess:
      return a < b;
    case token::kLessEqual:
      return a <= b;
    default:
      if (report) report(kBadExpression);
      return false;
  }
}

bool is_arithmetic(uint8_t code) {
  return code >= token::kAdd && code <= token::kRemainder;
}
bool is_comparison(uint8_t code) {
  return code >= token::kEqual && code <= token::kLessEqual;
}

}  // namespace

bool evaluate(std::span<const uint8_t> code, size_t& pos, EvalMode mode, Vars& vars,
              const DiagnosticSink& report) {
  const bool statement = mode == EvalMode::Statement;
  // In a statement the left accumulator starts at -1: the first variable met while it is still
  // -1 is the assignment target, held there as its number.
  int32_t left = statement ? -1 : 0;
  int32_t right = 0;
  uint8_t pending = token::kAdd;
  uint8_t comparison = kNoComparison;
  int verdict = -1;  // -1 none, else 0 or 1

  for (int count = 0; count < kMaxTokens; ++count) {
    std::optional<ExprToken> t = read_token(code, pos);
    if (!t || t->code == token::kEnd) break;  // bytes that run out end the expression too
    const uint8_t c = t->code;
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
    } else if (c == token::kAnd || c == token::kOr) {
      bool holds = compare(comparison, left, right, report);
      if (c == token::kAnd && !holds) verdict = 0;
      if (c == token::kOr && holds) verdict = 1;
      left = right = 0;
      comparison = kNoComparison;
      pending = token::kAdd;
    } else {  // brackets do not group: they only start the next value afresh
      pending = token::kAdd;
    }
  }

  if (statement && comparison == token::kEqual) {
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
