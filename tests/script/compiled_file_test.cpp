/*
 * Tests the compiled script format and its helpers. read_compiled parses a 16-byte header giving
 * data size, code size, string count, label count and line count. After the header come the code,
 * a table of 16-bit label positions, then the zero-terminated strings and label names;
 * read_compiled reports damage through an error string, and write_compiled produces the same bytes
 * again. The code is a run of line records, each a 16-bit line number, a length byte and a body
 * whose first byte is the opcode, ended by a zero byte; record_at walks these records and
 * OperandReader reads a body's operands. The remaining tests pin down operand_reference, time_code
 * and the expression-token encoders.
 */
#include "script/compiled_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zefr {
namespace {

std::vector<uint8_t> bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> out;
  for (int v : values) out.push_back(uint8_t(v));
  return out;
}

// Strings and label names are stored with a terminating zero, which this helper appends.
void append_text(std::vector<uint8_t>& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
}

// ":START", "@BG BG01,2", "Hello" compiled with text-wait mode 0.
std::vector<uint8_t> three_line_file() {
  // Header: data size 46 (everything after the 16 header bytes), code size 27, 2 strings, 1 label,
  // 3 lines. The 27 code bytes follow from offset 16, then label position 5 at offset 43, then the
  // texts from offset 45.
  std::vector<uint8_t> f = bytes({0x2E, 0, 0, 0,    0x1B, 0, 0, 0, 2, 0, 1, 0, 3, 0, 0, 0,  //
                                  0,    0, 2, 7,    0,                                      //
                                  1,    0, 4, 0x10, 2,    0, 0,                             //
                                  2,    0, 3, 1,    1,    0,                                //
                                  3,    0, 1, 4,                                            //
                                  3,    0, 1, 0x1F,                                         //
                                  0,                                                        //
                                  5,    0});
  append_text(f, "BG01");
  append_text(f, "Hello");
  append_text(f, "START");
  return f;
}

CompiledScript three_line_script() {
  CompiledScript s;
  s.line_count = 3;
  append_record(s.code, 0, bytes({7, 0}));
  append_record(s.code, 1, bytes({0x10, 2, 0, 0}));
  append_record(s.code, 2, bytes({1, 1, 0}));
  append_record(s.code, 3, bytes({4}));
  append_record(s.code, 3, bytes({0x1F}));
  s.code.push_back(0);
  s.label_positions = {5};
  s.strings = {"BG01", "Hello"};
  s.label_names = {"START"};
  return s;
}

TEST(CompiledFile, ThreeLineExampleReadsFieldByField) {
  std::vector<uint8_t> file = three_line_file();
  // 16 header bytes + 27 code bytes + 2 for the label table + 5 + 6 + 6 for the three
  // zero-terminated texts = 62.
  ASSERT_EQ(file.size(), 62u);
  std::string error;
  auto s = read_compiled(file, &error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->line_count, 3);
  EXPECT_EQ(s->code, three_line_script().code);
  EXPECT_EQ(s->label_positions, std::vector<uint16_t>{5});
  EXPECT_EQ(s->strings, (std::vector<std::string>{"BG01", "Hello"}));
  EXPECT_EQ(s->label_names, std::vector<std::string>{"START"});
}

TEST(CompiledFile, ThreeLineExampleWritesByteForByte) {
  EXPECT_EQ(write_compiled(three_line_script()), three_line_file());
  auto back = read_compiled(three_line_file(), nullptr);
  ASSERT_TRUE(back);
  EXPECT_EQ(write_compiled(*back), three_line_file());
}

TEST(CompiledFile, NoLabelsPutsStringsRightAfterCode) {
  CompiledScript s;
  s.code = {0};
  s.strings = {"A"};
  std::vector<uint8_t> file = write_compiled(s);
  // Data size 3 covers the one code byte plus "A" and its zero; with no labels, the strings start
  // right after the code, at offset 17.
  EXPECT_EQ(file, bytes({3, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 'A', 0}));
  auto back = read_compiled(file, nullptr);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->label_positions.empty());
  EXPECT_EQ(back->strings, std::vector<std::string>{"A"});
}

TEST(CompiledFile, HeaderGivesLineCount) {
  auto h = read_compiled_header(three_line_file());
  ASSERT_TRUE(h);
  EXPECT_EQ(h->line_count, 3);
  EXPECT_EQ(h->code_size, 27u);
  // 62 - 16 = 46: the data size counts every byte after the header.
  EXPECT_EQ(h->data_size, 46u);
  EXPECT_FALSE(read_compiled_header(bytes({1, 2, 3})));
}

struct Damage {
  const char* what;
  std::vector<uint8_t> file;
  const char* message_part;
};

