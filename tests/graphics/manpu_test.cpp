// Manpu effects in an engine: definitions started on slots, their frames, holds, chains and
// releases, and how they are drawn behind and in front of the sprites.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/manpu.h"
#include "layers_fixture.h"
#include "script/compiler.h"
#include "support/golden.h"

namespace zefr::graphics_test {
namespace {

// The definitions, as the game would write them in its `_object` table.
constexpr const char* kDefinitions = R"(#RULE_ETC
:sweat
TYPE:TOP
GRA_C:DROP,2
X6,Y2,P1,Y5,P2,H
@END
:gone
GRA_C:DROP,2
:card
TYPE:ABS
GRA:CARD1,CARD2
X18,Y26,R16,RY100,P1,H
:spin
TYPE:ABS,BACK
GRA:CARD1,CARD2
X38,Y20,M1500,R32,P1,H
:wait
TYPE:DEVOTE
GRA:CARD1
P1,P1,H
:tap
TYPE:CLICK
GRA:CARD1
W50,H
:first
GRA:CARD1
CHAIN:SECOND
P1,E
:second
GRA:CARD2
P1,H
:stay
GRA:CARD1
CHAIN:SECOND
P1,H
:quake
GRA:CARD1
P1,Q1,P1,E
:fast
GRA:CARD1
P1,H
:$fast
GRA:CARD2
P2,H
:bad
GRA:CARD1
P1,Z9,P2
:swing
TABLE0R:1,2,3,4
GRA_S:SHEET,4,2
[0,P>0,]
:more
TYPE:CONT
X+5,H
)";

// Sheet cell k has red 30·k, green 200−20·k and blue 90, so cell 3 is (90, 140, 90).
Pixel cell_colour(int k) {
  return rgb(uint8_t(30 * k), uint8_t(200 - 20 * k), 90);
}

// A card with a corner mark, so that turns and flips show.
Image card(Pixel face, Pixel mark) {
  Image img(12, 16, face);
  for (int y = 1; y < 5; ++y)
    for (int x = 1; x < 5; ++x) img.at(x, y) = mark;
  return img;
}

class Manpu : public LayersTest {
 protected:
  std::vector<archive_test::Entry> extra_pictures() override {
    // Eight 4 × 4 cells, cell k at column k%4 and row k/4, make four across and two down, as
    // GRA_S:SHEET,4,2 cuts it.
    Image sheet(16, 8);
    for (int k = 0; k < 8; ++k)
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) sheet.at(k % 4 * 4 + x, k / 4 * 4 + y) = cell_colour(k);
    return {{"DROP1", encode_picture(disc(6, rgb(60, 140, 255)))},
            {"DROP2", encode_picture(disc(6, rgb(120, 200, 255)))},
            {"CARD1", encode_picture(card(rgb(220, 40, 40), rgb(255, 255, 255)))},
            {"CARD2", encode_picture(card(rgb(40, 60, 220), rgb(0, 0, 0)))},
            {"SHEET", encode_picture(sheet)}};
  }
  void SetUp() override {
    LayersTest::SetUp();
    // The definitions are compiled as the _object script, and its string table becomes the manpu
    // table. An ASSERT stops SetUp with the rejection text if compilation fails.
    Diagnostics diagnostics;
    ScenarioCompiler compiler({}, diagnostics);
    CompileOutcome table = compiler.compile("_object", kDefinitions);
    ASSERT_TRUE(table.script) << table.rejection;
    e().manpu.table = table.script->strings;
    e().manpu.table_read = true;
  }
  ManpuSlot& slot(int i) { return e().manpu.slots[size_t(i)]; }
  void updates(int n) {
    for (int k = 0; k < n; ++k) update_manpu(e());
  }
  std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (const Diagnostic& d : e().diagnostics.entries()) out.push_back(d.message);
    return out;
  }
};

TEST_F(Manpu, TheRunningNameDoesNotRestartAndAnEmptyNameReleases) {
  show_line_up(e(), std::vector<std::string>{"CHR"}, -1);
  start_manpu(e(), "sweat", 0);
  updates(3);
  // P1 holds two updates, so the third update shows frame 2.
  EXPECT_EQ(slot(0).frame, 2);
  // Names match regardless of case, so the running effect is not restarted.
  start_manpu(e(), "SWEAT", 0);
  EXPECT_EQ(slot(0).frame, 2) << "its own name does not restart an effect";
  start_manpu(e(), "", 0);
  EXPECT_EQ(slot(0).state, kManpuIdle);
  EXPECT_EQ(slot(0).frames[0].drawable, -1) << "frames are freed";
  start_manpu(e(), "SWEAT", 0);
  updates(1);
  EXPECT_EQ(slot(0).frame, 1) << "after a release the name starts afresh";
  EXPECT_EQ(slot(0).current, "SWEAT");
  EXPECT_EQ(slot(0).base, "SWEAT");
}

