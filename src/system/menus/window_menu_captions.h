// The window menu's captions, GBK bytes as the menu stores them ("標準サイズ" is stored in the
// same code page).
#pragma once

#include <string_view>

namespace zefr::caption {

inline constexpr std::string_view kEndGame = "\xD3\xCE\xCF\xB7\xBD\xE1\xCA\xF8";  // 游戏结束
inline constexpr std::string_view kTitle = "\xB7\xB5\xBB\xD8\xB1\xEA\xCC\xE2";    // 返回标题
inline constexpr std::string_view kSave = "\xB1\xA3\xB4\xE6";                     // 保存
inline constexpr std::string_view kLoad = "\xD4\xD8\xC8\xEB";                     // 载入
inline constexpr std::string_view kConfig = "\xC9\xE8\xB6\xA8";                   // 设定
inline constexpr std::string_view kMaximise = "\xD7\xEE\xB4\xF3\xBB\xAF";         // 最大化
inline constexpr std::string_view kStandardSize =
    "\x98\xCB\x9C\xCA\xA5\xB5\xA5\xA4\xA5\xBA";                                   // 標準サイズ
inline constexpr std::string_view kEnd = "\xBD\xE1\xCA\xF8";                      // 结束
inline constexpr std::string_view kEndReplay = "\xBB\xD8\xCF\xEB\xBD\xE1\xCA\xF8";  // 回想结束

}  // namespace zefr::caption
