// SYNC and the firing of voice-timed events.
#include "core/voice_sync.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/entry_points.h"
#include "core/interpreter.h"
#include "core/opcodes_handlers.h"
#include "graphics/graphics.h"
#include "sound/sound.h"

namespace zefr {
namespace {

constexpr size_t kLineUpPlaces = 5;

// Place `place` of the line-up takes `name`; the places before it keep theirs.
void show_in_line_up(Engine& e, int32_t place, const std::string& name, int trans) {
  if (place < 0 || size_t(place) >= kLineUpPlaces) return;
  const size_t count = std::max(size_t(std::max(e.layers.sprite_count, 0)), size_t(place) + 1);
  std::vector<std::string> names;
  for (size_t i = 0; i < count; ++i) names.push_back(e.layers.sprites[i].name);
  names[size_t(place)] = name;
  show_line_up(e, names, trans);
}

void fire(Engine& e, const SyncEvent& event) {
  switch (event.kind) {
    case SyncKind::kSprite:
      return show_in_line_up(e, event.a, event.name, event.b == 0 ? 1 : event.b);
    case SyncKind::kBackground:
      return set_background(e, event.name, event.a, false);
    case SyncKind::kSound:
      return play_pooled(e, e.sound, event.name);
    case SyncKind::kEffect:
      return report_unbuilt(e, "comic-symbol effects");
    case SyncKind::kFace:
      return set_face(e, event.name, 1);
    default:
      return;
  }
}

}  // namespace

void fire_voice_events(Engine& e) {
  VoiceSync& sync = e.sound.sync;
  const uint32_t played = e.kit.now_ms() - e.sound.voice_start_ms;
  while (sync.next < sync.count && played >= sync.events[sync.next].time_ms) {
    // Firing may start or stop a voice, which empties the table: take the event first.
    const SyncEvent event = sync.events[sync.next++];
    fire(e, event);
  }
}

namespace op {

// SYNC time, kind, then the operands of that kind.
int sync(Step& s) {
  SyncEvent event;
  event.time_ms = s.u16();
  event.kind = SyncKind(s.u8());
  switch (event.kind) {
    case SyncKind::kSprite:
      event.name = s.text();
      event.a = s.u16();
      event.b = s.u16();
      break;
    case SyncKind::kBackground:
    case SyncKind::kEffect:
      event.name = s.text();
      event.a = s.u16();
      break;
    case SyncKind::kSound:
    case SyncKind::kFace:
      event.name = s.text();
      break;
    default:
      break;
  }
  if (!s.fault.empty()) return kStepStop;
  add_sync_event(s.engine.sound.sync, std::move(event));
  return common_ending(s);
}

}  // namespace op
}  // namespace zefr
