// Text utilities for parameter texts and definition-table lines: the field splitter, the
// list-field splitter and the number parser.
#pragma once

#include <cstdint>
#include <string_view>

namespace zefr {

// What the list-field splitter gives for a field that is not there.
inline constexpr std::string_view kEndOfList = "_EOL_";

// Field n (0-based) of a text: leading blanks and tabs of the whole text are skipped, fields
// are separated by `,` or `:`. A missing field (or a negative n) gives the empty text. The
// result points into `text`.
std::string_view field(std::string_view text, int n);

// The same, but a missing field, and any field of a text that is empty after its leading
// blanks and tabs, gives kEndOfList.
std::string_view list_field(std::string_view text, int n);

// Number parser: after leading blanks and tabs, an optional `-`, an optional `$`, then decimal
// digits (or hexadecimal 0-9 A-F, either case, after `$`) up to the first non-digit; negated
// after `-`. A text that does not start (after the sign) with a digit or `$` gives 0. Values
// too large for 32 bits wrap around; `wrapped`, when given, says whether they did.
int32_t parse_number(std::string_view text, bool* wrapped = nullptr);

// The number parser's value of field n; 0 when the field is missing.
int32_t field_number(std::string_view text, int n);

}  // namespace zefr
