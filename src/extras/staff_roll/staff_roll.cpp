/*
 * Runs the staff roll, stepped in fixed 16.6 ms steps: a ring of text-line drawables climbs the
 * screen over two backgrounds that cross-fade. start_staff_roll sizes the ring and asks for a
 * line. The script answers through add_roll_line and change_roll_background, and staff_roll_frame
 * raises line_requested again whenever `interval` ms have gathered. finish_staff_roll starts a
 * 256-frame fade, and leave() then frees everything and hands the frame back to the script scene;
 * abort_staff_roll drops the roll at once. Each picture is kept beside its drawable, so both can
 * be rebuilt after the kit loses its drawables.
 */
#include "extras/staff_roll/staff_roll.h"

#include <algorithm>

#include "graphics/graphics.h"
#include "script/vars.h"
#include "sound/sound.h"
#include "state/system_values.h"
#include "text/sized_text.h"

namespace zefr {
namespace {

// The accumulator is compared with interval * 10. With an interval of 1000 ms, 60 steps give 9960
// and 61 steps give 10126, so a line is asked for on the 61st step.
constexpr int kStepTenthsMs = 166;  // a 16.6 ms step, in tenths of a millisecond
constexpr int kFastSteps = 30;
constexpr int kFadeInPerStep = 2;
// Below y = 128 alpha becomes y * 2, so y = 127 gives 254 and y = 0 gives 0.
constexpr int kFadeOutFrom = 128;  // lines fade out over their last pixels below the top
// The ring holds screen_height / line_height + 10 slots: with a 600 screen and 30-pixel lines that
// is 30.
constexpr int kRingSpare = 10;
constexpr int kMusicFadeSpeed = 4;
constexpr int kGameClearedFlag = 999;
constexpr int kSvRollMode = 17;
constexpr Pixel kLineColour{255, 255, 255, 255};

// -1 marks "no drawable", so a second free of the same slot does nothing.
void free_drawable(Engine& e, int32_t& drawable) {
  if (drawable >= 0) e.kit.free_drawable(drawable);
  drawable = -1;
}

void remake_drawable(Engine& e, int32_t& drawable, const Image& image) {
  free_drawable(e, drawable);
  if (!image.empty()) drawable = e.kit.make_drawable(image);
}

void free_line(Engine& e, RollLine& line) {
  free_drawable(e, line.drawable);
  line = {};
}

void free_lines(Engine& e) {
  for (RollLine& line : e.staff_roll.ring) free_line(e, line);
}

void free_background(Engine& e, RollBackground& b) {
  free_drawable(e, b.drawable);
  b = {};
}

// One step of the roll: the clock, the lines, the backgrounds.
void step(Engine& e) {
  StaffRoll& r = e.staff_roll;
  r.accumulator += kStepTenthsMs;
  for (RollLine& line : r.ring) {
    if (line.drawable < 0) continue;
    if (!r.paused) --line.y;
    if (line.alpha < 255) line.alpha = std::min(255, line.alpha + kFadeInPerStep);
    // This runs after the fade-in, so near the top the fade-out value wins.
    if (line.y < kFadeOutFrom) line.alpha = std::max(0, line.y * 2);
    // At the top the line is freed and its slot reset to a drawable of -1, which the loop skips
    // from then on.
    if (line.y <= 0) free_line(e, line);
  }
  RollBackground& now = r.backgrounds[size_t(r.current)];
  RollBackground& before = r.backgrounds[size_t(1 - r.current)];
  // The new background rises one alpha a step while the old one falls, so a change takes 255
  // steps.
  if (now.alpha < 255) {
    ++now.alpha;
    if (before.alpha != 0) --before.alpha;
  }
  // No line is asked for while ending. Resetting to 0 drops the time left over beyond the
  // interval.
  if (!r.ending && r.accumulator > r.interval * 10) {
    r.line_requested = true;
    r.accumulator = 0;
  }
}

// The closing fade is over: the script scene takes the frame again.
void leave(Engine& e) {
  StaffRoll& r = e.staff_roll;
  free_lines(e);
  for (RollBackground& b : r.backgrounds) free_background(e, b);
  r.ring.clear();
  r.glyphs.clear();
  r.ending = false;
  r.line_requested = false;
  empty_picture_store(e);
  rebuild_graphics(e, true);
  e.modes.scene = kSceneScript;
  e.modes.wait_kind = kWaitNone;
  e.vars.s[kSvRollMode] = 0;
}

}  // namespace

void start_staff_roll(Engine& e, int centre_x, int interval, int line_height) {
  stop_voice(e, e.sound);
  StaffRoll& r = e.staff_roll;
  free_lines(e);
  for (RollBackground& b : r.backgrounds) free_background(e, b);
  r.centre_x = centre_x;
  r.interval = interval;
  r.line_height = line_height > 0 ? line_height : 1;
  // The line height was forced to at least 1 just above, so this division cannot be by zero.
  r.ring.assign(size_t(std::max(e.params.screen_height, 0) / r.line_height + kRingSpare), {});
  r.newest = 0;
  r.current = 0;
  r.fast = r.paused = r.ending = false;
  r.accumulator = 0;
  // The first line is asked for at once, not after a full interval.
  r.line_requested = true;
  e.modes.scene = kSceneStaffRoll;
  e.vars.s[kSvRollMode] = 1;
  e.vars.s[kSvWindowVisible] = 0;
}

void finish_staff_roll(Engine& e) {
  StaffRoll& r = e.staff_roll;
  if (e.modes.scene != kSceneStaffRoll || r.ending) return;
  // Only the current background fades out with the lines.
  free_background(e, r.backgrounds[size_t(1 - r.current)]);
  r.ending = true;
  r.ending_frame = 0;
  r.line_requested = false;
  fade_out_music(e, e.sound, kMusicFadeSpeed);
}

void abort_staff_roll(Engine& e) {
  StaffRoll& r = e.staff_roll;
  free_lines(e);
  for (RollBackground& b : r.backgrounds) free_background(e, b);
  r.ring.clear();
  r.ending = false;
  r.line_requested = false;
  e.vars.s[kSvRollMode] = 0;
  e.modes.scene = kSceneScript;
  fade_out_music(e, e.sound, kMusicFadeSpeed);
}

void add_roll_line(Engine& e, const std::string& text) {
  StaffRoll& r = e.staff_roll;
  r.line_requested = false;
  if (r.ending || r.ring.empty()) return;
  // newest moves before the write, so the first line goes to slot 1. Whatever line the slot still
  // held is freed, even one still on screen.
  r.newest = (r.newest + 1) % int(r.ring.size());
  RollLine& line = r.ring[size_t(r.newest)];
  free_line(e, line);
  // An empty text leaves its slot empty, giving a blank gap of one interval.
  if (text.empty()) return;
  const int size = e.message.font.size;
  // Half a font size per byte plus 20: 10 bytes at size 24 give 140.
  const int width = int(text.size()) * size / 2 + 20;
  line.picture = Image(std::max(width, 1), r.line_height + 4);
  const int glyph_size = std::max(size - 2, 1);
  draw_sized_text(e.message.font, r.glyphs, line.picture, text, 0, 0, kLineColour, width,
                  glyph_size, size);
  line.drawable = e.kit.make_drawable(line.picture);
  line.x = r.centre_x - width / 2;
  line.y = kRollStartY;
  // Alpha starts at 1 and rises 2 a step, reaching 255 after 127 steps.
  line.alpha = 1;
}

void change_roll_background(Engine& e, std::string_view name) {
  StaffRoll& r = e.staff_roll;
  // The new picture goes into the other slot and fades in from 0 over the one shown.
  r.current = 1 - r.current;
  RollBackground& b = r.backgrounds[size_t(r.current)];
  free_background(e, b);
  b.picture = load_layer_picture(e, name);
  remake_drawable(e, b.drawable, b.picture);
  b.alpha = 0;
}

void pause_staff_roll(Engine& e) {
  e.staff_roll.paused = true;
}

void staff_roll_click(Engine& e) {
  if (test_bit(e.vars.e, kGameClearedFlag)) e.staff_roll.fast = true;
}

bool staff_roll_wants_line(const Engine& e) {
  return e.staff_roll.line_requested;
}

void staff_roll_frame(Engine& e) {
  StaffRoll& r = e.staff_roll;
  // Skipped frames are caught up with extra steps, and frame_skip is cleared so they are not
  // counted twice. Fast mode runs a fixed 30 steps instead, and not while ending.
  const int steps = r.fast && !r.ending ? kFastSteps : 1 + e.timing.frame_skip;
  e.timing.frame_skip = 0;
  for (int k = 0; k < steps; ++k) step(e);
  // The fade's last frame would draw nothing: the script scene takes it.
  if (r.ending && ++r.ending_frame >= kRollEndingFrames) leave(e);
}

void draw_staff_roll(Engine& e) {
  const StaffRoll& r = e.staff_roll;
  Kit& kit = e.kit;
  const int ox = e.input.display_origin_x, oy = e.input.display_origin_y;
  // f runs 256 while the roll plays, then down by one a frame through the closing fade.
  const int f = r.ending ? kRollEndingFrames - r.ending_frame : 256;
  const RollBackground& before = r.backgrounds[size_t(1 - r.current)];
  const RollBackground& now = r.backgrounds[size_t(r.current)];
  // The older background is drawn opaque, under the current one.
  if (before.drawable >= 0) {
    kit.set_blend(BlendMode::None, 255);
    kit.draw(before.drawable, ox, oy, false);
  }
  auto draw_faded = [&](int32_t drawable, int x, int y, int alpha) {
    // Line alpha and fade combine: at ending frame 128, f is 128, so an alpha of 255 draws at 127.
    const int a = f * alpha / 256;
    if (drawable < 0 || a <= 0) return;
    kit.set_blend(BlendMode::Alpha, a);
    kit.draw(drawable, ox + x, oy + y, true);
  };
  draw_faded(now.drawable, 0, 0, now.alpha);
  for (const RollLine& line : r.ring) draw_faded(line.drawable, line.x, line.y, line.alpha);
  kit.set_blend(BlendMode::None, 255);
}

void remake_staff_roll_drawables(Engine& e) {
  StaffRoll& r = e.staff_roll;
  if (e.modes.scene != kSceneStaffRoll) return;
  for (RollLine& line : r.ring) {
    // The handle is cleared first, so remake_drawable does not free a drawable the kit has already
    // lost.
    line.drawable = -1;
    remake_drawable(e, line.drawable, line.picture);
  }
  for (RollBackground& b : r.backgrounds) {
    b.drawable = -1;
    remake_drawable(e, b.drawable, b.picture);
  }
}

}  // namespace zefr
