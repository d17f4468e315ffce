// A finished page recorded into the backlog history: its text without tags, the background,
// the line-up and the speaker with the page's voices, those started by commands and those of
// its voice tags.
#include <cstdio>

#include "graphics/layer_values.h"
#include "text/message_page.h"
#include "text/page_layout.h"

namespace zefr {
namespace {

// Once the history holds more than 300 pages, the oldest 50 are dropped from all four lists
// together. The 301st page therefore leaves 251, and the lists keep matching indices.
constexpr size_t kBacklogLimit = 300;
constexpr size_t kBacklogDrop = 50;

// Matches a four-byte opening "[cv " in either letter case at pos. The space after the two letters
// is required.
bool starts_with_voice_tag(std::string_view text, size_t pos) {
  if (pos + 4 > text.size() || text[pos] != '[' || text[pos + 3] != ' ') return false;
  const char c = text[pos + 1], v = text[pos + 2];
  return (c == 'c' || c == 'C') && (v == 'v' || v == 'V');
}

void replace_all(std::string& text, std::string_view from, std::string_view to) {
  // The search resumes at the replacement, so a run collapses fully: "a\n\n\nb" becomes "a\n\nb"
  // and then "a\nb".
  for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos))
    text.replace(pos, from.size(), to);
}

// Takes the "[cv NAME]" tags out of `text`, adding each NAME to `voices`.
void take_voice_tags(std::string& text, std::string& voices) {
  std::string out;
  for (size_t pos = 0; pos < text.size();) {
    if (starts_with_voice_tag(text, pos)) {
      // "[cv ab]x" adds "ab" and keeps "x". An unclosed tag takes the rest of the text as the name
      // and ends the scan.
      const size_t end = text.find(']', pos);
      const size_t stop = end == std::string::npos ? text.size() : end;
      if (!voices.empty()) voices += ',';
      voices += text.substr(pos + 4, stop - pos - 4);
      pos = end == std::string::npos ? text.size() : end + 1;
      continue;
    }
    out += text[pos++];
  }
  text = std::move(out);
}

std::string page_text(MessageState& m) {
  std::string text;
  for (const std::string& line : m.lines) {
    if (line.empty()) continue;
    if (!text.empty()) text += '\n';
    text += line;
  }
  // Appends the tag voices to m.page_voices itself. record_backlog relies on this when it stores
  // the speaker entry after calling page_text.
  take_voice_tags(text, m.page_voices);
  replace_all(text, "\n\n", "\n");
  return plain_text(text, "");
}

std::string background_entry(Engine& e) {
  const std::string& name = e.layers.background.name;
  // Mode 0 stores only the name. Any other mode stores "name,zoom,x,y", with the zoom and its
  // target point.
  if (gfx::sv(e, gfx::kSvBackgroundMode) == 0) return name;
  return name + "," + std::to_string(gfx::sv(e, gfx::kSvZoom)) + "," +
         std::to_string(gfx::sv(e, gfx::kSvZoomTargetX)) + "," +
         std::to_string(gfx::sv(e, gfx::kSvZoomTargetY));
}

std::string sprites_entry(const Engine& e) {
  if (e.layers.sprite_count <= 0) return {};
  std::string names;
  for (int i = 0; i < e.layers.sprite_count && i < kSpriteSlotCount; ++i)
    names += e.layers.sprites[size_t(i)].name + ",";
  // Two sprites a and b with transition 3 give "a,b,3". With no sprites the entry is empty.
  return names + std::to_string(e.message.last_sprite_transition);
}

}  // namespace

void note_page_voice(Engine& engine, const std::string& name) {
  std::string& voices = engine.message.page_voices;
  if (name.empty()) return;
  if (!voices.empty()) voices += ',';
  voices += name;
}

std::string last_page_voice(const Engine& engine) {
  const MessageState& m = engine.message;
  std::string voices = m.page_voices;
  // Works on copies, so the page's lines and voices stay unchanged. The last comma-separated name
  // wins.
  for (std::string line : m.lines) take_voice_tags(line, voices);
  const size_t comma = voices.rfind(',');
  return comma == std::string::npos ? voices : voices.substr(comma + 1);
}

void record_backlog(Engine& engine) {
  MessageState& m = engine.message;
  const std::string text = page_text(m);
  // A page with no text once tags are removed pushes nothing to any list.
  if (text.empty()) return;
  BacklogHistory& h = m.backlog;
  h.text.push_back(text);
  h.background.push_back(background_entry(engine));
  h.sprites.push_back(sprites_entry(engine));
  h.speakers.push_back(m.last_speaker + "," + m.page_voices);
  if (h.text.size() > kBacklogLimit)
    for (auto* list : {&h.text, &h.background, &h.sprites, &h.speakers})
      list->erase(list->begin(), list->begin() + ptrdiff_t(std::min(kBacklogDrop, list->size())));
}

}  // namespace zefr