TEST_F(Manpu, TopAnchorsAtTheBodyAndTheSpriteNameSuffixStartsIt) {
  show_line_up(e(), std::vector<std::string>{"BALL", "CHR@SWEAT"}, -1);
  const SpriteSlot& place = e().layers.sprites[1];
  EXPECT_EQ(slot(1).current, "SWEAT");
  // A TOP effect anchors at the middle of the top edge of its place's body.
  EXPECT_EQ(slot(1).anchor_x, place.x + place.width / 2);
  EXPECT_EQ(slot(1).anchor_y, place.y);
  EXPECT_EQ(e().layers.sprites[1].layer_count, 1) << "the suffix is cut off the picture name";
  show_line_up(e(), std::vector<std::string>{"BALL", "CHR"}, -1);
  EXPECT_EQ(slot(1).state, kManpuIdle) << "a name without suffix releases the place's effect";
  show_line_up(e(), std::vector<std::string>{"BALL", "CHR@SWEAT"}, -1);
  clear_sprites(e(), -1);
  EXPECT_EQ(slot(1).state, kManpuIdle) << "CLRS releases every effect";
}

TEST_F(Manpu, ADefinitionWithoutInstructionsEndsAtItsFirstUpdate) {
  start_manpu(e(), "GONE", 2);
  EXPECT_EQ(slot(2).state, kManpuRunning);
  // GRA_C:DROP,2 loads two frames, DROP1 and DROP2. With no instructions, the first update ends
  // the effect and frees them.
  EXPECT_EQ(slot(2).frame_count, 2);
  EXPECT_GE(slot(2).frames[1].drawable, 0);
  updates(1);
  EXPECT_EQ(slot(2).state, kManpuIdle);
  EXPECT_EQ(slot(2).frames[1].drawable, -1);
  EXPECT_EQ(slot(2).current, "");
}

TEST_F(Manpu, ASheetIsCutRowByRowAndASwingingTableShowsItsFrames) {
  start_manpu(e(), "SWING", 0);
  // The 4 × 2 sheet becomes eight frames, each 4 wide, cut row by row.
  ASSERT_EQ(slot(0).frame_count, 8);
  for (int k = 0; k < 8; ++k) {
    const ManpuFrame& f = slot(0).frames[size_t(k)];
    EXPECT_EQ(f.width, 4);
    EXPECT_EQ(f.image.at(1, 1), cell_colour(k)) << "frame " << k + 1;
  }
  std::vector<int> shown;
  for (int k = 0; k < 8; ++k) {
    updates(1);
    shown.push_back(slot(0).frame);
    updates(2);  // each frame stays two updates, and the loop end takes a turn of its own
  }
  // TABLE0R swings back from the end, so P>0 shows 1..4 and then 3, 2, 1, 2. Each pass takes three
  // updates.
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 3, 2, 1, 2}));
}

TEST_F(Manpu, DevoteHoldsTheScriptUntilTheEffectHolds) {
  start_manpu(e(), "WAIT", 3);
  // DEVOTE sets object_mode and yield_request to 1. P1,P1 take four updates, and the H on the
  // fifth releases the mode.
  EXPECT_EQ(e().modes.object_mode, 1);
  EXPECT_EQ(e().modes.yield_request, 1);
  updates(4);
  EXPECT_EQ(e().modes.object_mode, 1);
  updates(1);
  EXPECT_EQ(e().modes.object_mode, 0);
  EXPECT_EQ(slot(3).state, kManpuHeld);
  EXPECT_EQ(slot(3).frame, 1) << "the held frame stays on screen";
}

TEST_F(Manpu, ClickRunsTheEffectUpToItsHoldAtOnce) {
  start_manpu(e(), "TAP", 1);
  // CLICK sets object_mode 2. The W50 would keep it for many updates, but run_manpu_until_free
  // reaches the H at once.
  EXPECT_EQ(e().modes.object_mode, 2);
  updates(3);
  EXPECT_EQ(e().modes.object_mode, 2);
  run_manpu_until_free(e());
  EXPECT_EQ(e().modes.object_mode, 0);
  EXPECT_EQ(slot(1).state, kManpuHeld);
}

TEST_F(Manpu, ASynchronousStartRunsUntilTheScriptIsFree) {
  // A true fourth argument runs WAIT to its hold inside the call.
  start_manpu(e(), "WAIT", 0, true);
  EXPECT_EQ(e().modes.object_mode, 0);
  EXPECT_EQ(slot(0).state, kManpuHeld);
}

