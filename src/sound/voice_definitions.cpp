// The sound entries of the "_system" definitions: voice filters (one speaking character each:
// the key its voice names contain, and whose volume it follows), how a filter key is matched,
// and which volume slot serves each sound class.
#include <charconv>
#include <string_view>

#include "script/fields.h"
#include "sound/sound.h"
#include "sound/volumes.h"

namespace zefr {
namespace {

constexpr int kCharacterVolumes = 10;  // G10..G41
constexpr int kFilters = 32;

using Reader = void (*)(Engine&, SoundState&, std::string_view line);

void filter_match(Engine&, SoundState& s, std::string_view line) {
  s.voice_table.prefix_matching = field_number(line, 1) != 0;
}

// FLTnn:name,x,y,volume. x = -1: the filter has no controls of its own and follows filter y.
void filter(Engine& e, SoundState& s, std::string_view line) {
  const std::string_view key = field(line, 0);
  int n = -1;
  const auto [end, ec] = std::from_chars(key.data() + 3, key.data() + key.size(), n);
  if (ec != std::errc() || end - key.data() != 5 || n < 0 || n >= kFilters) return;
  VoiceTable& t = s.voice_table;
  t.character_keys[size_t(n)] = upper(std::string(field(line, 1)));
  const int y = field_number(line, 3);
  t.shares_with[size_t(n)] = field_number(line, 2) == -1 && y >= 0 && y < kFilters ? y + 1 : 0;
  if (!field(line, 4).empty() && e.vars.g[size_t(kCharacterVolumes + n)] == 0)
    e.vars.g[size_t(kCharacterVolumes + n)] = field_number(line, 4);
}

template <int VolumeSlots::*Slot>
void volume_slot(Engine&, SoundState& s, std::string_view line) {
  const int slot = field_number(line, 1);
  if (slot >= 0 && slot < kVolumeSlots) s.slots.*Slot = slot;
}

void not_sound(Engine&, SoundState&, std::string_view) {}

struct Key {
  std::string_view name;
  bool prefix;  // compared as the start of the line's key, in table order
  Reader read;
};

// In the order the definitions are tested; VOL_SET comes before VOL_SE, which it would
// otherwise match.
constexpr Key kKeys[] = {
    {"FILTER_MATCH", false, filter_match},
    {"FLT", true, filter},
    {"VOL_SET", true, not_sound},
    {"VOL_MASTER", true, volume_slot<&VolumeSlots::master>},
    {"VOL_BGM", true, volume_slot<&VolumeSlots::music>},
    {"VOL_CV", true, volume_slot<&VolumeSlots::voice>},
    {"VOL_SE", true, volume_slot<&VolumeSlots::effect>},
    {"VOL_LPSE", true, volume_slot<&VolumeSlots::loop>},
    {"VOL_SYS", true, volume_slot<&VolumeSlots::interface>},
    {"VOL_BGCV", true, volume_slot<&VolumeSlots::background>},
};

}  // namespace

void read_voice_definitions(Engine& e, SoundState& s, std::span<const std::string> lines) {
  for (const std::string& text : lines) {
    const std::string line = upper(text);
    const std::string_view key = field(line, 0);
    if (key.empty()) continue;
    for (const Key& k : kKeys) {
      if (k.prefix ? !key.starts_with(k.name) : key != k.name) continue;
      k.read(e, s, line);
      break;
    }
  }
}

}  // namespace zefr
