// Saving into slots and loading them on a bare engine: the refusal outside play, the caption,
// what a load keeps of the running game, damaged files that change nothing, writes that fail
// at any point leaving the old save loadable, and the rolling quick saves.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <fstream>

#include "platform/files.h"
#include "save_fixture.h"
#include "state/system_values.h"
#include "system/save/save.h"
#include "system/save/slot_file.h"

namespace zefr::save_test {
namespace {

class SlotTest : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    set_up(engine());
  }
  void set_up(Engine& e) {
    // The settings file sits in the fixture's own folder, so LATEST_SAVE can be read back from
    // disk.
    e.settings.game_place = SettingsStore::load(file("game.ini"));
    e.settings.section = "GAME";
    e.params.param[127] = 4;  // 4 x 3 thumbnail
    e.params.param[128] = 3;
    e.params.param[178] = 2;  // 2 x 2 slots a page
    e.params.param[179] = 2;
    e.params.param[182] = 3;  // quick saves from slot 9 on
    e.vars.s[kSvPlayState] = 1;
  }
  // The vector stays empty if the slot's file can't be read.
  std::vector<uint8_t> bytes_of(int n) {
    std::vector<uint8_t> bytes;
    std::string error;
    read_file(slot_path(engine(), n), bytes, error);
    return bytes;
  }
};

TEST_F(SlotTest, SavingNeedsAGameInPlay) {
  // Play states 0 and 2 both refuse, and slots 0 and 201 lie outside what save_to_slot accepts.
  for (int state : {0, 2}) {
    engine().vars.s[kSvPlayState] = state;
    EXPECT_EQ(save_to_slot(engine(), 1), SaveResult::kRefused) << state;
  }
  EXPECT_EQ(save_to_slot(engine(), 0), SaveResult::kRefused);
  EXPECT_EQ(save_to_slot(engine(), 201), SaveResult::kRefused);
  EXPECT_FALSE(file_exists(slot_path(engine(), 1)));
}

TEST_F(SlotTest, ASaveHasItsCaptionAndBecomesTheLatest) {
  struct Case {
    std::string title;
    std::string caption_end;
  };
  // A title of "0" adds nothing after the stamp's line break, so that case expects the caption to
  // end in "\n".
  for (const Case& c : {Case{"Chapter", "\nChapter"}, Case{"0", ":"}}) {
    engine().params.param_text[9] = c.title;
    ASSERT_EQ(save_to_slot(engine(), 3), SaveResult::kSaved);
    const SlotSummary& summary = slot_summary(engine(), 3);
    EXPECT_TRUE(summary.exists);
    const std::string caption = summary.caption;
    // "yyyy/mm/dd hh:mm:ss" is 19 characters, so the slash is at index 4 and the break at index
    // 19.
    ASSERT_GE(caption.size(), 20u) << caption;
    EXPECT_EQ(caption[4], '/');
    EXPECT_EQ(caption[19], '\n');
    EXPECT_TRUE(caption.ends_with(c.caption_end == ":" ? "\n" : c.caption_end)) << caption;
    // A 4 x 3 thumbnail at four bytes a pixel, 48 bytes, on top of the 100018 bytes of header and
    // banks.
    EXPECT_EQ(bytes_of(3).size(), 4u * 3 * 4 + 100018);
  }
  EXPECT_EQ(latest_save(engine()), 3);
  EXPECT_EQ(SettingsStore::load(file("game.ini")).read_int("GAME", "LATEST_SAVE", 0), 3);
}

TEST_F(SlotTest, ALoadKeepsThePlayersOwnValues) {
  Engine& e = engine();
  e.vars.v[1] = 11;
  e.vars.b[20001] = 5;
  e.params.param_text[0] = "HERO";
  e.params.param_text[5] = "SAVED5";
  // After the save, only v[1] and param_text[5] come back from the file; b[20001], the
  // names-differ flag and param_text[0] keep their new values.
  ASSERT_EQ(save_to_slot(e, 1), SaveResult::kSaved);
  e.vars.v[1] = 22;
  e.vars.b[20001] = 6;
  e.vars.s[kSvNamesDiffer] = 1;
  e.params.param_text[0] = "RENAMED";
  e.params.param_text[5] = "CHANGED";
  EXPECT_EQ(load_slot(e, 1), LoadResult::kLoaded);
  EXPECT_EQ(e.vars.v[1], 11);
  EXPECT_EQ(e.vars.b[20001], 6);
  EXPECT_EQ(e.vars.s[kSvNamesDiffer], 1);
  EXPECT_EQ(e.params.param_text[0], "RENAMED");
  EXPECT_EQ(e.params.param_text[5], "SAVED5");
  // Slot 2 was never saved.
  EXPECT_EQ(load_slot(e, 2), LoadResult::kNoSave);
}

