/*
 * Tests how archives are opened and looked up, using small archive files that the GameFolder
 * fixture writes into a game folder. The cases cover file naming per family and volume, which
 * volume or append entry wins a script or picture name, music mode, damaged files, copying movies
 * into a private temporary folder, and resolving kit paths. The helpers wrap put with a variant
 * letter, digit and entry layout per family. open_archives then reads the folder into an
 * ArchiveState, and each test queries that state.
 */
#include "archive/archives.h"

#include <gtest/gtest.h>

#include "archive/kit_paths.h"
#include "archive/movie_files.h"
#include "archive_fixture.h"

namespace zefr {
namespace {

using archive_test::Entry;
using archive_test::read_bytes;
using archive_test::text_bytes;

class Archives : public archive_test::GameFolder {
 protected:
  // Script archives default to variant 'E' and digit '0'; ScriptArchiveWithVariantNIsSkipped
  // passes 'N' to show such a volume is opened but its entries are ignored.
  void put_script(const std::string& file, std::vector<Entry> entries, char variant = 'E') {
    put(file, variant, '0', EntryLayout::kScript, entries);
  }
  // Append volumes count from 1 in the file name: number 3 writes zr_apnd3.zfr, which
  // open_archives holds in state.append[2]. AppendVolumeWithWrongDigitIsSkipped shows that digit
  // '1' instead of '2' drops the entries.
  void put_append(int number, std::vector<Entry> entries) {
    put("zr_apnd" + std::to_string(number) + ".zfr", 'N', '2', EntryLayout::kAppend, entries);
  }
  void put_plain(const std::string& file, std::vector<Entry> entries, char digit = '1') {
    put(file, 'N', digit, EntryLayout::kPlain, entries);
  }
  // EXPECT rather than ASSERT lets a test go on with whatever state was filled when the result is
  // not 0.
  ArchiveState open() {
    ArchiveState state;
    EXPECT_EQ(open_archives(state, game()), 0);
    return state;
  }
  // Gives an empty vector when no entry matches. scrambled is written only when an entry is found,
  // so ScriptPrecedence seeds it with the opposite of the expected value to catch a missing write.
  std::vector<uint8_t> script_bytes(const ArchiveState& state, const std::string& name,
                                    bool* scrambled = nullptr) {
    auto ref = find_script(state, name);
    if (!ref) return {};
    if (scrambled) *scrambled = ref->scrambled;
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_TRUE(read_entry(*ref, out, error)) << error;
    return out;
  }
};

TEST_F(Archives, FileNamesOfEveryFamily) {
  // Volume indexes start at 0, and names count from 1, leaving out the number for the first
  // volume: script 2 is zr_scr3. Append is the exception: its index 0 is already zr_apnd1.
  const std::tuple<ArchiveFamily, int, const char*> cases[] = {
      {ArchiveFamily::kScript, 0, "zr_scr.zfr"},     {ArchiveFamily::kScript, 2, "zr_scr3.zfr"},
      {ArchiveFamily::kPicture, 1, "zr_gra2.zfr"},   {ArchiveFamily::kPicture, 9, "zr_gra10.zfr"},
      {ArchiveFamily::kAppend, 0, "zr_apnd1.zfr"},   {ArchiveFamily::kAppend, 8, "zr_apnd9.zfr"},
      {ArchiveFamily::kMusic, 0, "zr_bgm.zfr"},      {ArchiveFamily::kOgm, 0, "zr_ogm.zfr"},
      {ArchiveFamily::kAnim, 0, "zr_anim.zfr"},      {ArchiveFamily::kVoice, 1, "zr_cv2.zfr"},
      {ArchiveFamily::kSoundEffect, 0, "zr_se.zfr"}, {ArchiveFamily::kPng, 9, "zr_pg10.zfr"},
  };
  for (const auto& [family, volume, name] : cases)
    EXPECT_EQ(archive_file_name(family, volume), name);
}

TEST_F(Archives, MissingFirstScriptArchiveFailsTheOpening) {
  ArchiveState state;
  put_plain("zr_gra.zfr", {{"BG", {1}}});
  // Without zr_scr.zfr the result is 1, yet the picture family is still read.
  EXPECT_EQ(open_archives(state, game()), 1);
  EXPECT_TRUE(state.picture[0].present) << "the other families are still read";
}

TEST_F(Archives, ScriptArchiveWithVariantNIsSkipped) {
  put_script("zr_scr.zfr", {{"_START", {1}}}, 'N');
  ArchiveState state = open();
  EXPECT_TRUE(state.script[0].present);
  EXPECT_TRUE(state.script[0].entries.empty());
  EXPECT_FALSE(find_script(state, "_start"));
}

// A higher append volume beats a lower one and beats every script archive, and a higher script
// volume beats a lower one. Lookups ignore case, and only script-archive entries are scrambled.
TEST_F(Archives, ScriptPrecedence) {
  put_script("zr_scr.zfr", {{"A", text_bytes("scr1-a")},
                            {"B", text_bytes("scr1-b")},
                            {"C", text_bytes("scr1-c"), 0, 40}});
  put_script("zr_scr2.zfr", {{"B", text_bytes("scr2-b")}});
  // The third field is the entry kind. Kind 0 is a script, while C with kind 1 is only a picture
  // and leaves scr1's C in place.
  put_append(1, {{"A", text_bytes("apnd1-a"), 0}, {"C", text_bytes("apnd1-c"), 1}});
  put_append(3, {{"A", text_bytes("apnd3-a"), 0}});
  ArchiveState state = open();
  struct Case {
    const char* name;
    const char* bytes;
    bool scrambled;
  };
  const Case cases[] = {
      {"a", "apnd3-a", false},  // the higher append volume, never scrambled
      {"B", "scr2-b", true},    // the higher script volume
      {"c", "scr1-c", true},    // append has C only as a picture
  };
  for (const Case& c : cases) {
    bool scrambled = !c.scrambled;
    EXPECT_EQ(script_bytes(state, c.name, &scrambled), text_bytes(c.bytes)) << c.name;
    EXPECT_EQ(scrambled, c.scrambled) << c.name;
  }
  // The fourth field of scr1's C entry comes back as text_base.
  EXPECT_EQ(find_script(state, "C")->text_base, 40u);
  EXPECT_FALSE(find_script(state, "D"));
  EXPECT_TRUE(state.append[0].present);
  // No zr_apnd2.zfr is written, so slot 1 stays absent between volumes 1 and 3.
  EXPECT_FALSE(state.append[1].present);
  EXPECT_TRUE(state.append[2].present);
}

// "X" and "x" compare equal, so the earlier entry in the volume wins.
TEST_F(Archives, NameFoundTwiceInAVolumeResolvesToTheFirst) {
  put_script("zr_scr.zfr", {{"X", text_bytes("first")}, {"x", text_bytes("second")}});
  EXPECT_EQ(script_bytes(open(), "X"), text_bytes("first"));
}

TEST_F(Archives, AppendVolumeWithWrongDigitIsSkipped) {
  put_script("zr_scr.zfr", {{"A", text_bytes("scr")}});
  put("zr_apnd1.zfr", 'N', '1', EntryLayout::kAppend, {{"A", text_bytes("apnd"), 0}});
  ArchiveState state = open();
  // The volume still counts as present even though its entries are skipped, so A comes from the
  // script archive.
  EXPECT_TRUE(state.append[0].present) << "present is what new games copy into S40+";
  EXPECT_EQ(script_bytes(state, "A"), text_bytes("scr"));
}

// For BG1, gra2 beats gra1. For BG2, append kind 1 beats gra1. gra3 is refused for its digit '0',
// and kind 7 is not a picture, so BG3 is not found. CHR.PNG in zr_pg.zfr answers "chr" with kPng
// as its source.
TEST_F(Archives, PicturePrecedenceAndSources) {
  put_script("zr_scr.zfr", {});
  put_plain("zr_gra.zfr", {{"BG1", text_bytes("gra1")}, {"BG2", text_bytes("gra1-2")}});
  put_plain("zr_gra2.zfr", {{"BG1", text_bytes("gra2")}});
  put_plain("zr_gra3.zfr", {{"BG3", text_bytes("damaged header")}}, '0');
  put_append(2, {{"BG2", text_bytes("apnd"), 1}, {"BG3", text_bytes("movie"), 7}});
  put("zr_pg.zfr", 'N', '6', EntryLayout::kPlain, {{"CHR.PNG", text_bytes("png")}});
  ArchiveState state = open();
  EXPECT_TRUE(state.picture[2].present) << "opened even though its header is refused";

  struct Case {
    const char* name;
    const char* bytes;
    PictureSource source;
  };
  const Case cases[] = {
      {"bg1", "gra2", PictureSource::kArchivePicture},
      {"BG2", "apnd", PictureSource::kArchivePicture},
      {"chr", "png", PictureSource::kPng},
  };
  for (const Case& c : cases) {
    auto picture = find_picture_bytes(state, c.name);
    ASSERT_TRUE(picture) << c.name;
    EXPECT_EQ(picture->bytes, text_bytes(c.bytes)) << c.name;
    EXPECT_EQ(picture->source, c.source) << c.name;
  }
  EXPECT_FALSE(find_picture_bytes(state, "BG3"));

  // S000 and sfff exist with no entry behind them, while S00 and S0000, with one character fewer
  // or more, do not.
  for (const char* name : {"bg1", "BG2", "chr", "S000", "sfff"})
    EXPECT_TRUE(picture_exists(state, name)) << name;
  for (const char* name : {"BG3", "S00", "S0000", "NONE"})
    EXPECT_FALSE(picture_exists(state, name)) << name;
}

TEST_F(Archives, MusicTracksAndMode) {
  put_script("zr_scr.zfr", {});
  // Track numbers come from the digits after M: M05 is track 5 and M123 is track 123.
  put_plain("zr_bgm.zfr", {{"M05", text_bytes("five")}, {"M123", text_bytes("many")}}, 'x');
  ArchiveState state = open();
  EXPECT_EQ(state.music_mode, 1);
  ASSERT_TRUE(find_music_track(state, 5));
  // The offset points at an entry's data: "five" sits just before the final 4 bytes "many", so its
  // offset plus 4 is the file size minus 4.
  EXPECT_EQ(find_music_track(state, 5)->offset + 4, read_bytes(at("zr_bgm.zfr")).size() - 4);
  EXPECT_TRUE(find_music_track(state, 123));
  EXPECT_FALSE(find_music_track(state, 6));

  put_plain("zr_ogm.zfr", {}, 'x');
  // With zr_ogm.zfr also present, music_mode drops from 1 to 0.
  EXPECT_EQ(open().music_mode, 0);
}

// The entry is still listed after its data is cut by 2 bytes; the failure only shows when
// read_entry reads past the end.
TEST_F(Archives, EntryPastTheEndOfItsFileIsAReportedFailure) {
  std::vector<uint8_t> file =
      archive_test::archive_bytes('E', '0', EntryLayout::kScript, {{"A", text_bytes("abcdef")}});
  file.resize(file.size() - 2);
  archive_test::write_bytes(at("zr_scr.zfr"), file);
  ArchiveState state = open();
  auto ref = find_script(state, "A");
  ASSERT_TRUE(ref);
  std::vector<uint8_t> out;
  std::string error;
  EXPECT_FALSE(read_entry(*ref, out, error));
  EXPECT_NE(error.find("past the end"), std::string::npos) << error;
}

TEST_F(Archives, DamagedOrTinyFilesAreSkipped) {
  // An eight-byte file that starts like a script header leaves the script volume with no entries.
  archive_test::write_bytes(at("zr_scr.zfr"), {'Z', 'R', 'E', '0', 200, 0, 9, 0});
  // An empty picture file still marks the volume present.
  archive_test::write_bytes(at("zr_gra.zfr"), {});
  std::vector<uint8_t> unterminated =
      archive_test::archive_bytes('N', '2', EntryLayout::kAppend, {{"ABC", text_bytes("x"), 0}});
  // Byte 19, just after the name ABC, is overwritten, so the name has no terminator and the append
  // volume keeps no entries.
  unterminated[16 + 3] = 'D';
  archive_test::write_bytes(at("zr_apnd1.zfr"), unterminated);
  ArchiveState state = open();
  EXPECT_TRUE(state.script[0].entries.empty());
  EXPECT_TRUE(state.picture[0].present);
  EXPECT_TRUE(state.append[0].entries.empty());
}

TEST_F(Archives, MovieNamesWithAndWithoutSuffixFindOneEntry) {
  put_script("zr_scr.zfr", {});
  put_plain("zr_anim.zfr", {{"OP", text_bytes("mpeg movie")}}, 'x');
  put_plain("zr_ogm.zfr", {{"ED", text_bytes("ogg movie")}}, 'x');
  ArchiveState state = open();
  // Names match ignoring case and an optional .mpg suffix. The copy takes the entry's stored name
  // plus the suffix for kind 0.
  for (const char* name : {"op", "OP", "op.mpg", "Op.MPG"}) {
    std::string path = movie_to_temp_file(state, name, 0);
    ASSERT_FALSE(path.empty()) << name;
    EXPECT_EQ(std::filesystem::path(path).filename(), "OP.mpg");
    EXPECT_EQ(read_bytes(path), text_bytes("mpeg movie"));
  }
  std::string mpg = movie_to_temp_file(state, "OP", 0);
  // The file at that path already exists, so the next call returns it without writing it again.
  archive_test::write_bytes(mpg, text_bytes("already there"));
  EXPECT_EQ(movie_to_temp_file(state, "op.mpg", 0), mpg);
  EXPECT_EQ(read_bytes(mpg), text_bytes("already there")) << "an existing copy is reused";

  std::string ogg = movie_to_temp_file(state, "ed", 1);
  EXPECT_EQ(std::filesystem::path(ogg).filename(), "ED.ogg");
  EXPECT_EQ(read_bytes(ogg), text_bytes("ogg movie"));
  // Kind 0 looks only in zr_anim.zfr, so ED from zr_ogm.zfr is not found.
  EXPECT_EQ(movie_to_temp_file(state, "ed", 0), "");
  EXPECT_EQ(movie_to_temp_file(state, "missing", 1), "");

  // Deletes the copy recorded in temp_movie, here ED.ogg, and clears the field.
  remove_temp_movie(state);
  EXPECT_FALSE(std::filesystem::exists(ogg));
  EXPECT_TRUE(state.temp_movie.empty());
  close_temp_movies(state);
}

TEST_F(Archives, MovieFilesStayInsideTheirPrivateFolder) {
  put_script("zr_scr.zfr", {});
  put_plain("zr_anim.zfr", {{"../../EVIL", text_bytes("x")}, {"A/B", text_bytes("y")}}, 'x');
  ArchiveState state = open();
  for (const char* name : {"../../evil", "a/b"}) {
    std::string path = movie_to_temp_file(state, name, 0);
    ASSERT_FALSE(path.empty()) << name;
    EXPECT_EQ(std::filesystem::path(path).parent_path(), state.temp_dir) << path;
  }
  // Separators and bytes above 0x7F become underscores, ".." gets a leading underscore, and an
  // empty name becomes "_".
  EXPECT_EQ(safe_file_name("../../EVIL"), ".._.._EVIL");
  EXPECT_EQ(safe_file_name(".."), "_..");
  EXPECT_EQ(safe_file_name(""), "_");
  EXPECT_EQ(safe_file_name("\x83\x80"), "__");
  close_temp_movies(state);
}

TEST_F(Archives, AppendMoviesByKind) {
  put_script("zr_scr.zfr", {});
  put_append(1, {{"MV", text_bytes("ogg from 1"), 2}});
  put_append(4, {{"MV", text_bytes("mpg from 4"), 7}, {"PIC", text_bytes("p"), 1}});
  ArchiveState state = open();
  // The kind picks the entry: kind 2 finds MV in volume 1, and kind 7 finds MV in volume 4. A
  // kind-1 entry gives no movie.
  std::string ogg = append_movie_to_temp_file(state, "mv", 2);
  std::string mpg = append_movie_to_temp_file(state, "MV.mpg", 7);
  EXPECT_EQ(read_bytes(ogg), text_bytes("ogg from 1"));
  EXPECT_EQ(read_bytes(mpg), text_bytes("mpg from 4"));
  EXPECT_EQ(append_movie_to_temp_file(state, "PIC", 1), "");
  close_temp_movies(state);
}

TEST_F(Archives, KitPathsReadArchivesAndRealFolders) {
  put_script("zr_scr.zfr", {});
  // A voice archive is read whatever its header letters are.
  put("zr_cv.zfr", 'x', 'y', EntryLayout::kPlain,
      {{"V001.OGG", text_bytes("voice")}, {"SUB\\V2.OGG", text_bytes("nested")}});
  put_plain("zr_ogm.zfr", {{"BGM01", text_bytes("track")}}, 'x');
  // A real ZR_SE2 folder marks sound_effect[1] present, and paths under it are read from disk.
  std::filesystem::create_directories(at("ZR_SE2") / "Sub");
  archive_test::write_bytes(at("ZR_SE2") / "Sub" / "Hit.ogg", text_bytes("effect"));
  archive_test::write_bytes(at("secret.txt"), text_bytes("secret"));
  ArchiveState state = open();
  EXPECT_TRUE(state.voice[0].present);
  // Each volume's prefix is its lowercase file stem plus a backslash, set even when the volume is
  // absent.
  EXPECT_EQ(state.voice[0].prefix, "zr_cv\\");
  EXPECT_EQ(state.voice[1].prefix, "zr_cv2\\");
  EXPECT_FALSE(state.voice[1].present);
  EXPECT_TRUE(state.sound_effect[1].present) << "a real folder counts";

  PathResolver resolve = make_path_resolver(state);
  struct Case {
    const char* path;
    const char* bytes;  // nullptr: not found
  };
  // Matching ignores case and slash style. Paths that climb with .., start with a separator,
  // double a separator or lack a volume prefix are refused, so secret.txt in the game folder
  // cannot be reached.
  const Case cases[] = {
      {"zr_cv\\v001.ogg", "voice"},
      {"ZR_CV/V001.OGG", "voice"},
      {"zr_cv\\sub/v2.ogg", "nested"},
      {"zr_ogm\\BGM01.OGG", "track"},
      {"zr_se2\\sub\\hit.OGG", "effect"},
      {"zr_cv\\nothing.ogg", nullptr},
      {"zr_se2\\..\\secret.txt", nullptr},
      {"..\\secret.txt", nullptr},
      {"\\secret.txt", nullptr},
      {"zr_se2\\\\sub\\hit.ogg", nullptr},
      {"secret.txt", nullptr},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> out;
    EXPECT_EQ(resolve(c.path, out), c.bytes != nullptr) << c.path;
    if (c.bytes) EXPECT_EQ(out, text_bytes(c.bytes)) << c.path;
  }
}

}  // namespace
}  // namespace zefr
