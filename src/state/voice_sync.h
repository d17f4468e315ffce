// Events timed against the current voice (SYNC): at most 16, in ascending time, fired once
// each by the script scene's frame when the voice has played that long. Starting or stopping
// a voice empties the table.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zefr {

enum class SyncKind : uint8_t {
  kNone = 0,
  kSprite = 1,      // line-up place a shows the name, transition b (1 when 0)
  kBackground = 2,  // background name, transition a
  kSound = 3,       // the name as a pooled one-shot
  kEffect = 4,      // comic-symbol effect name on slot a
  kFace = 5,        // face name, transition 1
  kMark = 6,        // nothing visible
};

struct SyncEvent {
  uint16_t time_ms = 0;  // after the voice started
  SyncKind kind = SyncKind::kNone;
  int32_t a = 0, b = 0;
  std::string name;
};

struct VoiceSync {
  static constexpr size_t kCapacity = 16;
  std::array<SyncEvent, kCapacity> events;
  size_t count = 0;
  size_t next = 0;  // the first event not fired yet
};

// Inserts after every event with a smaller time; a full table drops the event.
void add_sync_event(VoiceSync& sync, SyncEvent event);
void clear_sync_events(VoiceSync& sync);

}  // namespace zefr
