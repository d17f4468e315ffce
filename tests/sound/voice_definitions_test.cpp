/*
 * Tests read_voice_definitions on an Engine over a headless backend. FLTnn lines fill the voice
 * table's character keys and shared-volume links and set default volumes in the engine's global
 * vars. FILTER_MATCH switches on prefix matching, and VOL_* lines choose the volume slot of each
 * sound class. SetUp gives each test a fresh Kit, Engine and SoundState.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"
#include "sound/sound.h"

namespace zefr {
namespace {

class VoiceDefinitions : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // The Kit must exist before the Engine that takes it by reference; members are destroyed in
    // reverse order, so engine goes before kit.
    kit = std::make_unique<Kit>(make_headless_backend({}, error));
    engine = std::make_unique<Engine>(*kit);
  }
  std::unique_ptr<Kit> kit;
  std::unique_ptr<Engine> engine;
  SoundState s;
};

TEST_F(VoiceDefinitions, FiltersGiveKeysSharedVolumesAndDefaults) {
  engine->vars.g[12] = 90;  // a volume the player already set stays
  const std::vector<std::string> lines = {
      ":SYSTEM",
      "FLT00:aki,10,20,200",
      "FLT02:mio,-1,0,150",  // no controls: follows filter 0
      "FLT31:extra,5,5",
      "FLT32:beyond,1,1,1",  // no such filter
      "FLT1:short,1,1,1",    // not two digits
      "FILTER_MATCH:1",
  };
  // Keys are stored in upper case. The expectations put filter n's volume at g[10 + n]: filter 0
  // sets g[10] to 200, filter 2 leaves the preset 90 in g[12] instead of writing 150, and filter
  // 31 leaves g[41] at 0. FLT32 is out of range and FLT1 has one digit, so slot 1 stays empty.
  read_voice_definitions(*engine, s, lines);
  const VoiceTable& t = s.voice_table;
  EXPECT_EQ(t.character_keys[0], "AKI");
  EXPECT_EQ(t.character_keys[2], "MIO");
  EXPECT_EQ(t.character_keys[31], "EXTRA");
  EXPECT_EQ(t.character_keys[1], "");
  EXPECT_EQ(t.shares_with[0], 0);
  EXPECT_EQ(t.shares_with[2], 1);
  EXPECT_EQ(engine->vars.g[10], 200);
  EXPECT_EQ(engine->vars.g[12], 90);
  EXPECT_EQ(engine->vars.g[41], 0);  // no default given
  EXPECT_TRUE(t.prefix_matching);
}

TEST_F(VoiceDefinitions, VolumeControlsChooseTheSlotOfEachClass) {
  const std::vector<std::string> lines = {
      "VOL_MASTER:9",    "VOL_BGM:8", "VOL_CV:7",   "VOL_SE:6",
      "VOL_LPSE:5",      "VOL_SYS:4", "VOL_BGCV:3",
      "VOL_SET:1,2,3,0",  // a slider's placement, not the effect's slot
      "VOL_SE:10",        // beyond the ten slots: ignored
  };
  // The second VOL_SE is refused, so effect keeps 6; VOL_SET changes none of the slots.
  read_voice_definitions(*engine, s, lines);
  const VolumeSlots& v = s.slots;
  EXPECT_EQ(v.master, 9);
  EXPECT_EQ(v.music, 8);
  EXPECT_EQ(v.voice, 7);
  EXPECT_EQ(v.effect, 6);
  EXPECT_EQ(v.loop, 5);
  EXPECT_EQ(v.interface, 4);
  EXPECT_EQ(v.background, 3);
}

}  // namespace
}  // namespace zefr
