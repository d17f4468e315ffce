// Each frame's reveal step: glyphs counted down at the current speed and drawn fading in with
// their reveal effect, control items waiting their turn and running their actions.
#include <algorithm>

#include "graphics/graphics.h"
#include "graphics/layer_values.h"
#include "graphics/manpu.h"
#include "sound/sound.h"
#include "text/message_display.h"
#include "text/message_page.h"

namespace zefr {
namespace {

// System-value indices; each frame counts as kMsPerFrame milliseconds, and a played voice holds
// WaitSound for kVoiceHoldMs.
constexpr int kSvDefaultEffect = 23;
constexpr int kSvLinePitch = 193;
constexpr int kVoiceHoldMs = 1000;
constexpr int kMsPerFrame = 16;

int32_t value_of(const Engine& e, int n) {
  return e.vars.s[size_t(n)];
}

// Kana items draw the shared drawable for their kind instead of their own.
int item_drawable(const MessageState& m, const PageItem& item) {
  if (item.kind >= kItemKana && item.kind < kItemKana + kKanaCount)
    return m.kana_drawables[size_t(item.kind - kItemKana)];
  return item.drawable;
}

// Transition numbers as the commands carry them: one byte.
int transition_byte(int n) {
  return std::clamp(n, 0, 255);
}

// The line-up with `name` in place `slot`, shown again with `trans`.
void sprite_action(Engine& e, const TextAction& action) {
  // The slot is clamped to 0-4 and the name list is extended to reach it. A zero transition means
  // 4, which is recorded in last_sprite_transition.
  const int slot = std::clamp(action.first, 0, 4);
  std::vector<std::string> names;
  for (int i = 0; i < std::max(e.layers.sprite_count, slot + 1); ++i)
    names.push_back(e.layers.sprites[size_t(i)].name);
  names[size_t(slot)] = action.name;
  const int trans = action.second != 0 ? transition_byte(action.second) : 4;
  e.message.last_sprite_transition = trans;
  show_line_up(e, names, trans);
}

void run_action(Engine& e, PageItem& item) {
  // Action numbers are one-based indices into the page's actions.
  const TextAction& action = e.message.actions[size_t(item.action - 1)];
  switch (action.kind) {
    case kActionSprite:
      return sprite_action(e, action);
    case kActionVoice:
      // The hold is set only for a voice that played, and not while skipping.
      if (play_voice(e, e.sound, action.name) == VoiceResult::Played && e.modes.skip_mode == 0)
        e.message.voice_timer = kVoiceHoldMs;
      return;
    case kActionEffect:
      return play_effect(e, e.sound, action.name);
    case kActionFace:
      return set_face(e, action.name, transition_byte(action.first));
    case kActionBackground:
      return set_background(e, action.name, transition_byte(action.first), false);
    case kActionName:
      return show_name(e, action.name, -1);
    case kActionManpu:
      start_manpu(e, action.name, action.first);
      // The item becomes an object wait, so run_control_item keeps it waiting until object_mode
      // clears.
      item.action = kControlWaitObject;
      return;
    default:  // FLASH and SHAKE are consumed without output
      return;
  }
}

// Whether a wait item still holds.
bool still_waiting(Engine& e, const PageItem& item) {
  MessageState& m = e.message;
  switch (item.action) {
    case kControlWaitSound:
      // Example: 1000 ms falls by 16 per call and ends on the 63rd call (8 - 16 < 0). The sound
      // checks apply only once the timer is already 0 on entry.
      if (m.voice_timer > 0) {
        m.voice_timer -= kMsPerFrame;
        return m.voice_timer > 0;
      }
      return voice_playing(e, e.sound) || effect_playing(e, e.sound);
    case kControlWaitVoice:
      return voice_playing(e, e.sound);
    case kControlWaitEffect:
      return effect_playing(e, e.sound);
    case kControlWaitObject:
      return e.modes.object_mode != 0;
    case kControlClickWait:
      // Handshake with message_click_notice: the first call sets 1, a click turns 1 into 2, and
      // the next call clears it and releases.
      if (m.in_text_click == 2) {
        m.in_text_click = 0;
        return false;
      }
      m.in_text_click = 1;
      return true;
    default:
      return false;
  }
}

// The screen position of the window's top-left.
struct WindowAt {
  int x, y;
};

WindowAt window_at(const Engine& e) {
  return {gfx::origin_x(e) + value_of(e, 184), gfx::origin_y(e) + value_of(e, 185)};
}

void draw_glyph(Engine& e, const PageItem& item, int alpha, WindowAt window) {
  const int drawable = item_drawable(e.message, item);
  if (drawable < 0 || alpha <= 0) return;
  Kit& kit = e.kit;
  int x = window.x + value_of(e, 186) + item.x;
  int y = window.y + value_of(e, 187) + item.y;
  // On a squeezed page, lines with line > 0 are packed closer, at 8 pixels less than the line
  // pitch.
  if (e.message.squeezed && item.line > 0)
    y = window.y + value_of(e, 187) + (item.line - 1) * (value_of(e, kSvLinePitch) - 8) + 4;
  kit.set_brightness(int(item.colour >> 16 & 0xFF), int(item.colour >> 8 & 0xFF),
                     int(item.colour & 0xFF));
  kit.set_blend(BlendMode::Alpha, alpha);
  // p runs from 255 (hidden) down to 0 (shown). At 0 the glyph is drawn plainly, whatever the
  // effect.
  const int w = item.width, h = item.height, p = std::clamp(item.value, 0, 255);
  const int effect = item.effect != 0 ? item.effect : value_of(e, kSvDefaultEffect);
  // Effects 3 to 6 stretch the cell about its centre by a factor over 255.
  const auto stretched = [&](int factor) {
    const int hw = w * factor / 255 / 2, hh = h * factor / 255 / 2;
    const int cx = x + w / 2, cy = y + h / 2;
    if (hw > 0 && hh > 0) kit.draw_stretched(drawable, cx - hw, cy - hh, cx + hw, cy + hh, true);
  };
  switch (p == 0 ? 0 : effect) {
    case 1: {
      // Example: h 32 and p 128 give k 16, so the bottom 16 rows are drawn at y + 16. Effect 2
      // cuts columns from the left in the same way.
      const int k = p * h / 255;
      if (h - k > 0) kit.draw_cut(drawable, x, y + k, 0, 0, w, h - k, true);
      break;
    }
    case 2: {
      const int k = p * w / 255;
      if (w - k > 0) kit.draw_cut(drawable, x, y, k, 0, w - k, h, true);
      break;
    }
    case 3:
      // Effect 3 grows from nothing; effects 4 to 6 shrink from a larger size. At p 255, effect 5
      // uses factor 765, which is three times the cell.
      stretched(255 - p);
      break;
    case 4:
      stretched(255 + p);
      break;
    case 5:
      stretched(2 * p + 255);
      break;
    case 6:
      stretched(3 * p + 255);
      break;
    default:
      kit.draw(drawable, x, y, true);
      break;
  }
}

}  // namespace

bool run_control_item(Engine& engine, size_t index) {
  MessageState& m = engine.message;
  PageItem& item = m.items[index];
  // Every action except manpu finishes at once; manpu becomes an object wait and falls through to
  // still_waiting.
  if (item.action >= 1 && item.action <= int(m.actions.size())) {
    run_action(engine, item);
    if (item.action != kControlWaitObject) return true;
  }
  switch (item.action) {
    case kControlStopEffect:
      stop_effect(engine, engine.sound);
      return true;
    case kControlPageBreak:
      // Drawing and the reveal now begin after the break, and the plate state is cleared.
      m.first_item = int(index) + 1;
      m.name_plate.state = 0;
      return true;
    default:
      return !still_waiting(engine, item);
  }
}

void draw_message_text(Engine& engine, int window_alpha) {
  MessageState& m = engine.message;
  // A speed of 0 is treated as 100.
  if (m.speed == 0) m.speed = 100;
  bool revealing = false, waiting = false;
  for (size_t i = size_t(std::max(m.first_item, 0)); i < m.items.size(); ++i) {
    PageItem& item = m.items[i];
    if (item.kind == kItemControl) {
      if (item.value <= 0) continue;
      waiting = true;
      // A control runs only once the item before it is fully shown. It also stops the loop, so
      // nothing after it is revealed while it counts down.
      if (i > size_t(m.first_item) && m.items[i - 1].value != 0) break;
      item.value -= kMsPerFrame;
      if (item.value >= 0) break;
      item.value = 0;
      // A control still waiting gets value 1, so on the next frame 1 - 16 < 0 and it runs again.
      if (!run_control_item(engine, i)) item.value = 1;
      waiting = item.value != 0 || i + 1 < m.items.size();
      break;
    }
    if (item.value > 0) {
      revealing = true;
      // While a glyph's value is in 201-255 the reveal speed adopts that glyph's speed, so the
      // speed changes as each glyph starts to show.
      item.value = std::max(0, item.value - m.speed);
      if (item.value > 200 && item.value < 256) m.speed = item.speed;
    }
    // Alpha is window_alpha scaled by how far the glyph is revealed; values of 256 and above are
    // not drawn.
    if (item.value < 256)
      draw_glyph(engine, item, window_alpha * (255 - item.value) / 255, window_at(engine));
  }
  engine.kit.set_brightness(255, 255, 255);
  engine.kit.set_blend(BlendMode::None, 255);
  if (!revealing && !waiting) engine.modes.text_typing = 0;
}

void draw_page_text_at(Engine& engine, int x, int y) {
  const MessageState& m = engine.message;
  // Draws the current state of the glyphs only; nothing counts down and no control runs.
  for (size_t i = size_t(std::max(m.first_item, 0)); i < m.items.size(); ++i) {
    const PageItem& item = m.items[i];
    if (item.kind != kItemControl && item.value < 256)
      draw_glyph(engine, item, 255 * (255 - item.value) / 255, {x, y});
  }
  engine.kit.set_brightness(255, 255, 255);
  engine.kit.set_blend(BlendMode::None, 255);
}

void finish_typing(Engine& engine) {
  MessageState& m = engine.message;
  // Glyphs are set fully shown and controls run in order. The first control that still waits keeps
  // value 1 and stops the loop, leaving text_typing set.
  for (size_t i = size_t(std::max(m.first_item, 0)); i < m.items.size(); ++i) {
    PageItem& item = m.items[i];
    if (item.kind != kItemControl) {
      item.value = 0;
      continue;
    }
    if (item.value <= 0) continue;
    item.value = 0;
    if (!run_control_item(engine, i)) {
      item.value = 1;
      return;
    }
  }
  engine.modes.text_typing = 0;
}

void message_click_notice(Engine& engine) {
  MessageState& m = engine.message;
  // A click either releases a click wait, or cuts a pending delay to 1; other pending controls
  // ignore it.
  if (m.in_text_click == 1) {
    m.in_text_click = 2;
    return;
  }
  for (size_t i = size_t(std::max(m.first_item, 0)); i < m.items.size(); ++i) {
    PageItem& item = m.items[i];
    if (item.kind == kItemControl && item.value > 0) {
      if (item.action == kControlDelay) item.value = 1;
      return;
    }
  }
}

TextEnd message_text_end(const Engine& engine) {
  const MessageState& m = engine.message;
  // Scans backward for the last fully shown glyph and returns the point just right of it; with no
  // such glyph it returns a default TextEnd.
  for (size_t i = m.items.size(); i-- > size_t(std::max(m.first_item, 0));) {
    const PageItem& item = m.items[i];
    if (item.kind == kItemControl || item.value != 0) continue;
    // Codes above 0x813F count twice, as full-width characters do in the layout.
    const int advance = value_of(engine, 192) * (item.code > 0x813F ? 2 : 1) / 2;
    return {
        gfx::origin_x(engine) + value_of(engine, 184) + value_of(engine, 186) + item.x + advance,
        gfx::origin_y(engine) + value_of(engine, 185) + value_of(engine, 187) + item.y};
  }
  return {};
}

}  // namespace zefr
