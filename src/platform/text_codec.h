// Conversions between the code pages the game stores its texts in and UTF-8.
//
// Shift-JIS here means Microsoft's code page 932 (with its NEC and IBM extensions), GBK is
// code page 936. The strict forms return nothing when the input holds a byte sequence that is
// not valid in its code page; the lossy forms turn each bad byte into U+FFFD (to UTF-8) or
// '?' (to Shift-JIS) so a damaged title or caption still shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zefr::text {

std::optional<std::string> sjis_to_utf8(std::string_view sjis);
std::optional<std::string> utf8_to_sjis(std::string_view utf8);
std::optional<std::string> gbk_to_utf8(std::string_view gbk);

std::string sjis_to_utf8_lossy(std::string_view sjis);
std::string utf8_to_sjis_lossy(std::string_view utf8);
std::string gbk_to_utf8_lossy(std::string_view gbk);

}  // namespace zefr::text
