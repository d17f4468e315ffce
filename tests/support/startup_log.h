// The start-up log the tests expect: the lines a complete start-up writes, in order, and the
// text of the log file that holds them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text_codec.h"

namespace zefr::test_support {

inline const std::vector<std::string> kCompleteStartupLog = {"初期化開始",
                                                             "DXLIB初期化成功",
                                                             "共通データ読み込み開始",
                                                             "スクリーンモード変更",
                                                             "DXサウンド初期化開始",
                                                             "FAT読み込み開始",
                                                             "FAT読み込み終了",
                                                             "バッファ作成開始",
                                                             "初期スクリプト",
                                                             "フォント1",
                                                             "ウィンドウ関係",
                                                             "フォント2",
                                                             "鑑賞データ",
                                                             "フォント3",
                                                             "タイトル初期化",
                                                             " _SPRSET",
                                                             " _BGSET",
                                                             "初期化完了"};

// The log lines up to and including `last`.
inline std::vector<std::string> startup_log_until(std::string_view last) {
  std::vector<std::string> lines;
  for (const std::string& line : kCompleteStartupLog) {
    lines.push_back(line);
    if (line == last) break;
  }
  return lines;
}

// A log file's text: Shift-JIS lines with CR LF ends.
inline std::string sjis_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += text::utf8_to_sjis_lossy(line) + "\r\n";
  return text;
}

}  // namespace zefr::test_support
