// Expressions: the compiler from source text to expression tokens, and the evaluator.
//
// Token bytes (a compiled expression ends with kEnd):
//   h, l (h <= 234)   variable number h * 256 + l
//   235, b            literal 0..255
//   236, 2 bytes      literal, signed 16-bit little-endian
//   237, 4 bytes      literal, signed 32-bit little-endian
//   238..244          + - * / bitwise-and bitwise-or %
//   245..250          = <> > >= < <=   (= assigns in a statement, compares in a condition)
//   251, 252          logical and, logical or
//   253, 254          [ ]  (accepted, but they do not group)
//   255               end
//
// The evaluator has no operator precedence: values are folded into an accumulator left to
// right, so V2=1+2*3 stores 9.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "script/vars.h"

namespace zefr {

namespace token {
inline constexpr uint8_t kFirstVariableHigh = 0, kLastVariableHigh = 234;
inline constexpr uint8_t kByte = 235, kShort = 236, kLong = 237;
inline constexpr uint8_t kAdd = 238, kSubtract = 239, kMultiply = 240, kDivide = 241;
inline constexpr uint8_t kBitAnd = 242, kBitOr = 243, kRemainder = 244;
inline constexpr uint8_t kEqual = 245, kNotEqual = 246, kGreater = 247, kGreaterEqual = 248;
inline constexpr uint8_t kLess = 249, kLessEqual = 250;
inline constexpr uint8_t kAnd = 251, kOr = 252, kOpen = 253, kClose = 254, kEnd = 255;
// Highest variable number a token can carry (0xEAFF).
inline constexpr int kLastVariable = kLastVariableHigh * 256 + 255;
}  // namespace token

// One decoded token. For a variable, code is its high byte and value its number; for a
// literal, code is kByte/kShort/kLong and value the literal; otherwise code is the operator
// and value 0.
struct ExprToken {
  uint8_t code;
  int32_t value;
  bool is_variable() const { return code <= token::kLastVariableHigh; }
  bool is_literal() const { return code >= token::kByte && code <= token::kLong; }
};

// Reads the token at pos and moves pos past it; nullopt (pos unchanged) when the bytes end
// inside the token or pos is at the end.
std::optional<ExprToken> read_token(std::span<const uint8_t> code, size_t& pos);

// Appends a literal in the shortest of its three forms.
void append_literal(std::vector<uint8_t>& out, int32_t value);

// Compiles an expression: the text is upper-cased and read up to the first `@`, `!` or `)`
// (after `;;` and `//` comments are cut off); blanks and `(` are passed over, as is any
// character that is not part of the syntax. Appends the tokens and the end token to out.
// A variable index outside its bank reports "変数範囲外 " + letter + index to `report` and is
// written unadjusted, naming another variable.
void compile_expression(std::string_view text, std::vector<uint8_t>& out,
                        const DiagnosticSink& report = {});
std::vector<uint8_t> compile_expression(std::string_view text, const DiagnosticSink& report = {});

// The tokens written back as source text (for listings), up to the end token or the end of
// the bytes: "V5=V5*2+1". A token cut short by the end of the bytes is shown as "?".
std::string expression_source(std::span<const uint8_t> code);

enum class EvalMode { Statement = 0, Condition = 1 };

// Runs the tokens that start at pos, at most 256 of them, up to the end token; pos is left
// after the end token (or where the bytes or the 256 tokens ran out). In statement mode an
// assignment is carried out and the result is false; otherwise the result is the verdict of
// the condition. A condition without a comparison reports "式がおかしい" and is false.
bool evaluate(std::span<const uint8_t> code, size_t& pos, EvalMode mode, Vars& vars,
              const DiagnosticSink& report = {});

// Compiles a condition text and evaluates it in condition mode (click-map conditions).
bool evaluate_condition_text(std::string_view text, Vars& vars, const DiagnosticSink& report = {});

}  // namespace zefr
