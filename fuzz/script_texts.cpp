// The texts of any compiled script read inside its code, and giving every one of them a new
// text keeps the code's size and gives a script that can be written and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <span>

#include "script/script_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto script = zefr::read_compiled(std::span(data, size), nullptr);
  if (!script) return 0;
  std::map<uint32_t, std::string> texts;
  for (const zefr::ScriptText& t : zefr::script_texts(*script)) {
    if (t.text.empty() || t.record + 6 > script->code.size()) std::abort();
    texts[t.record] = t.text + "!";
  }
  const size_t code_size = script->code.size();
  std::string error;
  if (!zefr::replace_texts(*script, texts, error)) {
    if (script->strings.size() < 0xFFFF - texts.size()) std::abort();  // only a full table
    return 0;
  }
  if (script->code.size() != code_size || !zefr::check_compiled(*script).empty()) std::abort();
  // Every text has its new form. (A damaged record whose string index lay past the table may
  // now name one of the added strings; it was no text before and is not checked.)
  size_t found = 0;
  for (const zefr::ScriptText& t : zefr::script_texts(*script)) {
    auto it = texts.find(t.record);
    if (it == texts.end()) continue;
    if (it->second != t.text) std::abort();
    ++found;
  }
  if (found != texts.size()) std::abort();
  return 0;
}
