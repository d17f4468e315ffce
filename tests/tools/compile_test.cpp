// zfr compile and zfr disasm, run as a user would.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "zfr_command.h"

namespace zfr {
namespace {

namespace fs = std::filesystem;

class CompileCommand : public tools_test::ZfrCommand {
 protected:
  void SetUp() override {
    ZfrCommand::SetUp();
    fs::create_directories(dir_ / "src");
  }
};

// The 62-byte file of the three-line scenario (text-wait mode 0).
const std::string kThreeLineFile = std::string(
    "\x2E\0\0\0\x1B\0\0\0\x02\0\x01\0\x03\0\0\0"
    "\0\0\x02\x07\0"
    "\x01\0\x04\x10\x02\0\0"
    "\x02\0\x03\x01\x01\0"
    "\x03\0\x01\x04"
    "\x03\0\x01\x1F"
    "\0"
    "\x05\0"
    "BG01\0Hello\0START\0",
    62);

// _DEF.S defines #WHO as Hello, so MAIN.S, with CRLF endings and #WHO, gives the same bytes as the
// plain Hello of the next test. other.s is lowercase and still compiled, and its two errors make
// the run exit 1.
TEST_F(CompileCommand, CompilesEveryScriptBesideItsSource) {
  write(path("src/_DEF.S"), "first line\n#WHO\tHello\n");
  write(path("src/MAIN.S"), ":START\r\n@BG BG01,2\r\n#WHO\r\n");
  write(path("src/other.s"), "@FOO\n}\n");
  EXPECT_EQ(run("compile " + path("src")), 1);
  EXPECT_EQ(read(path("src/MAIN.CMP")), kThreeLineFile);
  EXPECT_TRUE(fs::exists(path("src/_DEF.CMP")));
  // A script with errors is written all the same, and its messages name file and line.
  EXPECT_TRUE(fs::exists(path("src/other.CMP")));
  EXPECT_EQ(err(), path("src/other.s") + ":1: Syntax: @FOO\n" + path("src/other.s") +
                       ":2: ブロック { } がおかしい。}\n");
}

// With -o the .CMP goes to the given folder, not beside its source. An output newer than its
// source is skipped, --all rebuilds it anyway, and an output older than its source is rebuilt.
TEST_F(CompileCommand, SkipsUnchangedScriptsUnlessAllAreAsked) {
  write(path("src/_DEF.S"), "\n");
  write(path("src/MAIN.S"), ":START\n@BG BG01,2\nHello");
  ASSERT_EQ(run("compile -o " + path("out") + " " + path("src")), 0) << err();
  EXPECT_EQ(read(path("out/MAIN.CMP")), kThreeLineFile);
  EXPECT_FALSE(fs::exists(path("src/MAIN.CMP")));

  write(path("out/MAIN.CMP"), "stale");
  fs::last_write_time(path("out/MAIN.CMP"),
                      fs::last_write_time(path("src/MAIN.S")) + std::chrono::seconds(10));
  ASSERT_EQ(run("compile -o " + path("out") + " " + path("src")), 0) << err();
  EXPECT_EQ(read(path("out/MAIN.CMP")), "stale");
  ASSERT_EQ(run("compile --all -o " + path("out") + " " + path("src")), 0) << err();
  EXPECT_EQ(read(path("out/MAIN.CMP")), kThreeLineFile);

  fs::last_write_time(path("out/MAIN.CMP"),
                      fs::last_write_time(path("src/MAIN.S")) - std::chrono::seconds(10));
  write(path("out/MAIN.CMP"), "old");
  // The write just above moves the file's time to now, so it is set 10 seconds before the source
  // once more.
  fs::last_write_time(path("out/MAIN.CMP"),
                      fs::last_write_time(path("src/MAIN.S")) - std::chrono::seconds(10));
  ASSERT_EQ(run("compile -o " + path("out") + " " + path("src")), 0) << err();
  EXPECT_EQ(read(path("out/MAIN.CMP")), kThreeLineFile);
}

// A UTF-8 source loses its byte-order mark and is stored as Shift-JIS.
TEST_F(CompileCommand, Utf8SourcesAreStoredAsShiftJis) {
  write(path("src/_DEF.S"), "\n");
  write(path("src/A.S"), "\xEF\xBB\xBF>青\n");
  ASSERT_EQ(run("compile --encoding utf8 " + path("src")), 0) << err();
  std::string file = read(path("src/A.CMP"));
  EXPECT_NE(file.find(std::string("\x90\xC2\0", 3)), std::string::npos);  // 青 in Shift-JIS
  EXPECT_EQ(file.find("\xEF\xBB\xBF"), std::string::npos);

  // A byte that is not UTF-8 is named by file, line and column, and the run exits 1.
  write(path("src/B.S"), "\xFF\xFE");
  EXPECT_EQ(run("compile --encoding utf8 " + path("src")), 1);
  EXPECT_NE(err().find("B.S:1:1: not UTF-8 (byte 0xFF)"), std::string::npos) << err();
}

// Text and a bracketed speaker are compiled under a parameter file whose only set bytes are those
// two modes. disasm shows the text wait as NOP and the speaker as SPEAKER "Aoi".
TEST_F(CompileCommand, ModesComeFromTheParameterFile) {
  write(path("src/_DEF.S"), "\n");
  write(path("src/A.S"),
        "Hi\n\x81\x79"
        "Aoi\x81\x7A"
        "Hi\n");  // 【Aoi】Hi
  std::string config(4096, '\0');
  config[524] = 1;  // text-wait mode: no-op after text
  config[526] = 1;  // speaker brackets: the name up to 】
  write(path("_CONFIG.ZFR"), config);
  ASSERT_EQ(run("compile --config " + path("_CONFIG.ZFR") + " " + path("src")), 0) << err();
  ASSERT_EQ(run("disasm " + path("src/A.CMP")), 0) << err();
  EXPECT_NE(out().find("0006      2  NOP\n000A      2  SPEAKER \"Aoi\"\n"), std::string::npos)
      << out();
  // A parameter file that cannot be read ends the run with exit 1.
  EXPECT_EQ(run("compile --config " + path("missing.ZFR") + " " + path("src")), 1);
  EXPECT_NE(err().find("zfr: compile: "), std::string::npos);
}

// Without _DEF.S the run warns and exits 0, and it still writes A.CMP although #M has no
// definition.
TEST_F(CompileCommand, WithoutADefineFileScriptsCompileWithoutMacros) {
  write(path("src/A.S"), "#M\n");
  EXPECT_EQ(run("compile " + path("src")), 0);
  EXPECT_NE(err().find("no _DEF.S"), std::string::npos);
  EXPECT_TRUE(fs::exists(path("src/A.CMP")));
}

// 257 labels are more than the compiled format holds. BIG.CMP is not written, the others are, and
// the run exits 1.
TEST_F(CompileCommand, ScriptsTheFormatCannotHoldAreNotWritten) {
  std::string labels;
  for (int i = 0; i < 257; ++i) labels += ":L" + std::to_string(i) + "\n";
  write(path("src/_DEF.S"), "\n");
  write(path("src/BIG.S"), labels);
  write(path("src/OK.S"), "@END\n");
  EXPECT_EQ(run("compile " + path("src")), 1);
  EXPECT_FALSE(fs::exists(path("src/BIG.CMP")));
  EXPECT_TRUE(fs::exists(path("src/OK.CMP")));
  EXPECT_NE(err().find("BIG.S: not compiled: 257 labels"), std::string::npos) << err();
}

// Every place a compile cannot go as asked is named, and the run exits 1: each character that
// Shift-JIS cannot store or that is not UTF-8 at FILE:LINE:COLUMN, numbers that would wrap at
// FILE:LINE, and sources that cannot be compiled at all; the other scripts are still written.
TEST_F(CompileCommand, EveryProblemIsNamedWhereItIs) {
  write(path("src/_DEF.S"), "\n");
  // Columns count characters, not bytes. The first unstorable character follows four others, so it
  // sits at column 5, and the second sits at 11. Counting the three bytes of the first one would
  // give 13.
  write(path("src/EMOJI.S"), "first\nsun \xE2\x98\x80 and \xF0\x9F\x98\x80\n\xFF\n");
  write(path("src/NUM.S"), "@SLEEP 99999999999\n!S-5=3\n");
  // same.s and SAME.S name one script, so the clash is reported and SAME.CMP is written. The
  // dangling link is reported as not a regular file.
  write(path("src/same.s"), "x\n");
  write(path("src/SAME.S"), "y\n");
  fs::create_symlink("nowhere", path("src/DANGLING.S"));
  EXPECT_EQ(run("compile --encoding utf8 " + path("src")), 1);
  const std::string e = err();
  const std::string src = path("src") + "/";
  for (const std::string& expected : std::vector<std::string>{
           src + "EMOJI.S:2:5: Shift-JIS cannot store '\xE2\x98\x80'",
           src + "EMOJI.S:2:11: Shift-JIS cannot store '\xF0\x9F\x98\x80'",
           src + "EMOJI.S:3:1: not UTF-8 (byte 0xFF)",
           "EMOJI.S: not compiled: 3 characters",
           src +
               "NUM.S:1: \xE6\x95\xB0\xE5\x80\xA4\xE7\xAF\x84\xE5\x9B\xB2\xE5\xA4\x96 99999999999",
           src + "NUM.S:2: \xE5\xA4\x89\xE6\x95\xB0\xE7\xAF\x84\xE5\x9B\xB2\xE5\xA4\x96 S-5",
           src + "same.s: names the same script as " + src + "SAME.S",
           src + "DANGLING.S: not a regular file",
       })
    EXPECT_NE(e.find(expected), std::string::npos) << expected << "\nin\n" << e;
  EXPECT_FALSE(fs::exists(path("src/EMOJI.CMP")));
  EXPECT_TRUE(fs::exists(path("src/NUM.CMP")));  // written, with what it always held
  EXPECT_TRUE(fs::exists(path("src/SAME.CMP")));
}

// Each bad argument list exits 1 with one line starting "zfr: compile: ".
TEST_F(CompileCommand, BadArgumentsAreRefused) {
  const char* kArgs[] = {"compile",     "compile --encoding latin1 x",
                         "compile -o",  "compile --bogus x",
                         "compile a b", "compile /nonexistent/folder"};
  for (const char* args : kArgs) {
    EXPECT_EQ(run(args), 1) << args;
    std::string message = err();
    EXPECT_EQ(message.rfind("zfr: compile: ", 0), 0u) << args << ": " << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << args;
  }
}

// disasm lists labels and each instruction. The same listing comes from the entry packed in an
// archive, found by the lowercase name main, and an unknown entry is named in the message.
TEST_F(CompileCommand, DisassemblesFilesAndArchiveEntries) {
  write(path("src/_DEF.S"), "\n");
  write(path("src/MAIN.S"), ":START\n@BG BG01,2\nHello");
  ASSERT_EQ(run("compile " + path("src")), 0) << err();
  ASSERT_EQ(run("disasm " + path("src/MAIN.CMP")), 0) << err();
  std::string listing = out();
  EXPECT_NE(listing.find("START:\n0005      2  BG 2, \"BG01\"\n"), std::string::npos) << listing;

  ASSERT_EQ(run("pack --family script " + path("s.zfr") + " " + path("src/MAIN.CMP")), 0) << err();
  ASSERT_EQ(run("disasm " + path("s.zfr") + " main"), 0) << err();
  EXPECT_EQ(out(), listing);
  EXPECT_EQ(run("disasm " + path("s.zfr") + " nothing"), 1);
  EXPECT_NE(err().find("has no entry nothing"), std::string::npos);
}

// A file claiming more code than it holds, a three-byte file and a missing file each exit 1 with a
// "zfr: disasm: " message.
TEST_F(CompileCommand, DamagedCompiledFilesGiveAMessage) {
  std::string damaged = kThreeLineFile;
  damaged[4] = '\x7F';  // code size past the end of the file
  write(path("bad.CMP"), damaged);
  write(path("short.CMP"), "abc");
  for (const char* name : {"bad.CMP", "short.CMP", "missing.CMP"}) {
    EXPECT_EQ(run(std::string("disasm ") + path(name)), 1) << name;
    EXPECT_EQ(err().rfind("zfr: disasm: ", 0), 0u) << err();
  }
}

}  // namespace
}  // namespace zfr
