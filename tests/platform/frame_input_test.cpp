// Keys and buttons as the game sees them frame by frame: every press and release is seen, once
// and in order, however quickly they follow each other between two frames.
#include "platform/frame_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zefr {
namespace {

// One pump's events, each "kN" / "KN" (key N down / up), "bN@X" / "BN@X" (button bit N down
// / up with the pointer at X, 0) or "mX" (the pointer moves to X, 0); what the game sees after
// it: held keys and buttons as "kN" / "bN" words, and the pointer's x.
struct Pump {
  std::vector<std::string> events;
  std::string seen;
  int x;
};

struct Case {
  const char* what;
  std::vector<Pump> pumps;
};

void apply(InputState& input, const std::string& event) {
  const int code = std::stoi(event.substr(1));
  if (event[0] == 'm') {
    input.mouse_x = code;
    return;
  }
  if (event[0] == 'k' || event[0] == 'K') return set_key(input, code, event[0] == 'k');
  input.mouse_x = std::stoi(event.substr(event.find('@') + 1));
  set_button(input, code, event[0] == 'b');
}

std::string seen(const FrameInput& frame) {
  std::string words;
  for (int code = 0; code < 256; ++code)
    if (frame.keys()[size_t(code)] != 0) words += "k" + std::to_string(code) + " ";
  for (int bit : {kMouseLeft, kMouseRight, kMouseMiddle})
    if ((frame.buttons() & bit) != 0) words += "b" + std::to_string(bit) + " ";
  return words;
}

TEST(FrameInput, EveryPressIsSeenOnceInOrder) {
  const Case cases[] = {
      {"a held key", {{{"k28"}, "k28 ", 0}, {{}, "k28 ", 0}, {{"K28"}, "", 0}}},
      {"a tap inside one frame", {{{"k28", "K28"}, "k28 ", 0}, {{}, "", 0}, {{}, "", 0}}},
      {"a click inside one frame, seen where it was made",
       {{{"b1@30", "B1@30"}, "b1 ", 30}, {{}, "", 30}}},
      {"a click, then the pointer moves on",
       {{{"b1@30", "B1@40", "m70"}, "b1 ", 30}, {{}, "", 40}, {{}, "", 70}}},
      {"two taps of one key",
       {{{"k1", "K1", "k1", "K1"}, "k1 ", 0},
        {{}, "", 0},
        {{}, "k1 ", 0},
        {{}, "", 0},
        {{}, "", 0}}},
      {"a later key waits behind an earlier one",
       {{{"k2", "K2", "k3"}, "k2 ", 0}, {{"K3"}, "k3 ", 0}, {{}, "", 0}}},
      {"different keys change in the same frame",
       {{{"k2", "k3", "b1@5"}, "k2 k3 b1 ", 5}, {{"K2", "K3", "B1@5"}, "", 5}}},
      {"a release queued behind a press lands in its own frame",
       {{{"k4"}, "k4 ", 0}, {{"K4", "k4", "K4"}, "", 0}, {{}, "k4 ", 0}, {{}, "", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputState input;
    FrameInput frame;
    for (size_t n = 0; n < c.pumps.size(); ++n) {
      input.edges.clear();
      for (const std::string& event : c.pumps[n].events) apply(input, event);
      frame.advance(input);
      EXPECT_EQ(seen(frame), c.pumps[n].seen) << "frame " << n;
      EXPECT_EQ(frame.mouse_x(), c.pumps[n].x) << "frame " << n;
    }
    EXPECT_EQ(frame.queued(), 0u);
  }
}

// A change of state that came without edges (a backend that reports none) is seen as it is
// once nothing is queued.
TEST(FrameInput, FollowsTheStateOnceNothingIsQueued) {
  InputState input;
  FrameInput frame;
  input.keys[7] = 1;
  input.buttons = kMouseRight;
  input.mouse_x = 12;
  frame.advance(input);
  EXPECT_EQ(seen(frame), "k7 b2 ");
  EXPECT_EQ(frame.mouse_x(), 12);
}

TEST(InputEdges, OnlyChangesAreRecordedAndReleaseAllLetsGoOfEverything) {
  InputState input;
  set_key(input, 30, true);
  set_key(input, 30, true);   // a repeat is no edge
  set_key(input, 300, true);  // outside the table: ignored
  input.mouse_x = 9;
  set_button(input, kMouseLeft, true);
  release_all(input);
  ASSERT_EQ(input.edges.size(), 4u);
  EXPECT_TRUE(!input.edges[0].button && input.edges[0].code == 30 && input.edges[0].down);
  EXPECT_TRUE(input.edges[1].button && input.edges[1].x == 9 && input.edges[1].down);
  EXPECT_TRUE(!input.edges[2].button && input.edges[2].code == 30 && !input.edges[2].down);
  EXPECT_TRUE(input.edges[3].button && input.edges[3].code == kMouseLeft && !input.edges[3].down);
  EXPECT_EQ(input.keys[30], 0);
  EXPECT_EQ(input.buttons, 0);
}

}  // namespace
}  // namespace zefr