TEST_F(SlotTest, ADamagedSaveChangesNothing) {
  Engine& e = engine();
  ASSERT_EQ(save_to_slot(e, 1), SaveResult::kSaved);
  std::vector<uint8_t> good = bytes_of(1);
  // One byte short fails the length check; the 'x' fill removes the header's string terminators.
  std::vector<uint8_t> short_file(good.begin(), good.end() - 1);
  std::vector<uint8_t> no_strings = good;
  std::fill(no_strings.begin() + 2, no_strings.begin() + 32768, uint8_t{'x'});
  for (const auto& damaged : {short_file, no_strings}) {
    std::string error;
    ASSERT_TRUE(write_file_atomic(slot_path(e, 1), damaged, error));
    e.vars.v[7] = 70;
    e.modes.scene = kSceneScript;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(load_slot(e, 1), LoadResult::kDamaged);
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The error message names the slot's file.
    EXPECT_NE(err.find("save01.sav"), std::string::npos) << err;
    EXPECT_EQ(e.vars.v[7], 70);
    // A refused load neither quits nor changes the scene.
    EXPECT_EQ(e.timing.quit, 0);
    EXPECT_EQ(e.modes.scene, kSceneScript);
  }
}

// A write that fails after `limit` bytes, as a full disk or a crash mid-write would leave it:
// the old save stays whole and loads.
TEST_F(SlotTest, AWriteThatFailsAtAnyPointLeavesTheOldSaveLoadable) {
  Engine& e = engine();
  e.vars.v[1] = 1;
  ASSERT_EQ(save_to_slot(e, 1), SaveResult::kSaved);
  const std::vector<uint8_t> old = bytes_of(1);
  const std::vector<uint8_t> old_system = [&] {
    std::vector<uint8_t> b;
    std::string error;
    read_file(file("save00.sav"), b, error);
    return b;
  }();
  e.save.system_save_read = true;
  // Ignoring SIGXFSZ makes a write past RLIMIT_FSIZE fail with an error rather than end the
  // process; the old handler is restored after the loop.
  const auto previous = ::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  // The limits cut the write at the start, after one byte, at the header's end, one byte short of
  // save00.sav's 78629, and short of the 100066-byte slot file.
  for (rlim_t limit : {rlim_t(0), rlim_t(1), rlim_t(32768), rlim_t(78628), rlim_t(100000)}) {
    e.vars.v[1] = 2;
    rlimit small = saved;
    small.rlim_cur = limit;
    // Only the soft limit changes, and it is restored right after the save, before any check.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    ::testing::internal::CaptureStderr();
    const SaveResult result = save_to_slot(e, 1);
    ::testing::internal::GetCapturedStderr();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(result, SaveResult::kFailed) << limit;
    // The failed save left slot 1's bytes untouched.
    EXPECT_EQ(bytes_of(1), old) << limit;
    EXPECT_EQ(load_slot(e, 1), LoadResult::kLoaded) << limit;
    // The load brings back the 1 saved earlier, not the 2 set for the failed attempt.
    EXPECT_EQ(e.vars.v[1], 1) << limit;
  }
  ::signal(SIGXFSZ, previous);
  std::vector<uint8_t> system_now;
  std::string error;
  ASSERT_TRUE(read_file(file("save00.sav"), system_now, error));
  // save00.sav ends whole: at its old length, or 78629 bytes if it didn't exist before.
  EXPECT_EQ(system_now.size(), old_system.empty() ? 78629u : old_system.size());
  // No file with ".tmp." in its name is left in the folder.
  for (const auto& entry : fs::directory_iterator(dir_))
    EXPECT_EQ(entry.path().string().find(".tmp."), std::string::npos) << entry.path();
}

