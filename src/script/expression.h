// Expressions: the compiler from source text to expression tokens, and the evaluator.
//
// Token bytes (Token in compiled_file.h; a compiled expression ends with Token::kEnd):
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

#include "script/compiled_file.h"
#include "script/vars.h"

namespace zefr {

// Highest variable number a token can carry (0xEAFF).
inline constexpr int kLastTokenVariable = kFirstNonVariableByte * 256 - 1;

// One decoded token. For a variable, code holds its high byte (below kFirstNonVariableByte)
// and value its number; for a literal, code is one of the three literal forms and value the
// literal; otherwise code is the operator and value 0.
struct ExprToken {
  Token code;
  int32_t value;
  bool is_variable() const { return static_cast<uint8_t>(code) < kFirstNonVariableByte; }
  bool is_literal() const {
    return code == Token::kLiteral8 || code == Token::kLiteral16 || code == Token::kLiteral32;
  }
};

// Reads the token at pos and moves pos past it; nullopt (pos unchanged) when the bytes end
// inside the token or pos is at the end.
std::optional<ExprToken> read_token(std::span<const uint8_t> code, size_t& pos);

// Compiles an expression (literals and variables through append_literal and append_variable): the
// text is upper-cased and read up to the first `@`, `!` or `)` (after `;;` and `//` comments are
// cut off); blanks and `(` are passed over, as is any character that is not part of the syntax.
// Appends the tokens and the end token to out. A variable index outside its bank reports
// "変数範囲外 " + letter + index to `report` and is written unadjusted, naming another variable.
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
