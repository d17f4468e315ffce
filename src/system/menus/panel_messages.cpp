// The panel messages: their defaults, the keys of "_sys_mes" that replace them, and the
// conversion of the messages stored in GBK for drawing with the message font.
#include <array>
#include <string_view>

#include "platform/text_codec.h"
#include "script/fields.h"
#include "system/menus/menu_internal.h"

namespace zefr {
namespace {

struct MessageRow {
  std::string_view key;
  std::string_view text;  // the default, as stored
  bool gbk;               // the default is stored in the simplified-Chinese code page
};

// In PanelMessage order.
constexpr std::array<MessageRow, kPanelMessageCount> kMessages = {{
    {"CONFIRM_SAVED", "\x83\x5A\x81\x5B\x83\x75\x82\xB5\x82\xDC\x82\xB5\x82\xBD", false},
    {"CONFIRM_EXIT", "\xBD\xE1\xCA\xF8\xD3\xCE\xCF\xB7\xC2\xF0\xA3\xBF", true},
    {"CONFIRM_KAISO",
     "\x89\xF1\x91\x7A\x82\xF0\x8F\x49\x97\xB9\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48", false},
    {"CONFIRM_TITLE", "\xB7\xB5\xBB\xD8\xB1\xEA\xCC\xE2\xC2\xF0\xA3\xBF", true},
    {"CONFIRM_LOAD", "\xC8\xB7\xC8\xCF\xB6\xC1\xB5\xB5\xC2\xF0\xA3\xBF", true},
    {"CONFIRM_DELETE", "\x8D\xED\x8F\x9C\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48", false},
    {"CONFIRM_QL", "\x82\x70\x83\x8D\x81\x5B\x83\x68\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48",
     false},
    {"CONFIRM_QS", "\xBF\xEC\xCB\xD9\xB1\xA3\xB4\xE6\xB3\xC9\xB9\xA6", true},
    {"CONFIRM_OVERCOPY",
     "\x8F\xE3\x8F\x91\x82\xAB\x83\x52\x83\x73\x81\x5B\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48",
     false},
    {"CONFIRM_OVERSAVE", "\x8F\xE3\x8F\x91\x82\xAB\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48", false},
    {"CONFIRM_CHANGE_NAME",
     "\x96\xBC\x91\x4F\x82\xF0\x95\xCF\x8D\x58\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48", false},
    {"CONFIRM_CANTSAVE",
     "\x92\xCA\x8F\xED\x83\x5A\x81\x5B\x83\x75\x95\x73\x89\xC2\x83\x79\x81\x5B\x83\x57\x82\xC5"
     "\x82\xB7",
     false},
}};

// The message of each panel kind (kinds 0..10).
constexpr std::array<int, kPanelKinds> kKindMessage = {
    kMsgChangeName, kMsgChangeName, kMsgExit,  kMsgTitle,     kMsgOverSave, kMsgDelete,
    kMsgQuickSaved, kMsgLoad,       kMsgReplay, kMsgOverCopy, kMsgCantSave};

// Simplified characters of the stored defaults that Shift-JIS lacks, by their Japanese forms.
constexpr std::pair<std::string_view, std::string_view> kJapaneseForms[] = {
    {"\xE7\xBB\x93", "\xE7\xB5\x90"},  // 结 結
    {"\xE6\x88\x8F", "\xE6\x88\xAF"},  // 戏 戯
    {"\xE6\xA0\x87", "\xE6\xA8\x99"},  // 标 標
    {"\xE9\xA2\x98", "\xE9\xA1\x8C"},  // 题 題
    {"\xE8\xAE\xA4", "\xE8\xAA\x8D"},  // 认 認
    {"\xE8\xAF\xBB", "\xE8\xAA\xAD"},  // 读 読
    {"\xE7\xA1\xAE", "\xE7\xA2\xBA"},  // 确 確
    {"\xE8\xAE\xBE", "\xE8\xA8\xAD"},  // 设 設
    {"\xE8\xBD\xBD", "\xE8\xBC\x89"},  // 载 載
};

}  // namespace

// Each character that Shift-JIS lacks takes its Japanese form, or is left out when it has none.
std::string gbk_as_sjis(std::string_view gbk) {
  const std::string utf8 = text::gbk_to_utf8_lossy(gbk);
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    size_t n = 1;
    while (i + n < utf8.size() && (uint8_t(utf8[i + n]) & 0xC0) == 0x80) ++n;
    std::string_view ch(utf8.data() + i, n);
    i += n;
    for (const auto& [simplified, japanese] : kJapaneseForms)
      if (ch == simplified) ch = japanese;
    if (auto sjis = text::utf8_to_sjis(ch)) out += *sjis;
  }
  return out;
}

void set_default_messages(SystemMenus& menus) {
  for (size_t i = 0; i < kMessages.size(); ++i) {
    menus.messages[i] = std::string(kMessages[i].text);
    menus.message_gbk[i] = kMessages[i].gbk;
  }
  menus.picture_offset_x = menus.picture_offset_y = menus.picture_centred = 0;
}

void read_panel_messages(SystemMenus& menus, std::span<const std::string> lines) {
  for (const std::string& line : lines) {
    const std::string_view key = field(line, 0);
    if (key == "CONFIRM_GRA") {
      menus.picture_offset_x = field_number(line, 1);
      menus.picture_offset_y = field_number(line, 2);
      menus.picture_centred = field_number(line, 3);
      continue;
    }
    for (size_t i = 0; i < kMessages.size(); ++i) {
      if (key != kMessages[i].key) continue;
      menus.messages[i] = std::string(field(line, 1));
      menus.message_gbk[i] = false;
    }
  }
}

std::string panel_message_for_drawing(const SystemMenus& menus, int kind) {
  if (kind < 0 || kind >= kPanelKinds) return {};
  const size_t i = size_t(kKindMessage[size_t(kind)]);
  return menus.message_gbk[i] ? gbk_as_sjis(menus.messages[i]) : menus.messages[i];
}

}  // namespace zefr