TEST_F(SlotTest, QuickSavesRollTheTenNewestAcrossPages) {
  Engine& e = engine();
  // Quick-save page 3 of 4 slots: slots 9 to 18, running on into the next pages.
  for (int k = 1; k <= 11; ++k) {
    e.vars.v[0] = int16_t(k);
    ASSERT_TRUE(quick_save(e)) << k;
  }
  // Quick save k sets v[0] = k, and the newest lands in slot 9. After 11 saves, slot 9 holds 11
  // and slot 18 holds 2, and the first save has been pushed out.
  for (int n = 9; n <= 18; ++n) {
    std::string error;
    const auto slot = decode_slot_file(bytes_of(n), {4, 3}, error);
    ASSERT_TRUE(slot) << n << ": " << error;
    EXPECT_EQ(slot->vars.v[0], 11 - (n - 9)) << "slot " << n;
  }
  // At most ten quick saves are kept, so slot 19 is never written.
  EXPECT_FALSE(file_exists(slot_path(e, 19)));
  EXPECT_EQ(latest_save(e), 0) << "quick saves never become the latest";
  e.vars.v[0] = 0;
  // Quick load takes the newest, in slot 9.
  EXPECT_TRUE(quick_load(e));
  EXPECT_EQ(e.vars.v[0], 11);

  e.vars.s[kSvSaveRestriction] = 1;
  EXPECT_FALSE(quick_save(e));
  e.vars.s[kSvSaveRestriction] = 0;
  // 0 leaves no page for quick saves.
  e.params.param[182] = 0;
  EXPECT_FALSE(quick_save(e)) << "no quick-save page";
}

TEST_F(SlotTest, CopyMoveAndDeleteKeepTheListCurrent) {
  Engine& e = engine();
  ASSERT_EQ(save_to_slot(e, 1), SaveResult::kSaved);
  EXPECT_TRUE(copy_slot(e, 1, 2));
  EXPECT_EQ(bytes_of(2), bytes_of(1));
  EXPECT_TRUE(move_slot(e, 2, 5));
  EXPECT_FALSE(slot_summary(e, 2).exists);
  EXPECT_TRUE(slot_summary(e, 5).exists);
  EXPECT_EQ(slot_summary(e, 5).caption, slot_summary(e, 1).caption);
  EXPECT_TRUE(delete_slot(e, 1));
  EXPECT_FALSE(file_exists(slot_path(e, 1)));
  EXPECT_FALSE(slot_summary(e, 1).exists);
  EXPECT_FALSE(copy_slot(e, 1, 3)) << "nothing to copy";
  // s[24] is 0 while slot 5 still holds a save, and becomes 1 once none is left.
  note_whether_saves_exist(e);
  EXPECT_EQ(e.vars.s[24], 0);
  EXPECT_TRUE(delete_slot(e, 5));
  note_whether_saves_exist(e);
  EXPECT_EQ(e.vars.s[24], 1);
}

TEST_F(SlotTest, TheThumbnailComesFromTheScreenCapture) {
  Engine& e = engine();
  // The 8 x 6 capture shrinks to the 4 x 3 thumbnail with a step of 2 each way, so thumbnail pixel
  // (3, 2) shows capture pixel (6, 4).
  e.save.screen_capture = Image(8, 6, Pixel{10, 20, 30, 255});
  e.save.screen_capture.at(6, 4) = Pixel{1, 2, 3, 255};
  ASSERT_EQ(save_to_slot(e, 4), SaveResult::kSaved);
  const Image thumbnail = slot_thumbnail(e, 4);
  ASSERT_EQ(thumbnail.width, 4);
  EXPECT_EQ(thumbnail.at(0, 0), (Pixel{10, 20, 30, 255}));
  EXPECT_EQ(thumbnail.at(3, 2), (Pixel{1, 2, 3, 255}));
  // Slot 7 was never saved, so its thumbnail is empty.
  EXPECT_TRUE(slot_thumbnail(e, 7).empty());
}

}  // namespace
}  // namespace zefr::save_test
