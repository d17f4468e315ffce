// The sound commands bound to their operations. Each row names the operand layout its record
// has and the action that plays, stops or waits; the layout's reader decodes the record once.
#include <string>

#include "core/interpreter.h"
#include "core/opcode_bindings.h"
#include "core/targets_message.h"
#include "sound/sound.h"
#include "state/system_values.h"

namespace zefr {
namespace {

enum class Ending { kGoOn, kStop };

constexpr int kBackgroundSound = 57;  // G57: sound goes on while the window is inactive

// The operands a sound command can carry, in record order: a name, a 16-bit number, a byte.
struct SoundArgs {
  std::string name;
  uint16_t word = 0;
  uint8_t byte = 0;
};

enum Layout : unsigned {
  kName = 1,
  kWord = 2,
  kByte = 4,
};

using Action = Ending (*)(Engine&, const SoundArgs&);

template <unsigned kLayout, Action Act>
int sound_command(Step& s) {
  SoundArgs args;
  if (kLayout & kName) args.name = s.text();
  if (kLayout & kWord) args.word = s.u16();
  if (kLayout & kByte) args.byte = s.u8();
  if (!s.fault.empty()) return kStepStop;
  if (Act(s.engine, args) == Ending::kStop) {
    s.slot.position = s.wp;
    return kStepStop;
  }
  return common_ending(s);
}

bool skipping(const Engine& e) {
  return e.modes.skip_mode != 0;
}

// --- actions -----------------------------------------------------------------------------

// CV: outside skip mode the voice starts and its start time is noted for synchronised
// events; the name becomes the current voice and one of the page's voices either way.
Ending voice(Engine& e, const SoundArgs& a) {
  if (!skipping(e)) {
    e.sound.voice_start_ms = e.kit.now_ms();
    play_voice(e, e.sound, a.name);
  }
  e.run.voice = a.name;
  target::note_page_voice(e, a.name);
  return Ending::kGoOn;
}

// SE plays only while the window is active or background sound is allowed.
Ending effect(Engine& e, const SoundArgs& a) {
  if (e.vars.g[kBackgroundSound] != 0 || e.kit.has_focus()) play_effect(e, e.sound, a.name);
  return Ending::kGoOn;
}

Ending loop(Engine& e, const SoundArgs& a) {
  play_loop(e, e.sound, a.name, a.byte);
  return Ending::kGoOn;
}

Ending loop_off(Engine& e, const SoundArgs& a) {
  stop_loop(e, e.sound, a.byte);
  return Ending::kGoOn;
}

Ending music(Engine& e, const SoundArgs& a) {
  play_music(e, e.sound, int16_t(a.word));
  return Ending::kGoOn;
}

Ending pooled(Engine& e, const SoundArgs& a) {
  play_pooled(e, e.sound, a.name);
  return Ending::kGoOn;
}

Ending loop_fade_out(Engine& e, const SoundArgs& a) {
  fade_out_loop(e, e.sound, a.byte, a.word);
  return Ending::kGoOn;
}

Ending loop_fade_in(Engine& e, const SoundArgs& a) {
  fade_in_loop(e, e.sound, a.name, a.byte, a.word);
  return Ending::kGoOn;
}

Ending loop_cross_fade(Engine& e, const SoundArgs& a) {
  cross_fade_loop(e, e.sound, a.name, a.word);
  return Ending::kGoOn;
}

Ending background_voice(Engine& e, const SoundArgs& a) {
  play_background_voice(e, e.sound, a.name);
  return Ending::kGoOn;
}

// UNTIL: 0 the voice or the effect (or a running background zoom), 1 the voice, 2 the
// effect, 3 the background zoom. Nothing to wait for leaves the wait kind as it is.
Ending until(Engine& e, const SoundArgs& a) {
  if (skipping(e)) return Ending::kGoOn;
  const bool zooming = e.vars.s[kSvBackgroundZoom] != 0;
  const bool speaking = voice_playing(e, e.sound);
  const bool sounding = effect_playing(e, e.sound);
  int32_t& wait = e.modes.wait_kind;
  switch (a.byte) {
    case 0:
      if (zooming)
        wait = kWaitBackgroundMotion;
      else if (speaking || sounding)
        wait = kWaitVoiceAndEffect;
      break;
    case 1:
      if (speaking) wait = kWaitVoice;
      break;
    case 2:
      if (sounding) wait = kWaitSoundEffect;
      break;
    case 3:
      if (zooming) wait = kWaitBackgroundMotion;
      break;
    default:
      break;
  }
  return Ending::kStop;
}

// clang-format off
constexpr OpcodeBinding kSoundBindings[] = {
    {20,  sound_command<kName, voice>},
    {21,  sound_command<kName, effect>},
    {22,  sound_command<kName | kByte, loop>},
    {23,  sound_command<kByte, loop_off>},
    {25,  sound_command<kWord, music>},
    {39,  sound_command<kByte, until>},
    {90,  sound_command<kName, pooled>},
    {97,  sound_command<kWord | kByte, loop_fade_out>},
    {100, sound_command<kName | kWord | kByte, loop_fade_in>},
    {101, sound_command<kName | kWord, loop_cross_fade>},
    {106, sound_command<kName, background_voice>},
};
// clang-format on

}  // namespace

std::span<const OpcodeBinding> sound_opcode_bindings() {
  return kSoundBindings;
}

}  // namespace zefr
