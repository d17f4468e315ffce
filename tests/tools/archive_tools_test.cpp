// zfr pack, list, extract and key, run as a user runs them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "script/compiled_file.h"
#include "state/script_key.h"
#include "zfr/pack_archive.h"

namespace zefr {
namespace {

namespace fs = std::filesystem;
using zfr::find_pack_family;
using zfr::lay_out_archive;
using zfr::PackFamily;
using zfr::PackItem;

// The zfr tool is run through the shell in a fresh temporary folder, and its output is read back
// from files. The archives it packs are checked through list, extract and their raw bytes, along
// with the script key, each packing family, refusals and where outputs may be written. ToolRun
// carries one run's exit status and its captured standard output and error. The last two tests
// call lay_out_archive directly to check the entry-count and name-length limits.
struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

// Builds a small compiled script whose line_count is set by the caller and whose one string makes
// each file distinct. Script packing lists a running total of these counts for each entry.
std::vector<uint8_t> compiled_with_lines(uint16_t lines, std::string text) {
  CompiledScript s;
  s.line_count = lines;
  append_record(s.code, 0, std::vector<uint8_t>{1, 0, 0});
  s.code.push_back(0);
  s.strings = {std::move(text)};
  return write_compiled(s);
}

class ArchiveTools : public testing::Test {
 protected:
  void SetUp() override {
    // A random suffix keeps parallel test processes out of each other's folder, and TearDown
    // removes the whole folder.
    dir_ = fs::temp_directory_path() /
           ("zefr_archive_tools_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  // The command runs with the temporary folder as its working directory, so relative names in args
  // resolve there. args are pasted in unquoted, so the shell splits them on spaces. The status is
  // std::system's raw result, which the tests only compare with 0.
  ToolRun zfr(const std::string& args) const {
    const std::string out_file = path("stdout.txt"), err_file = path("stderr.txt");
    const std::string command = "cd '" + dir_.string() + "' && " + std::string(ZEFR_BIN_DIR) +
                                "/zfr " + args + " >'" + out_file + "' 2>'" + err_file + "'";
    const int status = std::system(command.c_str());
    return {status, text_of(out_file), text_of(err_file)};
  }

  // A file that cannot be opened reads as an empty string.
  static std::string text_of(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // next command reads it.
  void write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream(path(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  void write(const std::string& name, const std::string& text) const {
    write(name, std::vector<uint8_t>(text.begin(), text.end()));
  }
  std::vector<uint8_t> bytes_of(const std::string& name) const {
    std::string text = text_of(path(name));
    return std::vector<uint8_t>(text.begin(), text.end());
  }

  // A refusal must exit nonzero and print exactly one line on standard error that starts with
  // "zfr: " and contains message_part.
  void expect_refused(const std::string& args, const std::string& message_part) const {
    ToolRun run = zfr(args);
    EXPECT_NE(run.status, 0) << args;
    EXPECT_EQ(run.err.rfind("zfr: ", 0), 0u) << args << ": " << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << args << ": " << run.err;
    EXPECT_NE(run.err.find(message_part), std::string::npos) << args << ": " << run.err;
  }

  fs::path dir_;
};

TEST_F(ArchiveTools, ScriptPackListsBasesAndExtractsTheFilesBack) {
  const std::vector<uint8_t> scripts[] = {compiled_with_lines(3, "first"),
                                          compiled_with_lines(5, "second"),
                                          compiled_with_lines(2, "third")};
  write("_start.CMP", scripts[0]);
  write("b.cmp", scripts[1]);
  write("c.CMP", scripts[2]);
  ASSERT_EQ(zfr("pack --family script zr_scr.zfr _start.CMP b.cmp c.CMP").status, 0);

  ToolRun list = zfr("list zr_scr.zfr");
  ASSERT_EQ(list.status, 0) << list.err;
  // Entry size 8 (name "_START" + zero + 12 numeric bytes = 19), data after the directory.
  const size_t data = 16 + 3 * 19;
  // Each list line holds name, offset, size and line base. Offsets run on from the end of the
  // directory at 16 + 3 * 19 = 73. The bases are the summed line counts of the earlier scripts: 0,
  // 3 and 3 + 5 = 8.
  std::string expected =
      "_START\t" + std::to_string(data) + "\t" + std::to_string(scripts[0].size()) + "\t0\n";
  expected += "B\t" + std::to_string(data + scripts[0].size()) + "\t" +
              std::to_string(scripts[1].size()) + "\t3\n";
  expected += "C\t" + std::to_string(data + scripts[0].size() + scripts[1].size()) + "\t" +
              std::to_string(scripts[2].size()) + "\t8\n";
  EXPECT_EQ(list.out, expected);

  std::vector<uint8_t> archive = bytes_of("zr_scr.zfr");
  // The archive begins with the ZRE0 mark, and the first script's bytes are then checked at the
  // listed offset.
  EXPECT_EQ(std::string(archive.begin(), archive.begin() + 4), "ZRE0");
  std::vector<uint8_t> stored(archive.begin() + long(data),
                              archive.begin() + long(data + scripts[0].size()));
  EXPECT_TRUE(std::equal(stored.begin(), stored.begin() + 16, scripts[0].begin()))
      << "the compiled header is stored plain";
  EXPECT_NE(stored, scripts[0]) << "the rest is scrambled";

  // Entries are found whatever the case of the given name, and extraction gives back each original
  // file exactly.
  const char* names[] = {"_start", "B", "c"};
  for (int k = 0; k < 3; ++k) {
    ASSERT_EQ(zfr(std::string("extract zr_scr.zfr ") + names[k] + " out.cmp").status, 0);
    EXPECT_EQ(bytes_of("out.cmp"), scripts[k]) << names[k];
  }
}

// The key is 20 characters long. Without --script-key, extract and key fall back to script_key in
// zefr.ini in the working folder, and then to kDefaultScriptKey. An option overrides the file.
TEST_F(ArchiveTools, ScriptKeyComesFromTheOptionOrTheGameSettings) {
  std::vector<uint8_t> script = compiled_with_lines(1, "keyed text");
  write("a.cmp", script);
  const std::string key = "KKKKKKKKKKKKKKKKKKKK";
  ASSERT_EQ(zfr("pack --script-key " + key + " --family script zr_scr.zfr a.cmp").status, 0);

  ASSERT_EQ(zfr("extract zr_scr.zfr A plain.cmp").status, 0);
  EXPECT_NE(bytes_of("plain.cmp"), script) << "the default key does not undo another key";
  ASSERT_EQ(zfr("extract --script-key " + key + " zr_scr.zfr A plain.cmp").status, 0);
  EXPECT_EQ(bytes_of("plain.cmp"), script);

  write("zefr.ini", "[zefr]\nscript_key=" + key + "\n");
  ASSERT_EQ(zfr("extract zr_scr.zfr A plain.cmp").status, 0);
  EXPECT_EQ(bytes_of("plain.cmp"), script);
  EXPECT_EQ(zfr("key").out, key + "\n");
  EXPECT_EQ(zfr("key --script-key abcdefghijklmnopqrst").out, "abcdefghijklmnopqrst\n");
  fs::remove(path("zefr.ini"));
  EXPECT_EQ(zfr("key").out, std::string(kDefaultScriptKey) + "\n");
}

// In the append family, the last list column is the kind chosen by extension, whatever its case:
// S:0 for .CMP, P:1 for .zgp, O:2 for .OGG and M:7 for .mpg. An extension outside these is
// refused.
TEST_F(ArchiveTools, AppendKindsFollowTheExtensions) {
  std::vector<uint8_t> script = compiled_with_lines(4, "patch");
  write("s.CMP", script);
  write("p.zgp", "picture");
  write("o.OGG", "ogg");
  write("m.mpg", "mpg");
  ASSERT_EQ(zfr("pack --family append zr_apnd1.zfr s.CMP p.zgp o.OGG m.mpg").status, 0);
  ToolRun list = zfr("list zr_apnd1.zfr");
  ASSERT_EQ(list.status, 0);
  std::vector<std::string> kinds;
  std::istringstream lines(list.out);
  // Keeps the text before the first tab and after the last one, for example S and 0.
  for (std::string line; std::getline(lines, line);)
    kinds.push_back(line.substr(0, line.find('\t')) + ":" + line.substr(line.rfind('\t') + 1));
  EXPECT_EQ(kinds, (std::vector<std::string>{"S:0", "P:1", "O:2", "M:7"}));
  ASSERT_EQ(zfr("extract zr_apnd1.zfr s s.out").status, 0);
  EXPECT_EQ(bytes_of("s.out"), script) << "append scripts are stored plain";
  write("notes.txt", "notes");
  expect_refused("pack --family append x.zfr s.CMP notes.txt", "append input");
}

// The kit family keeps the extension in the entry name and lists three columns (two tabs), while
// music entries are named without the extension. A .zgp input to the picture family is stored and
// extracted byte for byte.
TEST_F(ArchiveTools, KitAndPlainFamilies) {
  write("v001.ogg", "voice");
  ASSERT_EQ(zfr("pack --family kit zr_cv.zfr v001.ogg").status, 0);
  ToolRun list = zfr("list zr_cv.zfr");
  EXPECT_EQ(list.out.substr(0, list.out.find('\t')), "V001.OGG");
  EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\t'), 2);

  ASSERT_EQ(zfr("pack --family music zr_bgm.zfr v001.ogg").status, 0);
  ASSERT_EQ(zfr("extract zr_bgm.zfr V001 track.ogg").status, 0);
  EXPECT_EQ(text_of(path("track.ogg")), "voice");

  write("bg.zgp", "entry bytes");
  ASSERT_EQ(zfr("pack --family picture zr_gra.zfr bg.zgp").status, 0);
  ASSERT_EQ(zfr("extract zr_gra.zfr BG bg.out").status, 0);
  EXPECT_EQ(text_of(path("bg.out")), "entry bytes");
}

// Every case must be refused with a single line, and none may leave out.zfr or out.bin behind.
TEST_F(ArchiveTools, BadInputGivesOneLineAndNoHalfArchive) {
  write("good.cmp", compiled_with_lines(1, "x"));
  write("bad.cmp", "not compiled");
  write("a.ogg", "a");
  write("sub.ogg", "b");
  fs::create_directories(dir_ / "sub");
  write("sub/a.ogg", "c");
  write("bg.png", "png");
  write("cut.zfr", std::string("ZRE0\x13\x00\x05\x00", 8) + std::string(8, '\0'));
  write("junk.zfr", "ZR");
  // Sixteen zero bytes form a full header with neither entries nor the archive mark.
  write("zeros.zfr", std::string(16, '\0'));
  struct Case {
    const char* args;
    const char* message;
  };
  // Each message is only a part of the expected text. Two inputs whose names match once the folder
  // is dropped are refused, and so is a script key that is not 20 characters.
  const Case cases[] = {
      {"pack --family nope out.zfr a.ogg", "unknown family"},
      {"pack out.zfr a.ogg", "usage"},
      {"pack --family", "needs a value"},
      {"pack --family kit out.zfr missing.ogg", "missing.ogg"},
      {"pack --family script out.zfr good.cmp bad.cmp", "bad.cmp"},
      {"pack --family music out.zfr a.ogg sub/a.ogg", "two inputs"},
      {"pack --family picture out.zfr bg.png", "bg.png: not a readable PNG"},
      {"pack --family script --script-key short out.zfr good.cmp", "20 characters"},
      {"pack --bogus --family kit out.zfr a.ogg", "unknown option"},
      {"list", "usage"},
      {"list missing.zfr", "cannot open"},
      {"list cut.zfr", "past the end"},
      {"list junk.zfr", "shorter than an archive header"},
      {"list --family nope cut.zfr", "unknown family"},
      {"extract cut.zfr A out.bin", "past the end"},
      {"extract missing.zfr A out.bin", "cannot open"},
      {"key a b", "usage"},
      {"pack --family kit out.zfr", "no input files"},
      {"list zeros.zfr", "no entries and no archive mark"},
  };
  for (const Case& c : cases) expect_refused(c.args, c.message);
  EXPECT_FALSE(fs::exists(path("out.zfr")));
  EXPECT_FALSE(fs::exists(path("out.bin")));

  // A refused pack over an existing archive leaves its bytes untouched, so a failed pack never
  // writes over the old archive part way.
  ASSERT_EQ(zfr("pack --family kit out.zfr a.ogg").status, 0);
  expect_refused("extract out.zfr B.OGG out.bin", "no entry");
  std::vector<uint8_t> before = bytes_of("out.zfr");
  expect_refused("pack --family kit out.zfr a.ogg missing.ogg", "missing.ogg");
  EXPECT_EQ(bytes_of("out.zfr"), before) << "a failed pack leaves the old archive";
}

// An output lands in a regular file: through a symlink to the file it names, never over a
// FIFO or a folder, never over one of the command's own inputs; "-" is standard output.
TEST_F(ArchiveTools, OutputsLandOnlyInRegularFilesThatAreNotInputs) {
  write("a.ogg", "voice");
  ASSERT_EQ(zfr("pack --family kit k.zfr a.ogg").status, 0);
  write("t.txt", "not a parameter file");
  // A FIFO and a folder stand where outputs are named, to check that outputs are refused there and
  // that the FIFO stays a FIFO.
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
  fs::create_directories(dir_ / "folder");
  struct Case {
    const char* args;
    const char* message;
  };
  // ./k.zfr is caught as well as k.zfr, so inputs and outputs are matched as files rather than as
  // spelled.
  const Case cases[] = {
      {"extract k.zfr A.OGG fifo", "device or FIFO"},
      {"extract k.zfr A.OGG folder", "is a folder"},
      {"extract k.zfr A.OGG k.zfr", "also an input"},
      {"extract k.zfr A.OGG ./k.zfr", "also an input"},
      {"config build t.txt t.txt", "also an input"},
      {"pack --family kit a.ogg a.ogg", "also an input"},
      {"encode a.ogg a.ogg", "also an input"},
      {"decode k.zfr A.OGG k.zfr", "also an input"},
      {"wady encode a.ogg a.ogg", "also an input"},
  };
  const std::vector<uint8_t> archive = bytes_of("k.zfr");
  for (const Case& c : cases) expect_refused(c.args, c.message);
  EXPECT_EQ(bytes_of("k.zfr"), archive);
  EXPECT_EQ(text_of(path("a.ogg")), "voice");
  EXPECT_EQ(text_of(path("t.txt")), "not a parameter file");
  EXPECT_EQ(fs::status(path("fifo")).type(), fs::file_type::fifo);

  // link.ogg points at a real.ogg that does not yet exist. Extracting through it creates real.ogg
  // and leaves the link a link.
  fs::create_symlink("real.ogg", path("link.ogg"));
  ASSERT_EQ(zfr("extract k.zfr A.OGG link.ogg").status, 0);
  EXPECT_TRUE(fs::is_symlink(path("link.ogg")));
  EXPECT_EQ(text_of(path("real.ogg")), "voice");

  // An output of "-" sends the entry to standard output.
  const ToolRun out = zfr("extract k.zfr A.OGG -");
  EXPECT_EQ(out.status, 0) << out.err;
  EXPECT_EQ(out.out, "voice");
}

// 301 one-byte inputs make the pack print a read count on standard error, and list then shows all
// 301 entries.
TEST_F(ArchiveTools, LargePacksShowProgress) {
  std::string args = "pack --family kit many.zfr";
  for (int k = 0; k < 301; ++k) {
    write("f" + std::to_string(k), "x");
    args += " f" + std::to_string(k);
  }
  ToolRun run = zfr(args);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("read 301 of 301 files"), std::string::npos) << run.err;
  std::string listed = zfr("list many.zfr").out;
  EXPECT_EQ(std::count(listed.begin(), listed.end(), '\n'), 301);
}

// kMaxArchiveEntries entries fit, and bytes 6 and 7 of the result are both 0xFF. One entry more
// fails with a message containing 65535.
TEST(ArchiveLimits, EntryCountIsBoundedBySixteenBits) {
  const PackFamily* family = find_pack_family("kit");
  ASSERT_TRUE(family);
  std::vector<PackItem> items(kMaxArchiveEntries);
  for (size_t k = 0; k < items.size(); ++k) items[k].name = std::to_string(k);
  std::string error;
  auto archive = lay_out_archive(*family, items, error);
  ASSERT_TRUE(archive) << error;
  EXPECT_EQ((*archive)[6], 0xFF);
  EXPECT_EQ((*archive)[7], 0xFF);

  items.push_back({"65535"});
  EXPECT_FALSE(lay_out_archive(*family, items, error));
  EXPECT_NE(error.find("65535"), std::string::npos) << error;
}

// A name of 0xFFFF characters cannot fit an append-family directory entry and is refused as too
// long.
TEST(ArchiveLimits, NamesMustFitTheEntrySize) {
  const PackFamily* family = find_pack_family("append");
  std::vector<PackItem> items(1);
  items[0].name = std::string(0xFFFF, 'A');
  std::string error;
  EXPECT_FALSE(lay_out_archive(*family, items, error));
  EXPECT_NE(error.find("too long"), std::string::npos) << error;
}

}  // namespace
}  // namespace zefr
