// Expression tokens: reading them, writing literals, compiling source text into them and
// writing them back as source text.
#include "script/expression.h"

#include <algorithm>

#include "script/sjis.h"

namespace zefr {

namespace {

constexpr std::string_view kIndexOutOfRange = "変数範囲外 ";
constexpr std::string_view kNumberOutOfRange = "数値範囲外 ";
constexpr int kMaxIndexDigits = 5;

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

int hex_value(char c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Source spellings of the one-byte tokens, longest first where one begins another.
struct Spelling {
  std::string_view text;
  Token code;
};
constexpr Spelling kSpellings[] = {
    {"<>", Token::kNotEqual},     {"<=", Token::kLessEqual},    {"=<", Token::kLessEqual},
    {">=", Token::kGreaterEqual}, {"=>", Token::kGreaterEqual}, {"&&", Token::kLogicalAnd},
    {"||", Token::kLogicalOr},    {"+", Token::kAdd},           {"-", Token::kSub},
    {"*", Token::kMul},           {"/", Token::kDiv},           {"%", Token::kRem},
    {"=", Token::kEqual},         {"<", Token::kLess},          {">", Token::kGreater},
    {"&", Token::kLogicalAnd},    {"|", Token::kLogicalOr},     {"[", Token::kOpen},
    {"]", Token::kClose},
};

// How each operator token is written back; the two bitwise ones have no source form.
std::string_view operator_text(Token code) {
  switch (code) {
    case Token::kBitAnd:
      return "(bitand)";
    case Token::kBitOr:
      return "(bitor)";
    case Token::kLogicalAnd:
      return "&&";
    case Token::kLogicalOr:
      return "||";
    case Token::kEnd:
      return "";
    default:
      break;
  }
  for (const Spelling& s : kSpellings) {
    if (s.code == code) return s.text;
  }
  return "?";
}

// The text up to the first `;;` or `//` comment.
std::string_view without_comment(std::string_view text) {
  return text.substr(0, std::min(text.find(";;"), text.find("//")));
}

// Reads a bank letter's index (up to five digits) at `at` and appends the variable token.
size_t compile_variable(std::string_view src, size_t at, const BankInfo& bank,
                        std::vector<uint8_t>& out, const DiagnosticSink& report) {
  // `S-5` reads as S0 minus 5, which an author never means: a variable has no negative number.
  if (report && at + 1 < src.size() && src[at] == '-' && is_digit(src[at + 1])) {
    size_t end = at + 1;
    while (end < src.size() && is_digit(src[end])) ++end;
    report(std::string(kIndexOutOfRange) + bank.letter + std::string(src.substr(at, end - at)));
  }
  int index = 0;
  for (int digits = 0; digits < kMaxIndexDigits && at < src.size() && is_digit(src[at]);
       ++digits, ++at) {
    index = index * 10 + (src[at] - '0');
  }
  if (index < bank.min_index || index > bank.max_index) {
    if (report) report(std::string(kIndexOutOfRange) + bank.letter + std::to_string(index));
  }
  // An index out of range names another variable, as it always has; one past every bank is
  // held at the last number a token can carry, so the token cannot turn into another token
  // kind, and reads as out of range.
  append_variable(out, static_cast<uint16_t>(std::min(bank.base + index, kLastTokenVariable)));
  return at;
}

// Reads decimal digits, or hexadecimal ones after `$`, and appends the literal. Values beyond
// 32 bits wrap around, and are reported.
size_t compile_literal(std::string_view src, size_t at, bool hex, std::vector<uint8_t>& out,
                       const DiagnosticSink& report) {
  const size_t start = at;
  uint32_t value = 0;
  uint64_t exact = 0;
  for (; at < src.size(); ++at) {
    int digit = hex ? hex_value(src[at]) : (is_digit(src[at]) ? src[at] - '0' : -1);
    if (digit < 0) break;
    value = value * (hex ? 16u : 10u) + static_cast<uint32_t>(digit);
    if (exact <= UINT32_MAX) exact = exact * (hex ? 16u : 10u) + static_cast<uint64_t>(digit);
  }
  if (exact > UINT32_MAX && report)
    report(std::string(kNumberOutOfRange) + std::string(src.substr(start, at - start)));
  append_literal(out, static_cast<int32_t>(value));
  return at;
}

}  // namespace

std::optional<ExprToken> read_token(std::span<const uint8_t> code, size_t& pos) {
  if (pos >= code.size()) return std::nullopt;
  const uint8_t first = code[pos];
  const Token kind = static_cast<Token>(first);
  const size_t length = first < kFirstNonVariableByte ? 2
                        : kind == Token::kLiteral8    ? 2
                        : kind == Token::kLiteral16   ? 3
                        : kind == Token::kLiteral32   ? 5
                                                      : 1;
  if (code.size() - pos < length) return std::nullopt;
  const uint8_t* p = code.data() + pos;
  int32_t value = 0;
  if (first < kFirstNonVariableByte) {
    value = first * 256 + p[1];
  } else if (kind == Token::kLiteral8) {
    value = p[1];
  } else if (kind == Token::kLiteral16) {
    value = static_cast<int16_t>(static_cast<uint16_t>(p[1] | p[2] << 8));
  } else if (kind == Token::kLiteral32) {
    value =
        static_cast<int32_t>(static_cast<uint32_t>(p[1]) | static_cast<uint32_t>(p[2]) << 8 |
                             static_cast<uint32_t>(p[3]) << 16 | static_cast<uint32_t>(p[4]) << 24);
  }
  pos += length;
  return ExprToken{kind, value};
}

void compile_expression(std::string_view text, std::vector<uint8_t>& out,
                        const DiagnosticSink& report) {
  const std::string upper = sjis::to_upper(without_comment(text));
  const std::string_view src = upper;
  size_t at = 0;
  while (at < src.size()) {
    if (sjis::char_length(src, at) == 2) {  // a double-byte character is passed over whole
      at += 2;
      continue;
    }
    char c = src[at];
    if (c == '@' || c == '!' || c == ')') break;
    if (is_digit(c)) {
      at = compile_literal(src, at, false, out, report);
    } else if (c == '$') {
      at = compile_literal(src, at + 1, true, out, report);
    } else if (std::optional<Bank> bank = bank_of_letter(c)) {
      at = compile_variable(src, at + 1, bank_info(*bank), out, report);
    } else {
      auto match =
          std::find_if(std::begin(kSpellings), std::end(kSpellings),
                       [&](const Spelling& s) { return src.substr(at).starts_with(s.text); });
      if (match != std::end(kSpellings)) {
        out.push_back(static_cast<uint8_t>(match->code));
        at += match->text.size();
      } else {
        ++at;  // blanks, `(` and anything else are passed over
      }
    }
  }
  out.push_back(static_cast<uint8_t>(Token::kEnd));
}

std::vector<uint8_t> compile_expression(std::string_view text, const DiagnosticSink& report) {
  std::vector<uint8_t> out;
  compile_expression(text, out, report);
  return out;
}

std::string expression_source(std::span<const uint8_t> code) {
  std::string out;
  size_t pos = 0;
  bool after_value = false;
  while (pos < code.size()) {
    std::optional<ExprToken> t = read_token(code, pos);
    if (!t) {
      out += '?';
      break;
    }
    if (t->code == Token::kEnd) break;
    bool value = t->is_variable() || t->is_literal();
    if (value && after_value) out += ' ';  // two values in a row stay apart
    if (t->is_variable()) {
      out += variable_name(t->value);
    } else if (t->is_literal()) {
      out += std::to_string(t->value);
    } else {
      out += operator_text(t->code);
    }
    after_value = value;
  }
  return out;
}

}  // namespace zefr
