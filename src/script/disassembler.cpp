/*
 * Lists a compiled script by walking its records with record_at from position 0, each record
 * starting where the last one ended. Before each record it prints the labels whose position equals
 * the record's position. Each record is formatted by trying the line-kind opcodes first and the
 * command table second, using a Decoder over the bytes after the opcode. After the records come
 * the string table and any labels that did not fall on a record start.
 */
#include "script/disassembler.h"

#include <cstdio>
#include <map>

#include "platform/text_codec.h"
#include "script/command_table.h"
#include "script/disassembler_decoder.h"

namespace zefr {

using namespace disassembler_detail;

namespace {

// Item positions and the end position of a block command, after its leading operand.
void choice_block(Decoder& d) {
  // A count byte, then that many item positions, then one end position. A count of 2 reads 1 + 3×2
  // = 7 bytes. The loop stops early once the bytes run out.
  std::optional<uint8_t> count = d.byte();
  for (int k = 0; count && k < *count && !d.truncated(); ++k) d.position();
  d.position();
}

// Operands of the line kinds and block commands; false for an opcode they do not produce.
bool decode_line_kind(uint8_t opcode, Decoder& d) {
  switch (opcode) {
    case 0:
    case 3:
    case 4:
    case 5:
      return true;
    case 1:
    case 13:
    case 14:
      d.string();
      return true;
    case 2:
      // When the first operand byte is 0xFF, two bytes are skipped and shown as "comment";
      // otherwise they are read as a string index.
      if (d.peek_byte() == 0xFF) {
        d.raw_byte();
        d.raw_byte();
        d.text("comment");
      } else {
        d.string();
      }
      return true;
    case 6:
      d.expression();
      return true;
    case 7:
      d.label();
      return true;
    case 8:
    case 9:
      d.byte();
      d.position();
      return true;
    case 10:
      d.string();
      d.expression();
      return true;
    case 12:
      d.byte();
      return true;
    case 33:
    case 52:
      d.reference();
      choice_block(d);
      return true;
    case 34:
      d.string();
      choice_block(d);
      return true;
    case 42:
      choice_block(d);
      return true;
    default:
      return false;
  }
}

std::string format_record(const CompiledScript& script, const LineRecord& r) {
  char head[32];
  // The position is shown as four hex digits, and the line as 1-based because records store the
  // 0-based index.
  std::snprintf(head, sizeof head, "%04X  %5u  ", unsigned(r.position), unsigned(r.line) + 1);
  std::string line = head;
  std::optional<uint8_t> opcode = r.opcode();
  // A record with a zero length byte or no opcode byte has no operands to decode.
  if (r.length == 0 || !opcode) return line + "(empty record)";

  // subspan(1) skips the opcode, so the decoder starts at the first operand.
  Decoder d(script, r.body.subspan(1));
  std::string name;
  // Line kinds are tried first, so their opcodes never reach the command-table rows.
  if (decode_line_kind(*opcode, d)) {
    name = opcode_name(*opcode).value_or("?");
  } else if (!decode_command(*opcode, d, name)) {
    return line + "OPCODE_" + std::to_string(*opcode) + " (unknown)";
  }
  line += name;
  if (!d.out().empty()) line += " " + d.out();
  // When the operands read plus the opcode byte do not add up to the length byte, the stored
  // length is shown.
  if (d.truncated())
    line += " <cut off by the end of the code>";
  else if (d.consumed() + 1 != r.length)
    line += "  ; length byte " + std::to_string(r.length);
  return line;
}

}  // namespace

std::string disassemble(const CompiledScript& script) {
  // A multimap, because several labels can mark one position.
  std::multimap<uint32_t, std::string> labels;  // position -> name
  // Pairs are taken only up to the shorter of the two label lists.
  for (size_t k = 0; k < script.label_positions.size() && k < script.label_names.size(); ++k)
    labels.emplace(script.label_positions[k], text::sjis_to_utf8_lossy(script.label_names[k]));

  std::string out = "; " + std::to_string(script.line_count) + " source lines, " +
                    std::to_string(script.code.size()) + " code bytes, " +
                    std::to_string(script.strings.size()) + " strings, " +
                    std::to_string(script.label_names.size()) + " labels\n";
  out += "; position  line  opcode operands\n";
  uint32_t position = 0;
  while (std::optional<LineRecord> r = record_at(script.code, position)) {
    auto [from, to] = labels.equal_range(r->position);
    for (auto it = from; it != to; ++it) out += it->second + ":\n";
    // Printed labels are erased, so the loop at the end lists only those that matched no record.
    labels.erase(from, to);
    out += format_record(script, *r) + "\n";
    // The walk ends when record_at returns nothing for the next position.
    position = r->next;
  }
  for (size_t k = 0; k < script.strings.size(); ++k)
    out += "; string " + std::to_string(k) + ": " + quoted_utf8(script.strings[k]) + "\n";
  for (const auto& [at, name] : labels) {
    char text[64];
    std::snprintf(text, sizeof text, "; label at %04X, not at a record: ", unsigned(at));
    out += text + name + "\n";
  }
  return out;
}

}  // namespace zefr
