// Line kinds, automatic waits, continuation marks, comments, speakers, labels and macros.
#include <gtest/gtest.h>

#include "compiler_test_support.h"

namespace zefr::testing {
namespace {

// One case for a single source: the expected code (closing zero included) and the string table
// converted back to UTF-8.
struct LineCase {
  const char* what;
  const char* source;  // UTF-8, compiled as code page 932
  // The first field selects the text wait mode. The second selects how a line starting with 【 is
  // read, as the speaker-bracket cases show.
  CompileOptions options;
  std::vector<uint8_t> code;
  std::vector<std::string> strings;  // UTF-8
};

// Compiles the case and turns each stored string back into UTF-8, so expectations can be written
// in UTF-8. It then requires identical code, identical strings and no diagnostics.
void check(const LineCase& c) {
  SCOPED_TRACE(c.what);
  Compiled compiled = compile_utf8(c.source, c.options);
  ASSERT_TRUE(compiled.outcome.script) << compiled.outcome.rejection;
  EXPECT_EQ(compiled.code(), c.code);
  std::vector<std::string> strings;
  for (const std::string& s : compiled.script().strings)
    strings.push_back(text::sjis_to_utf8_lossy(s));
  EXPECT_EQ(strings, c.strings);
  EXPECT_TRUE(compiled.messages.empty()) << compiled.messages.front();
}

// The three text wait modes, each leaving 【 lines as plain text.
constexpr CompileOptions kWait0{0, 0}, kWait1{1, 0}, kWait2{2, 0};

TEST(CompilerText, WaitRecordsInEachTextWaitMode) {
  const LineCase kCases[] = {
      {"mode 0: click wait between two text lines",
       "A\nB",
       kWait0,
       code({rec(0, {1, 0, 0}), rec(1, {4}), rec(1, {1, 1, 0}), rec(2, {4}), rec(2, {kEnd})}),
       {"A", "B"}},
      {"mode 1: no-op instead",
       "A\nB",
       kWait1,
       code({rec(0, {1, 0, 0}), rec(1, {0}), rec(1, {1, 1, 0}), rec(2, {0}), rec(2, {kEnd})}),
       {"A", "B"}},
      {"mode 2: an empty line after text is a click wait",
       "A\n\nB",
       kWait2,
       code({rec(0, {1, 0, 0}), rec(1, {0}), rec(1, {4}), rec(2, {1, 1, 0}), rec(3, {0}),
             rec(3, {kEnd})}),
       {"A", "B"}},
      {"mode 0: an empty line after text stays empty",
       "A\n\nB",
       kWait0,
       code({rec(0, {1, 0, 0}), rec(1, {4}), rec(1, {3}), rec(2, {1, 1, 0}), rec(3, {4}),
             rec(3, {kEnd})}),
       {"A", "B"}},
      {"mode 2: a second empty line is not a wait",
       "A\n\n\n@END",
       kWait2,
       code({rec(0, {1, 0, 0}), rec(1, {0}), rec(1, {4}), rec(2, {3}), rec(3, {kEnd}),
             rec(4, {kEnd})}),
       {"A"}},
      {"a trailing backslash continues the page",
       "A\\\nB",
       kWait0,
       code({rec(0, {1, 0, 0}), rec(1, {1, 1, 0}), rec(2, {4}), rec(2, {kEnd})}),
       {"A", "B"}},
      {"a trailing yen sign continues the page",
       "A￥\nB",
       kWait0,
       code({rec(0, {1, 0, 0}), rec(1, {1, 1, 0}), rec(2, {4}), rec(2, {kEnd})}),
       {"A", "B"}},
      {"the trail byte of 表 is no continuation mark",
       "表\nB",
       kWait0,
       code({rec(0, {1, 0, 0}), rec(1, {4}), rec(1, {1, 1, 0}), rec(2, {4}), rec(2, {kEnd})}),
       {"表", "B"}},
      {"equal texts share a string, letter case ignored",
       "Hello\nHELLO",
       kWait1,
       code({rec(0, {1, 0, 0}), rec(1, {0}), rec(1, {1, 0, 0}), rec(2, {0}), rec(2, {kEnd})}),
       {"Hello"}},
      {"trailing blanks stay in the text",
       "A  ",
       kWait1,
       code({rec(0, {1, 0, 0}), rec(1, {0}), rec(1, {kEnd})}),
       {"A  "}},
      {"leading blanks then tabs are removed",
       "  \tA",
       kWait1,
       code({rec(0, {1, 0, 0}), rec(1, {0}), rec(1, {kEnd})}),
       {"A"}},
  };
  for (const LineCase& c : kCases) check(c);
}

// In the first case the SELECT record starts at offset 10, after the 6-byte text and the 4-byte
// no-op. Its 26 is the offset of the block close. The open's 33 is the offset just past that
// 7-byte close. The close points to 26, the first offset after the open. In the second case the
// extra empty-line record shifts each of these by 4, giving 30 and 37.
TEST(CompilerText, SelectAfterTextKeepsThePageOnScreen) {
  const LineCase kCases[] = {
      {"the wait record before SELECT becomes a no-op",
       "A\n@SELECT\n{\n}",
       kWait0,
       code({rec(0, {1, 0, 0}), rec(1, {0}), rec(1, {33, 0xFF, 0xFF, 0, 26, 0}),
             rec(2, {8, 0, 33, 0}), rec(3, {9, 0, 26, 0}), rec(4, {kEnd})}),
       {"A"}},
      {"so does the empty line between them",
       "A\n\n@SELECT\n{\n}",
       kWait0,
       code({rec(0, {1, 0, 0}), rec(1, {4}), rec(1, {0}), rec(2, {33, 0xFF, 0xFF, 0, 30, 0}),
             rec(3, {8, 0, 37, 0}), rec(4, {9, 0, 30, 0}), rec(5, {kEnd})}),
       {"A"}},
  };
  for (const LineCase& c : kCases) check(c);
}

// A `;` line becomes a define record with string index 0xFFFF, while a `//` line becomes the
// empty-line record 3. A statement is opcode 6 followed by its expression tokens. A bullet item is
// opcode 10, a string index, and then the condition V0=V0.
TEST(CompilerLines, LineKinds) {
  const LineCase kCases[] = {
      {"comment line", "; note", kWait0, code({rec(0, {2, 0xFF, 0xFF}), rec(1, {kEnd})}), {}},
      {"slash comment is an empty line",
       "// note",
       kWait0,
       code({rec(0, {3}), rec(1, {kEnd})}),
       {}},
      {";; comment cut from text",
       "A;;note",
       kWait1,
       code({rec(0, {1, 0, 0}), rec(1, {0}), rec(1, {kEnd})}),
       {"A"}},
      {"// comment cut from text",
       "A // note",
       kWait1,
       code({rec(0, {1, 0, 0}), rec(1, {0}), rec(1, {kEnd})}),
       {"A "}},
      {"// kept in a line with ://",
       "see http://x//y",
       kWait1,
       code({rec(0, {1, 0, 0}), rec(1, {0}), rec(1, {kEnd})}),
       {"see http://x//y"}},
      {"page mark", "=", kWait0, code({rec(0, {5}), rec(1, {kEnd})}), {}},
      {"click wait", "\\", kWait0, code({rec(0, {4}), rec(1, {kEnd})}), {}},
      {"statement",
       "!V1=2",
       kWait0,
       code({rec(0, {6, 0, 1, 245, 235, 2, 255}), rec(1, {kEnd})}),
       {}},
      {"speaker number", ">$1", kWait0, code({rec(0, {12, 1}), rec(1, {kEnd})}), {}},
      {"full-width speaker number", ">＄２", kWait0, code({rec(0, {12, 2}), rec(1, {kEnd})}), {}},
      {"speaker $4 is a name", ">$4", kWait0, code({rec(0, {13, 0, 0}), rec(1, {kEnd})}), {"$4"}},
      {"speaker name", ">Aoi", kWait0, code({rec(0, {13, 0, 0}), rec(1, {kEnd})}), {"Aoi"}},
      {"bullet is a choice item",
       "●Go",
       kWait0,
       code({rec(0, {10, 0, 0, 0, 0, 245, 0, 0, 255}), rec(1, {kEnd})}),
       {"Go"}},
      {"# line is kept as a define",
       "#X\tY",
       kWait0,
       code({rec(0, {2, 0, 0}), rec(1, {kEnd})}),
       {"#X\tY"}},
  };
  for (const LineCase& c : kCases) check(c);
}

// Mode 1 stores only the name as a speaker record: the text between 【 and 】, or to the line's end
// when no 】 follows. Mode 2 stores the whole line.
TEST(CompilerLines, SpeakerBrackets) {
  const LineCase kCases[] = {
      {"mode 0: a text line",
       "【Aoi】Hi",
       {0, 0},
       code({rec(0, {1, 0, 0}), rec(1, {4}), rec(1, {kEnd})}),
       {"【Aoi】Hi"}},
      {"mode 1: the name up to 】",
       "【Aoi】Hi",
       {0, 1},
       code({rec(0, {13, 0, 0}), rec(1, {kEnd})}),
       {"Aoi"}},
      {"mode 1 without 】: the rest",
       "【Aoi",
       {0, 1},
       code({rec(0, {13, 0, 0}), rec(1, {kEnd})}),
       {"Aoi"}},
      {"mode 2: the whole line",
       "【Aoi】Hi",
       {0, 2},
       code({rec(0, {13, 0, 0}), rec(1, {kEnd})}),
       {"【Aoi】Hi"}},
  };
  for (const LineCase& c : kCases) check(c);
}

// An item with empty text stores string index 0xFFFF. An empty () condition writes only the end
// token 255 instead of V0=V0.
TEST(CompilerLines, ChoiceItemsWithAndWithoutConditions) {
  const LineCase kCases[] = {
      {"condition and text",
       "<(V3=1)Go north",
       kWait0,
       code({rec(0, {10, 0, 0, 0, 3, 245, 235, 1, 255}), rec(1, {kEnd})}),
       {"Go north"}},
      {"no condition: V0 = V0",
       "<Go north",
       kWait0,
       code({rec(0, {10, 0, 0, 0, 0, 245, 0, 0, 255}), rec(1, {kEnd})}),
       {"Go north"}},
      {"empty text",
       "<(V3=1)",
       kWait0,
       code({rec(0, {10, 0xFF, 0xFF, 0, 3, 245, 235, 1, 255}), rec(1, {kEnd})}),
       {}},
      {"empty condition", "<()x", kWait0, code({rec(0, {10, 0, 0, 255}), rec(1, {kEnd})}), {"x"}},
  };
  for (const LineCase& c : kCases) check(c);
}

// Both records of a one-line IF carry line index 0: first the IF with its condition tokens, then
// the command or statement that follows it.
TEST(CompilerLines, OneLineIfWritesTwoRecordsOnOneLine) {
  const LineCase kCases[] = {
      {"with a command",
       "@IF V1=2 @GO END1",
       kWait0,
       code({rec(0, {29, 0, 1, 245, 235, 2, 255}), rec(0, {28, 0, 0}), rec(1, {kEnd})}),
       {"END1"}},
      {"with a statement",
       "@IF V1=1 !V2=3",
       kWait0,
       code({rec(0, {29, 0, 1, 245, 235, 1, 255}), rec(0, {6, 0, 2, 245, 235, 3, 255}),
             rec(1, {kEnd})}),
       {}},
      {"with a name in written case",
       "@IF V1=1 @WEB http://A.b",
       kWait0,
       code({rec(0, {29, 0, 1, 245, 235, 1, 255}), rec(0, {70, 0, 0}), rec(1, {kEnd})}),
       {"http://A.b"}},
  };
  for (const LineCase& c : kCases) check(c);
}

// 20000 IF records on one line add up far past what the code may hold. The outcome must be a
// refusal carrying the byte-count message.
TEST(CompilerLines, AVeryLongChainOfIfsIsRejectedNotOverflowed) {
  std::string line;
  for (int i = 0; i < 20000; ++i) line += "@IF V1=1 ";
  Compiled c = compile_utf8(line + "@GO X");
  EXPECT_FALSE(c.outcome.script);
  EXPECT_NE(c.outcome.rejection.find("bytes of code"), std::string::npos);
}

TEST(CompilerLabels, NamesPositionsAndCase) {
  Compiled c = compile_utf8(":Start\n@GO START\n:Start2 ;; note\n:b");
  ASSERT_TRUE(c.outcome.script);
  EXPECT_EQ(c.script().label_names, (std::vector<std::string>{"Start", "Start2 ", "b"}));
  EXPECT_EQ(c.script().label_positions, (std::vector<uint16_t>{5, 16, 21}));
  EXPECT_EQ(c.code(), code({rec(0, {7, 0}), rec(1, {28, 0, 0}), rec(2, {7, 1}), rec(3, {7, 2}),
                            rec(4, {kEnd})}));
}

// :a matches :A with letter case ignored, so both LABEL records name label 0. The position stays
// 5, and one duplicate diagnostic naming a is reported.
TEST(CompilerLabels, ALabelDefinedTwiceKeepsItsFirstPosition) {
  Compiled c = compile_utf8(":A\n=\n:a\n=");
  ASSERT_TRUE(c.outcome.script);
  EXPECT_EQ(c.script().label_names, std::vector<std::string>{"A"});
  EXPECT_EQ(c.script().label_positions, std::vector<uint16_t>{5});
  EXPECT_EQ(c.code(),
            code({rec(0, {7, 0}), rec(1, {5}), rec(2, {7, 0}), rec(3, {5}), rec(4, {kEnd})}));
  EXPECT_EQ(c.messages, std::vector<std::string>{"重複定義a"});
}

TEST(CompilerMacros, DefineFileAndLocalMacros) {
  // The first line is skipped, and its non-# lines define nothing.
  const char* define = "first line is not read\n#NAME value\n#TAB\tx y\nnot a macro\n";
  // In the source, #L\tloc defines a macro for later lines and is itself kept as a string. In the
  // first line only the first #NAME is replaced.
  Compiled c = compile_utf8("say #NAME and #NAME #TAB\n#L\tloc\n#L #NAME", kWait1, define);
  ASSERT_TRUE(c.outcome.script);
  std::vector<std::string> expected = {"say value and #NAME x\ty", "#L\tloc", "loc value"};
  EXPECT_EQ(c.script().strings, expected);
}

TEST(CompilerMacros, TheFirstDefineLineIsNotRead) {
  // The only define line is the skipped first one, so #NAME stays as written.
  Compiled c = compile_utf8("#NAME", kWait1, "#NAME value");
  ASSERT_TRUE(c.outcome.script);
  EXPECT_EQ(c.script().strings, std::vector<std::string>{"#NAME"});
}

TEST(CompilerMacros, ALineAfterAnAutomaticWaitGetsEachMacroOnce) {
  // The define file begins with an empty line so that #M is read. In "B #M #M" only the first #M
  // becomes MM.
  Compiled c = compile_utf8("A\nB #M #M", kWait1, "\n#M\tMM");
  ASSERT_TRUE(c.outcome.script);
  EXPECT_EQ(c.script().strings, (std::vector<std::string>{"A", "B MM #M"}));
}

TEST(CompilerDiagnostics, ErrorsAreReportedAndCompilationGoesOn) {
  struct Case {
    const char* source;
    std::vector<std::string> messages;
    std::vector<uint8_t> code;
  };
  // Every case still yields a script. Bare @BG and @FOO become record 14 holding their text. "@BG
  // ,5" and "@GRA  " write no record, so END follows at the next line index. A stray } becomes a
  // no-op. An out-of-bank variable is kept with its number 0x2710 = 10000.
  const Case kCases[] = {
      {"@FOO x", {"Syntax: @FOO x"}, code({rec(0, {14, 0, 0}), rec(1, {kEnd})})},
      {"@BG\n@BG ,5",
       {"Syntax: @BG", "パラメータ不正"},
       code({rec(0, {14, 0, 0}), rec(2, {kEnd})})},
      {"@GRA  ", {"パラメータ不正"}, code({rec(1, {kEnd})})},
      {"}", {"ブロック { } がおかしい。}"}, code({rec(0, {0}), rec(1, {kEnd})})},
      {"!V10000=1",
       {"変数範囲外 V10000"},
       code({rec(0, {6, 0x27, 0x10, 245, 235, 1, 255}), rec(1, {kEnd})})},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.source);
    Compiled c = compile_utf8(k.source);
    ASSERT_TRUE(c.outcome.script);
    EXPECT_EQ(c.messages, k.messages);
    EXPECT_EQ(c.code(), k.code);
  }
}

// Numbers that cannot be what the author meant are reported: beyond 32 bits anywhere, beyond
// the signed 16 bits of a word operand, and a variable written with a negative number. What
// was always written for them stays written.
TEST(CompilerDiagnostics, NumbersThatWouldWrapAreReported) {
  struct Case {
    const char* source;
    std::vector<std::string> messages;
  };
  const Case kCases[] = {
      {"@SLEEP 32767", {}},
      {"@SLEEP -32768", {}},
      {"@SLEEP 60000", {"数値範囲外 60000"}},
      {"@SLEEP 99999999999", {"数値範囲外 99999999999"}},
      {"!V1=4294967295", {}},
      {"!V1=$FFFFFFFF", {}},
      {"!V1=99999999999", {"数値範囲外 99999999999"}},
      {"!V1=$100000000", {"数値範囲外 100000000"}},
      {"!S-5=3", {"変数範囲外 S-5"}},
      {"!F-1=1", {"変数範囲外 F-1"}},
      {"!V1=V2-5", {}},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.source);
    Compiled c = compile_utf8(k.source);
    ASSERT_TRUE(c.outcome.script);
    EXPECT_EQ(c.messages, k.messages);
    // Each reported message counts as one error in the outcome.
    EXPECT_EQ(c.outcome.errors, int(k.messages.size()));
  }
  // 60000 is reported but written as its low 16 bits: 60000 - 65536 = -5536, so both sources
  // compile to the same bytes.
  EXPECT_EQ(compile_utf8("@SLEEP 60000").code(), compile_utf8("@SLEEP -5536").code());
}

TEST(CompilerDiagnostics, ABodyOver255BytesKeepsTheLowBitsOfItsLength) {
  std::string line = "@FLAGSET2 V,1";
  for (int i = 0; i < 130; ++i) line += ",1";
  Compiled c = compile_utf8(line);
  ASSERT_TRUE(c.outcome.script);
  EXPECT_EQ(c.messages, std::vector<std::string>{"コマンドが長すぎる"});
  ASSERT_GT(c.code().size(), 3u);
  // With 130 values after the first, the body is 1+1+1+2+260 = 265 bytes. The length byte keeps
  // 265 mod 256 = 9, and the script is still produced.
  EXPECT_EQ(c.code()[2], uint8_t(1 + 1 + 1 + 2 + 260));  // opcode, bank, count, first, values
}

}  // namespace
}  // namespace zefr::testing