std::vector<uint8_t> patched(size_t at, std::initializer_list<int> values) {
  std::vector<uint8_t> f = three_line_file();
  for (int v : values) f[at++] = uint8_t(v);
  return f;
}

std::vector<uint8_t> truncated(size_t size) {
  std::vector<uint8_t> f = three_line_file();
  f.resize(size);
  return f;
}

// In the damaged copies, the code spans 16..42, the label table 43..44 and the strings start at
// 45. A cut at 50 leaves string 1 with no bytes, and a cut at 61 drops the last name's zero.
// 0xEA60 is 60000, not over the limit yet far past this file. 0x0101 = 257 labels. Writing 27 at
// offset 44 makes label 0 5 + 27 * 256 = 6917.
TEST(CompiledFile, DamagedFilesAreReportedNotTrusted) {
  const Damage cases[] = {
      {"empty", {}, "shorter than the header"},
      {"header cut", truncated(15), "shorter than the header"},
      {"code cut", truncated(30), "past the end"},
      {"label table cut", truncated(44), "past the end"},
      {"last name unterminated", truncated(61), "label name 0"},
      {"string unterminated", truncated(50), "string 1"},
      {"code size huge", patched(4, {0xFF, 0xFF, 0xFF, 0xFF}), "exceeds 60000"},
      {"code size past file", patched(4, {0x60, 0xEA, 0, 0}), "past the end"},
      {"too many labels", patched(10, {0x01, 0x01}), "exceeds 256"},
      {"label count past file", patched(10, {0x00, 0x01}), "past the end"},
      {"string count past file", patched(8, {0xFF, 0xFF}), "past the end"},
      {"label outside code", patched(44, {27, 0}), "outside the code"},
  };
  for (const Damage& c : cases) {
    std::string error;
    EXPECT_FALSE(read_compiled(c.file, &error)) << c.what;
    EXPECT_NE(error.find(c.message_part), std::string::npos) << c.what << ": " << error;
  }
}

TEST(CompiledFile, TrailingBytesAndDataSizeAreNotChecked) {
  // Zeroing the data size and adding a trailing byte still reads, because neither is compared with
  // the file length.
  std::vector<uint8_t> f = patched(0, {0, 0, 0, 0});
  f.push_back(0xAA);
  auto s = read_compiled(f, nullptr);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->label_names, std::vector<std::string>{"START"});
}

// check_compiled returns an empty string when the script can be written, and otherwise a message
// naming the problem. The problems are: code over kMaxCodeSize, more than 256 labels, a string
// holding a zero byte that would end it early in the file, or label position and name lists of
// different lengths.
TEST(CompiledFile, CheckNamesWhatCannotBeWritten) {
  EXPECT_EQ(check_compiled(three_line_script()), "");
  CompiledScript big;
  big.code.assign(kMaxCodeSize + 1, 0);
  EXPECT_NE(check_compiled(big).find("exceeds"), std::string::npos);
  CompiledScript labels;
  labels.code = {0};
  labels.label_positions.assign(257, 0);
  labels.label_names.assign(257, "L");
  EXPECT_NE(check_compiled(labels).find("labels exceed"), std::string::npos);
  CompiledScript zero = three_line_script();
  zero.strings[0] = std::string("A\0B", 3);
  EXPECT_NE(check_compiled(zero).find("zero byte"), std::string::npos);
  CompiledScript mismatch = three_line_script();
  mismatch.label_names.clear();
  EXPECT_NE(check_compiled(mismatch).find("differ"), std::string::npos);
}

TEST(LineRecords, WalkTheExampleCode) {
  CompiledScript s = three_line_script();
  std::vector<uint32_t> positions;
  std::vector<uint8_t> opcodes;
  // Each record starts where the previous one's next points: 0, then 0 + 3 + 2 = 5, then 5 + 3 + 4
  // = 12, and so on.
  for (auto r = record_at(s.code, 0); r; r = record_at(s.code, r->next)) {
    positions.push_back(r->position);
    opcodes.push_back(*r->opcode());
  }
  EXPECT_EQ(positions, (std::vector<uint32_t>{0, 5, 12, 18, 22}));
  EXPECT_EQ(opcodes, bytes({7, 0x10, 1, 4, 0x1F}));
}