TEST_F(Manpu, AChainStartsWhenItsPredecessorEndsButNotWhenItHolds) {
  start_manpu(e(), "FIRST", 4);
  // FIRST's E comes on its third update, and SECOND then starts in the same slot and becomes its
  // base.
  updates(3);
  EXPECT_EQ(slot(4).current, "SECOND");
  EXPECT_EQ(slot(4).state, kManpuRunning);
  EXPECT_EQ(slot(4).base, "SECOND");

  start_manpu(e(), "STAY", 2);
  updates(10);
  EXPECT_EQ(slot(2).current, "STAY");
  start_manpu(e(), "", 2);
  // STAY never ends on its own, so its chain starts only when it is cleared.
  EXPECT_EQ(slot(2).current, "SECOND") << "clearing a held effect starts its chain";
}

TEST_F(Manpu, AContinuationKeepsFramesAndTheBaseName) {
  start_manpu(e(), "CARD", 0);
  updates(1);
  start_manpu(e(), "MORE", 0);
  updates(2);  // the wait of the frame already shown runs out first
  // MORE runs on CARD's frames, so x 18 + 5 = 23. The first of the two updates finishes CARD's P1
  // wait.
  EXPECT_EQ(slot(0).x, 23);
  EXPECT_EQ(slot(0).frame, 1);
  EXPECT_EQ(slot(0).current, "MORE");
  EXPECT_EQ(slot(0).base, "CARD");
}

TEST_F(Manpu, TheBackgroundShakeRunsUntilASlotIsReleased) {
  start_manpu(e(), "QUAKE", 0);
  updates(3);
  // Q1 gives shake kind 4. The slot's release after E sets it back to 0.
  EXPECT_EQ(e().layers.shake.kind, 4);
  updates(200);
  EXPECT_EQ(slot(0).state, kManpuIdle);
  EXPECT_EQ(e().layers.shake.kind, 0);

  // A shake the script started is its own: releasing an effect leaves it running.
  start_shake(e(), 1, 4, 200);
  start_manpu(e(), "GONE", 1);
  updates(1);
  // A script shake of kind 2 survives the release of another slot's effect.
  EXPECT_EQ(e().layers.shake.kind, 2);
}

TEST_F(Manpu, TheFastVersionIsChosenWhileSkipping) {
  e().modes.skip_mode = 1;
  start_manpu(e(), "FAST", 0);
  updates(1);
  // While skipping, the $fast definition runs: P2 shows CARD2, which is 12 wide, but the current
  // name stays FAST.
  EXPECT_EQ(slot(0).frame, 2);
  EXPECT_EQ(slot(0).frames[0].width, 12);
  EXPECT_EQ(slot(0).current, "FAST");
}

TEST_F(Manpu, BadInstructionsAreReportedAndTheCodeStopsThere) {
  start_manpu(e(), "BAD", 0);
  // The one diagnostic carries the whole instruction line.
  EXPECT_EQ(messages(), (std::vector<std::string>{"漫符エラー:P1,Z9,P2"}));
  updates(3);
  // P1 holds two updates, and the third reaches the end that Z9 became.
  EXPECT_EQ(slot(0).state, kManpuIdle) << "the bad letter became the end";
  start_manpu(e(), "NOSUCH", 1);
  EXPECT_EQ(slot(1).state, kManpuIdle);
  EXPECT_EQ(slot(1).name_in_use, "NOSUCH");
  EXPECT_EQ(messages().size(), 1u) << "a missing definition is no error";
}

TEST_F(Manpu, ResetAllLeavesEverySlotIdleAndNamesEmpty) {
  start_manpu(e(), "WAIT", 0);
  start_manpu(e(), "CARD", 1);
  reset_all_manpu(e());
  for (int i = 0; i < kManpuSlots; ++i) {
    EXPECT_EQ(slot(i).state, kManpuIdle);
    EXPECT_EQ(slot(i).base, "");
  }
  EXPECT_EQ(e().modes.object_mode, 0);
}

// Golden frames: a sweat drop on a sprite, a card turned about its vertical axis, and one
// zoomed and rotated behind the sprites.
TEST_F(Manpu, GoldenFrames) {
  set_background(e(), "BG1", -1, false);
  show_line_up(e(), std::vector<std::string>{"BALL", "CHR@SWEAT"}, -1);
  updates(1);
  compose();
  EXPECT_EQ(test_support::compare_with_golden(frame(), "graphics", "manpu-sweat-1"), "");
  updates(2);
  compose();
  EXPECT_EQ(test_support::compare_with_golden(frame(), "graphics", "manpu-sweat-2"), "");

  show_line_up(e(), std::vector<std::string>{"CHR"}, -1);
  // The new line-up has one place, so slot 1's sweat is released by hand.
  start_manpu(e(), "", 1);
  start_manpu(e(), "CARD", 2);
  start_manpu(e(), "SPIN", 3);
  updates(1);
  compose();
  EXPECT_EQ(test_support::compare_with_golden(frame(), "graphics", "manpu-card-turned"), "");
}

}  // namespace
}  // namespace zefr::graphics_test
