// The message window's text: "メッセージ.txt" in the game's folder, read again whenever its
// time stamp moves on. Its first line names the speaker, the next two are the message; when
// the file is gone the window explains how to use it. A file that cannot be read or holds
// bad bytes is told on stderr, naming it, and the viewer goes on with what it could read.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "extras/char_viewer/message_file.h"
#include "extras/char_viewer/viewer_parts.h"
#include "platform/files.h"
#include "platform/text_codec.h"
#include "text/message_display.h"
#include "text/sized_text.h"

namespace zefr::viewer {
namespace {

constexpr int kParamFontSize = 17, kParamCentredName = 42, kParamPlateWidth = 47;
constexpr Pixel kNameColour{255, 255, 255, 255};
constexpr int32_t kTextColour = -1;

std::string message_path(const Engine& e) {
  return (std::filesystem::path(e.paths.game_dir) / "メッセージ.txt").string();
}

// The file's last-write time in nanoseconds, so that two edits within a second both show;
// 0 when there is no file.
std::time_t stamp_of(const std::string& path) {
  std::error_code error;
  const auto time = std::filesystem::last_write_time(path, error);
  if (error) return 0;
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch());
  return std::time_t(ns.count() == 0 ? 1 : ns.count());
}

void tell(const std::string& path, const std::string& what) {
  std::fprintf(stderr, "zefr: %s: %s\n", path.c_str(), what.c_str());
}

// The speaker's name into the name picture; an empty name hides it.
void draw_name(Engine& e, const std::string& name) {
  CharViewer& v = e.char_viewer;
  Image canvas(std::max(v.name.image.width, 1), std::max(v.name.image.height, 1));
  if (!name.empty()) {
    const auto& p = e.params.param;
    const int s = std::max(p[kParamFontSize], 1);
    const int bytes = int(name.size());
    const int x = p[kParamCentredName] != 0 ? p[kParamPlateWidth] / 2 - bytes * s / 4 - s / 2 : 0;
    draw_sized_text(e.message.font, v.glyphs, canvas, name, x, 0, kNameColour, canvas.width - x, s,
                    s);
  }
  set_slot(e, v.name, std::move(canvas));
}

void show_lines(Engine& e) {
  CharViewer& v = e.char_viewer;
  if (v.message_lines.empty()) {
    show_name(e, text::utf8_to_sjis_lossy("　"), -1);
    return;
  }
  std::string name = v.message_lines.front();
  if (name.empty()) name = text::utf8_to_sjis_lossy("　");
  draw_name(e, name);
  show_name(e, name, -1);
  std::vector<std::string> lines(v.message_lines.begin() + 1, v.message_lines.end());
  if (lines.size() > 2) lines.resize(2);
  relayout_page(e, lines, kTextColour);
}

void show_explanation(Engine& e) {
  const std::string name = text::utf8_to_sjis_lossy("メッセージ機能の説明");
  draw_name(e, name);
  show_name(e, name, -1);
  relayout_page(e,
                {text::utf8_to_sjis_lossy("インストールフォルダに以下のファイルを作成すると"),
                 text::utf8_to_sjis_lossy("『メッセージ．ＴＸＴ 』の内容が表示されます。")},
                kTextColour);
}

}  // namespace

void message_feature(Engine& e, bool first) {
  CharViewer& v = e.char_viewer;
  const std::string path = message_path(e);
  const std::time_t stamp = stamp_of(path);
  if (stamp == 0) {
    if (!first && v.message_stamp == 0) return;
    v.message_lines.clear();
    v.message_stamp = 0;
    return show_explanation(e);
  }
  if (!first && stamp == v.message_stamp) return;
  v.message_stamp = stamp;
  std::vector<uint8_t> bytes;
  std::string error;
  // Only a regular file is opened: a FIFO or a device there would hold the game.
  std::error_code regular_error;
  if (!std::filesystem::is_regular_file(path, regular_error))
    tell(path, "not a regular file; nothing of it is shown");
  else if (!read_file_head(path, kMessageFileLimit + 1, bytes, error))
    std::fprintf(stderr, "zefr: %s\n", error.c_str());
  const bool cut = bytes.size() > kMessageFileLimit;
  if (cut) bytes.resize(kMessageFileLimit);
  MessageText text = read_message_text(bytes, cut);
  if (!text.problem.empty()) tell(path, text.problem);
  v.message_lines = std::move(text.lines);
  show_lines(e);
}

}  // namespace zefr::viewer