TEST(LineRecords, EdgeLengthsStayInsideTheCode) {
  // A body of length 0: the opcode byte read is the next record's first byte.
  std::vector<uint8_t> code = bytes({9, 0, 0, 1, 0, 1, 4, 0});
  auto r = record_at(code, 0);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->line, 9);
  EXPECT_EQ(r->length, 0);
  EXPECT_EQ(r->next, 3u);
  EXPECT_EQ(record_at(code, 3)->opcode(), 4);
  EXPECT_FALSE(record_at(code, 7)) << "the closing zero byte is not a record";
  EXPECT_FALSE(record_at(code, 100));

  // A body of 300 bytes keeps 300 mod 256 in its length byte; operands stay readable.
  std::vector<uint8_t> body(300, 0x55);
  std::vector<uint8_t> longer;
  append_record(longer, 1, body);
  EXPECT_EQ(longer[2], 300 % 256);
  auto l = record_at(longer, 0);
  ASSERT_TRUE(l);
  EXPECT_EQ(l->body.size(), 300u);
  // next is position + 3 + the length byte, so 3 + 44 = 47, while the body still holds all 300
  // bytes.
  EXPECT_EQ(l->next, 3u + 44u);

  // A record cut by the end of the code has a body clipped to the code.
  std::vector<uint8_t> cut = bytes({0, 0, 9, 0x10});
  auto c = record_at(cut, 0);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->body.size(), 1u);
  // next is 0 + 3 + 9 = 12, past the 4-byte code, so no further record is read.
  EXPECT_FALSE(record_at(cut, c->next));
}

TEST(LineRecords, OperandReaderStopsAtTheEnd) {
  std::vector<uint8_t> b = bytes({1, 2, 3, 4, 5, 6, 7});
  // Multi-byte reads are little-endian, and each returns an empty optional when too few bytes
  // remain.
  OperandReader r(b);
  EXPECT_EQ(r.u8(), 1);
  EXPECT_EQ(r.u16(), 0x0302);
  EXPECT_EQ(r.i32(), 0x07060504);
  EXPECT_FALSE(r.u8());
  OperandReader s(std::span<const uint8_t>(b).first(3));
  // A failed read consumes nothing: the 4-byte read fails on 3 bytes, yet the 2-byte read after it
  // still starts at the first byte.
  EXPECT_FALSE(s.i32());
  EXPECT_EQ(s.u16(), 0x0201);
  EXPECT_FALSE(s.u16());
  EXPECT_EQ(s.u8(), 3);
}

TEST(Operands, References) {
  // A letter prefix adds a base to the number after it: B 10000, F 40000, E 50000, D 51000, R
  // 52000, S 53000, L 54000, G 55000, Q 55100. A bare number is read like Q, only leading digits
  // count, and V with no digits gives 0. An empty, lowercase, signed or unknown form gives 0xFFFF.
  const std::pair<const char*, uint16_t> cases[] = {
      {"", 0xFFFF},    {"V0", 0},      {"V300", 300},  {"B12", 10012},  {"F1", 40001},
      {"E999", 50999}, {"D1", 51001},  {"R2", 52002},  {"S40", 53040},  {"L5", 54005},
      {"G5", 55005},   {"Q3", 55103},  {"12", 55112},  {"7abc", 55107}, {"V12x3", 12},
      {"V", 0},        {"*A", 0xFFFF}, {"v1", 0xFFFF}, {"-1", 0xFFFF},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(operand_reference(text), expected) << text;
}

TEST(Operands, TimeCodes) {
  // Values up to 128 pass through unchanged; each larger case equals 127 + value / 100 in integer
  // division (1000 gives 137), capped at 255.
  const std::pair<int32_t, uint8_t> cases[] = {
      {0, 0}, {2, 2}, {128, 128}, {129, 128}, {200, 129}, {1000, 137}, {12800, 255}, {99999, 255},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(time_code(value), expected) << value;
}

TEST(ExpressionTokens, LiteralsTakeTheShortestForm) {
  // Tag 235 carries one unsigned byte (0..255), 236 a little-endian signed 16-bit value and 237 a
  // 32-bit one, so -1 needs the 2-byte form and -32769 the 4-byte form.
  const std::pair<int32_t, std::vector<uint8_t>> cases[] = {
      {0, bytes({235, 0})},
      {255, bytes({235, 255})},
      {256, bytes({236, 0, 1})},
      {-1, bytes({236, 0xFF, 0xFF})},
      {-32768, bytes({236, 0x00, 0x80})},
      {32767, bytes({236, 0xFF, 0x7F})},
      {40000, bytes({237, 0x40, 0x9C, 0, 0})},
      {-32769, bytes({237, 0xFF, 0x7F, 0xFF, 0xFF})},
  };
  for (const auto& [value, expected] : cases) {
    std::vector<uint8_t> out;
    append_literal(out, value);
    EXPECT_EQ(out, expected) << value;
  }
}

TEST(ExpressionTokens, VariablesHighByteFirst) {
  // V300 = 0x012C gives 1, 44 and G5 = 55005 = 0xD6DD gives 214, 221, each high byte first, with
  // no tag byte.
  std::vector<uint8_t> out;
  append_variable(out, operand_reference("V300"));
  append_variable(out, operand_reference("G5"));
  EXPECT_EQ(out, bytes({1, 44, 214, 221}));
}

}  // namespace
}  // namespace zefr
