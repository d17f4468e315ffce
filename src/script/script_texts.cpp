#include "script/script_texts.h"

#include <algorithm>
#include <set>

namespace zefr {
namespace {

constexpr uint8_t kSelect = 33;

// The operands inside the record's own body. A damaged record may claim fewer bytes than its
// operands take; what lies past its length belongs to the next record.
std::span<const uint8_t> own_operands(const LineRecord& r) {
  return r.body.subspan(1, std::min<size_t>(r.length, r.body.size()) - 1);
}

// Positions of the items of every SELECT block: the only choice items a player reads.
std::set<uint32_t> select_items(const CompiledScript& script) {
  std::set<uint32_t> items;
  for (auto r = record_at(script.code, 0); r; r = record_at(script.code, r->next)) {
    if (r->length == 0 || r->opcode() != kSelect) continue;
    OperandReader in(own_operands(*r));
    in.u16();  // preselection
    const uint8_t count = in.u8().value_or(0);
    for (int k = 0; k < count; ++k)
      if (auto position = in.u16()) items.insert(*position);
  }
  return items;
}

// The string operand right after the opcode, when the record holds one that names a string.
std::optional<uint16_t> first_string(const LineRecord& r, const CompiledScript& script) {
  std::optional<uint16_t> index = OperandReader(own_operands(r)).u16();
  if (!index || *index >= script.strings.size() || script.strings[*index].empty())
    return std::nullopt;
  return index;
}

}  // namespace

std::vector<ScriptText> script_texts(const CompiledScript& script) {
  const std::set<uint32_t> choices = select_items(script);
  std::vector<ScriptText> texts;
  std::string speaker;
  for (auto r = record_at(script.code, 0); r; r = record_at(script.code, r->next)) {
    const std::optional<uint8_t> opcode = r->opcode();
    if (!opcode || r->length == 0) continue;
    const auto op = LineOp(*opcode);
    if (op == LineOp::kClickWait) speaker.clear();  // the page ends, and its speaker with it
    if (op == LineOp::kSpeakerNumber) {
      const std::optional<uint8_t> n = OperandReader(own_operands(*r)).u8();
      speaker = n ? "$" + std::to_string(*n) : "";
      continue;
    }
    TextKind kind;
    if (op == LineOp::kText)
      kind = TextKind::kLine;
    else if (op == LineOp::kSpeakerName)
      kind = TextKind::kSpeaker;
    else if (op == LineOp::kChoiceItem && choices.contains(r->position))
      kind = TextKind::kChoice;
    else
      continue;
    const std::optional<uint16_t> index = first_string(*r, script);
    if (kind == TextKind::kSpeaker) speaker = index ? script.strings[*index] : "";
    if (!index) continue;
    texts.push_back({kind, r->position, r->line, script.strings[*index],
                     kind == TextKind::kLine ? speaker : ""});
  }
  return texts;
}

bool replace_texts(CompiledScript& script, const std::map<uint32_t, std::string>& texts,
                   std::string& error) {
  std::set<uint32_t> known;
  for (const ScriptText& t : script_texts(script)) known.insert(t.record);
  for (const auto& [position, text] : texts) {
    if (!known.contains(position)) {
      error = "no text record at position " + std::to_string(position);
      return false;
    }
    if (text.empty() || text.find('\0') != std::string::npos) {
      error = "the text for position " + std::to_string(position) + " is empty or holds a zero";
      return false;
    }
    auto found = std::find(script.strings.begin(), script.strings.end(), text);
    if (found == script.strings.end()) {
      if (script.strings.size() >= kNoString) {
        error = "the string table is full (65535 strings)";
        return false;
      }
      script.strings.push_back(text);
      found = script.strings.end() - 1;
    }
    const auto index = uint16_t(found - script.strings.begin());
    script.code[position + 4] = uint8_t(index);  // after the line index, length and opcode
    script.code[position + 5] = uint8_t(index >> 8);
  }
  return true;
}

}  // namespace zefr
