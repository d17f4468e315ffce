/*
 * Tests load_script and resolve_script_key on archive folders built by archive_test::GameFolder.
 * make_script builds a CompiledScript, scrambled writes it and scrambles it with kKey, put_scripts
 * stores the entries in zr_scr.zfr, and open opens the folder's archives. A load fills one of the
 * ScriptSlots with code, label positions, strings and names, and a load into slot 0 also sets the
 * shared text base. A refused load must leave every slot as it was.
 */
#include "state/script_slots.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "archive/archive_fixture.h"
#include "archive/archive_format.h"
#include "archive/archives.h"
#include "archive/script_scramble.h"
#include "state/script_key.h"

namespace zefr {
namespace {

// A 20-character key, the length resolve_script_key requires.
constexpr std::string_view kKey = "0123456789abcdefghij";

CompiledScript make_script(std::vector<std::string> strings, std::vector<std::string> labels,
                           uint16_t lines = 1) {
  CompiledScript s;
  s.line_count = lines;
  for (size_t k = 0; k < labels.size(); ++k) {
    // Each label gets a small record followed by the code offset just after it, so with these
    // records label 0 sits at 5 and label 1 at 10.
    append_record(s.code, uint16_t(k), std::vector<uint8_t>{7, uint8_t(k)});
    s.label_positions.push_back(uint16_t(s.code.size()));
  }
  // A closing record and a final zero byte end the code.
  append_record(s.code, uint16_t(labels.size()), std::vector<uint8_t>{0x1F});
  s.code.push_back(0);
  s.strings = std::move(strings);
  s.label_names = std::move(labels);
  return s;
}

class ScriptLoading : public archive_test::GameFolder {
 protected:
  static std::vector<uint8_t> scrambled(const CompiledScript& s) {
    std::vector<uint8_t> bytes = write_compiled(s);
    scramble_script(bytes, kKey);
    return bytes;
  }

  void put_scripts(const std::vector<archive_test::Entry>& stored) {
    put("zr_scr.zfr", 'E', '0', EntryLayout::kScript, stored);
  }

  ArchiveState open() {
    ArchiveState state;
    // open_archives returns 0 on success; a failure is flagged by EXPECT_EQ, but the state is
    // still returned.
    EXPECT_EQ(open_archives(state, game()), 0);
    return state;
  }

