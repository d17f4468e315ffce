// The voice-timed event table: kept in ascending time, an event going right after those with
// a smaller time (so before equal ones), a full table dropping what comes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/voice_sync.h"

namespace zefr {
namespace {

std::vector<std::string> names(const VoiceSync& sync) {
  std::vector<std::string> out;
  for (size_t i = 0; i < sync.count; ++i) out.push_back(sync.events[i].name);
  return out;
}

TEST(VoiceSync, EventsStayInTimeOrderAndALaterEqualTimeGoesFirst) {
  struct Case {
    std::vector<std::pair<uint16_t, std::string>> added;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {{{500, "a"}, {100, "b"}, {300, "c"}}, {"b", "c", "a"}},
      {{{300, "a"}, {300, "b"}, {0, "c"}}, {"c", "b", "a"}},
      {{{65535, "late"}, {1, "early"}}, {"early", "late"}},
  };
  for (const Case& c : cases) {
    VoiceSync sync;
    for (const auto& [time, name] : c.added)
      add_sync_event(sync, {time, SyncKind::kMark, 0, 0, name});
    EXPECT_EQ(names(sync), c.order);
  }
}

TEST(VoiceSync, AFullTableDropsTheNextEventAndClearingEmptiesIt) {
  VoiceSync sync;
  for (int i = 0; i < 17; ++i)
    add_sync_event(sync, {uint16_t(100 - i), SyncKind::kMark, 0, 0, std::to_string(i)});
  ASSERT_EQ(sync.count, VoiceSync::kCapacity);
  EXPECT_EQ(sync.events[0].name, "15") << "the seventeenth, the earliest, was dropped";
  sync.next = 3;
  clear_sync_events(sync);
  EXPECT_EQ(sync.count, 0u);
  EXPECT_EQ(sync.next, 0u);
  EXPECT_EQ(sync.events[0].name, "");
}

}  // namespace
}  // namespace zefr
