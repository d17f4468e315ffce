// Values of the parameter file's text form: one field's bytes as text and back.
//
//   numbers  decimal (u32 fields as 0x hex); a hand-written value may use either
//   rect     left, top, right, bottom
//   text     "..." in UTF-8; \" \\ and \xNN escapes carry any byte Shift-JIS cannot show,
//            so every field round-trips byte for byte; trailing zero bytes are left out
//   raw      hex bytes; trailing zero bytes are left out ("00" when all are zero)
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "state/game_params_layout.h"

namespace zfr {

std::string format_field(const zefr::ParamField& field, std::span<const uint8_t> bytes);

// Parses `value` into `out`, which holds the field's size in bytes and starts zeroed.
// Returns an empty string, or what is wrong with the value.
std::string parse_field(const zefr::ParamField& field, std::string_view value,
                        std::span<uint8_t> out);

std::string format_hex(std::span<const uint8_t> bytes);
std::string parse_hex(std::string_view value, std::span<uint8_t> out);

}  // namespace zfr
