// Start-up step of the sound output.
#include "core/startup_parts.h"

#include "core/entry_points.h"
#include "sound/sound.h"

namespace zefr {

// Starts the sound output, then points the engine's pooled-sound and effect-fade hooks at it;
// returns whether sound is available, so false lets start-up continue silently.
bool start_sound_output(Engine& engine) {
  init_sound(engine, engine.sound);
  engine.hooks.play_pooled_sound = [&engine](const std::string& name) {
    play_pooled(engine, engine.sound, name);
  };
  engine.hooks.fade_out_effect = [&engine] { fade_out_effect(engine, engine.sound); };
  return engine.sound.available;
}

}  // namespace zefr
