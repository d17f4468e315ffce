// Auto mode played headless: a page advances by itself once it is shown and its countdown has
// run, but not while the voice its text started still speaks.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game_fixture.h"
#include "platform/audio/wav_header.h"
#include "sine_wav.h"

namespace zefr::e2e {
namespace {

constexpr int kRate = 44100;

// Auto mode at level 1 asked for by the script; one page of five characters, then V1 = 1 once
// the page has advanced. The page types out in about 17 frames and its countdown is 12 frames;
// the voice lasts 3 s, about 188 frames.
std::string run_to(const std::string& page, int frames) {
  TestGame game("message_auto");
  GameSources sources;
  sources.config = std::string(kDefaultConfig) +
                   "param_16 = 24\nparam_19 = 30\nparam_20 = 4\n"
                   "param_209 = 255\nparam_210 = 255\nparam_211 = 255\n"
                   "param_212 = 255\nparam_213 = 255\n";
  sources.scripts["_start"] = "!S20=1\n" + page + "\n!V1=1\n@SLEEP 10000\n";
  sources.kit_files = {{"zr_cv.zfr", "LINE.OGG", sine_wav(1000, kRate * 3, kRate)}};
  if (const std::string failed = game.build(sources); !failed.empty()) return failed;
  RunOptions options;
  options.frames = frames;
  options.dump_state = true;
  const RunResult result = game.run(options);
  if (result.status != 0) return result.err;
  const auto state = read_state_dump(game.dump_path());
  const auto v1 = state.find("V1");
  return v1 == state.end() ? "0" : v1->second;  // the dump leaves out variables at 0
}

TEST(MessageAuto, APageAdvancesByItselfButNotWhileItsVoiceSpeaks) {
  const struct {
    const char* what;
    std::string page;
    int frames;
    std::string v1;
  } cases[] = {
      {"no voice: shown, counted down, advanced", "あいうえお", 60, "1"},
      {"the voice still speaks", "[CV LINE]あいうえお", 150, "0"},
      {"the voice has ended", "[CV LINE]あいうえお", 240, "1"},
  };
  for (const auto& c : cases) EXPECT_EQ(run_to(c.page, c.frames), c.v1) << c.what;
}

}  // namespace
}  // namespace zefr::e2e
