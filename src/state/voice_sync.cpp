/*
 * Keeps the voice's sync table ordered by time; clearing resets every event, the count and next.
 */
#include "state/voice_sync.h"

#include <utility>

namespace zefr {

void add_sync_event(VoiceSync& sync, SyncEvent event) {
  if (sync.count >= VoiceSync::kCapacity) return;
  size_t at = 0;
  while (at < sync.count && sync.events[at].time_ms < event.time_ms) ++at;
  for (size_t i = sync.count; i > at; --i) sync.events[i] = std::move(sync.events[i - 1]);
  sync.events[at] = std::move(event);
  ++sync.count;
}

void clear_sync_events(VoiceSync& sync) {
  sync = {};
}

}  // namespace zefr
