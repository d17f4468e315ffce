// SYNC stores events on the voice's clock and the script scene's frame fires each once its
// time has come, in time order; starting a voice throws the table away.
#include <gtest/gtest.h>

#include "core/interpreter_fixture.h"
#include "core/voice_sync.h"

namespace zefr::testing {
namespace {

class VoiceSyncTest : public EngineFixture {};

TEST_F(VoiceSyncTest, EventsFireOnceTheirTimeAfterTheVoiceHasCome) {
  start({{"MAIN", "@SYNC 100,B,S00F,0\n@SYNC 50,B,SF00,0\n@SYNC 0\n@CLICK\n"}});
  engine().sound.voice_start_ms = kit_->now_ms();
  steps_until_stop();
  const VoiceSync& sync = engine().sound.sync;
  ASSERT_EQ(sync.count, 3u);
  EXPECT_EQ(sync.events[1].name, "SF00") << "in time order";
  struct Step {
    int wait_ms;
    size_t next;
    std::string background;
  };
  const Step steps[] = {{0, 1, ""}, {40, 1, ""}, {10, 2, "SF00"}, {49, 2, "SF00"}, {1, 3, "S00F"}};
  for (const Step& step : steps) {
    kit_->sleep_ms(step.wait_ms);
    fire_voice_events(engine());
    EXPECT_EQ(sync.next, step.next) << step.wait_ms;
    EXPECT_EQ(engine().layers.background.name, step.background) << step.wait_ms;
  }
}

}  // namespace
}  // namespace zefr::testing