  ScriptSlots slots;
};

TEST_F(ScriptLoading, SpreadsTheScriptOverTheSlot) {
  CompiledScript script = make_script({"BG01", "Hello"}, {"START", "Later"}, 12);
  // The entry's last value, 345, is the text base that a load into slot 0 copies to
  // slots.text_base.
  put_scripts({{"FIRST", scrambled(script), 0, 345}});
  ArchiveState archives = open();

  ASSERT_EQ(load_script(slots, archives, kKey, "first", 0), 0);
  const ScriptSlot& slot = slots.slot[0];
  EXPECT_EQ(slot.code_length, int32_t(script.code.size()));
  EXPECT_EQ(std::vector<uint8_t>(slot.loaded_code().begin(), slot.loaded_code().end()),
            script.code);
  EXPECT_EQ(slot.labels[0], 5);
  EXPECT_EQ(slot.labels[1], 10);
  EXPECT_EQ(slot.strings, script.strings);
  EXPECT_EQ(slot.label_names, script.label_names);
  EXPECT_EQ(slot.name, "FIRST");
  EXPECT_EQ(slots.text_base, 345);
  // Label lookup ignores case, so "later" finds "Later"; a missing label gives an empty result.
  EXPECT_EQ(find_label(slot, "later"), 10);
  EXPECT_EQ(find_label(slot, "START"), 5);
  EXPECT_FALSE(find_label(slot, "NONE"));
}

TEST_F(ScriptLoading, AppendCopyWinsAndIsNotDescrambled) {
  put_scripts({{"TITLE", scrambled(make_script({"from the script archive"}, {}))}});
  // The patch archive stores the script unscrambled; it still loads, and its strings replace those
  // of the script archive's copy.
  put("zr_apnd1.zfr", 'N', '2', EntryLayout::kAppend,
      {{"TITLE", write_compiled(make_script({"from the patch"}, {})), 0, 0}});
  ASSERT_EQ(load_script(slots, open(), kKey, "TITLE", 2), 0);
  EXPECT_EQ(slots.slot[2].strings, std::vector<std::string>{"from the patch"});
}

TEST_F(ScriptLoading, OnlySlotZeroTakesTheReadTextBase) {
  put_scripts(
      {{"A", scrambled(make_script({}, {})), 0, 10}, {"B", scrambled(make_script({}, {})), 0, 20}});
  ArchiveState archives = open();
  ASSERT_EQ(load_script(slots, archives, kKey, "A", 0), 0);
  ASSERT_EQ(load_script(slots, archives, kKey, "B", 1), 0);
  EXPECT_EQ(slots.text_base, 10);
  // Reloading slot 0 with B takes B's base of 20.
  ASSERT_EQ(load_script(slots, archives, kKey, "B", 0), 0);
  EXPECT_EQ(slots.text_base, 20);
}

TEST_F(ScriptLoading, EmptyScriptKeepsOldLabelEntriesBeyondItsOwn) {
  put_scripts({{"LABELS", scrambled(make_script({"s"}, {"ONE", "TWO"}))},
               {"EMPTY", scrambled(make_script({}, {}))}});
  ArchiveState archives = open();
  ASSERT_EQ(load_script(slots, archives, kKey, "LABELS", 1), 0);
  ASSERT_EQ(load_script(slots, archives, kKey, "EMPTY", 1), 0);
  EXPECT_TRUE(slots.slot[1].strings.empty());
  EXPECT_TRUE(slots.slot[1].label_names.empty());
  // The empty script clears the strings and names but leaves labels[1] from LABELS at 10.
  EXPECT_EQ(slots.slot[1].labels[1], 10);
}

TEST_F(ScriptLoading, LoadingTwiceGivesTheSameSlot) {
  put_scripts({{"A", scrambled(make_script({"x", "y"}, {"L"}))}});
  ArchiveState archives = open();
  ASSERT_EQ(load_script(slots, archives, kKey, "A", 3), 0);
  ScriptSlot first = slots.slot[3];
  // The lower-case name finds the same entry, and the slot comes out equal to the first load.
  ASSERT_EQ(load_script(slots, archives, kKey, "a", 3), 0);
  EXPECT_EQ(slots.slot[3].code, first.code);
  EXPECT_EQ(slots.slot[3].labels, first.labels);
  EXPECT_EQ(slots.slot[3].strings, first.strings);
  EXPECT_EQ(slots.slot[3].label_names, first.label_names);
}

TEST_F(ScriptLoading, RefusedScriptsLeaveTheSlotsAlone) {
  CompiledScript big_code = make_script({}, {});
  big_code.code.assign(kMaxCodeSize + 1, 0);
  std::vector<uint8_t> many_labels = write_compiled(make_script({}, {}));
  // The two bytes are read low byte first, so 1 and 1 make 0x0101.
  many_labels[10] = 1;  // label count 257
  many_labels[11] = 1;
  scramble_script(many_labels, kKey);
  std::vector<uint8_t> cut = scrambled(make_script({"a string"}, {"L"}));
  // Dropping the last three bytes cuts the scrambled data short.
  cut.resize(cut.size() - 3);

  put_scripts({{"GOOD", scrambled(make_script({"kept"}, {"K"})), 0, 7},
               {"BIGCODE", scrambled(big_code), 0, 99},
               {"LABELS", many_labels, 0, 99},
               {"CUT", cut, 0, 99},
               {"TINY", {1, 2, 3}, 0, 99}});
  ArchiveState archives = open();
  ASSERT_EQ(load_script(slots, archives, kKey, "GOOD", 0), 0);

  // Each refused load returns 1 with a message and leaves slot 0, its name and text_base as the
  // GOOD load set them.
  for (const char* name : {"BIGCODE", "LABELS", "CUT", "TINY", "MISSING"}) {
    std::string error;
    EXPECT_EQ(load_script(slots, archives, kKey, name, 0, &error), 1) << name;
    EXPECT_FALSE(error.empty()) << name;
    EXPECT_EQ(slots.slot[0].strings, std::vector<std::string>{"kept"}) << name;
    EXPECT_EQ(slots.slot[0].name, "GOOD") << name;
    EXPECT_EQ(slots.text_base, 7) << name;
  }
  // Slots 4 and -1 are outside the slots and are refused.
  EXPECT_EQ(load_script(slots, archives, kKey, "GOOD", 4), 1);
  EXPECT_EQ(load_script(slots, archives, kKey, "GOOD", -1), 1);
}

class ScriptKey : public ScriptLoading {
 protected:
  // Writes zefr.ini into the game folder, where resolve_script_key looks for script_key in the
  // [zefr] section.
  void write_ini(const std::string& text) { std::ofstream(dir_ / "zefr.ini") << text; }
  std::string resolve(std::string_view override_key, bool expect_ok = true) {
    std::string key, error;
    EXPECT_EQ(resolve_script_key(dir_.string(), override_key, key, error), expect_ok) << error;
    return expect_ok ? key : error;
  }
};

// Priority runs from the built-in default when nothing is given, to the ini setting over it, to a
// non-empty override over both.
TEST_F(ScriptKey, DefaultThenSettingThenOverride) {
  EXPECT_EQ(check_script_key(kDefaultScriptKey), "");
  EXPECT_EQ(resolve(""), kDefaultScriptKey);
  write_ini("[zefr]\nscript_key=ABCDEFGHIJKLMNOPQRST\n");
  EXPECT_EQ(resolve(""), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(resolve(kKey), kKey);
}

TEST_F(ScriptKey, InvalidKeysAreRefused) {
  EXPECT_NE(resolve("short", false).find("20 characters"), std::string::npos);
  EXPECT_NE(resolve("0123456789abcdefghi\x01", false).find("printable"), std::string::npos);
  write_ini("[zefr]\nscript_key=tooshort\n");
  // A bad key in the ini file is refused with a message naming the file.
  EXPECT_NE(resolve("", false).find("zefr.ini"), std::string::npos);
}

}  // namespace
}  // namespace zefr
