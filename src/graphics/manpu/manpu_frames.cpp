// The frames of a manpu slot: loaded from the picture lines of a definition, or one at a time
// as they are shown in load-on-demand mode.
#include <algorithm>
#include <cstdio>

#include "archive/picture_load.h"
#include "graphics/manpu/manpu_slot_ops.h"
#include "script/fields.h"

namespace zefr::manpu {
namespace {

// A drawable of -1 means none. The name is kept because load-on-demand reloads by it.
void free_frame(Engine& e, ManpuFrame& f) {
  if (f.drawable >= 0) e.kit.free_drawable(f.drawable);
  f.drawable = -1;
  f.image = {};
  f.width = f.height = 0;
}

// A frame that does not load stays empty and draws nothing; a damaged one is reported.
void load_frame(Engine& e, ManpuFrame& f, std::string name) {
  // Frees the earlier picture and drawable first. Only the image is loaded; make_frame_drawables
  // or bring_in_frame makes the drawable.
  free_frame(e, f);
  f.name = std::move(name);
  LoadedPicture loaded = load_picture(e.archives, f.name);
  if (!loaded.ok()) {
    // A failure without error text goes unreported.
    if (!loaded.error.empty())
      e.diagnostics.report(DiagnosticKind::kRuntime, "", 0, "GRA:" + f.name + " " + loaded.error);
    return;
  }
  f.width = loaded.image.width;
  f.height = loaded.image.height;
  f.image = std::move(loaded.image);
}

int frames_allowed(int count) {
  // Negative counts give 0, and large ones give kManpuFrames.
  return std::clamp(count, 0, kManpuFrames);
}

}  // namespace

void free_frames(Engine& e, ManpuSlot& slot) {
  for (ManpuFrame& f : slot.frames) {
    free_frame(e, f);
    f.name.clear();
  }
}

// These values match the opcode defaults: zoom 1000, default wait 2, layer 1.
void reset_slot(Engine& e, ManpuSlot& slot) {
  free_frames(e, slot);
  slot.frame = 0;
  slot.x = slot.y = 0;
  slot.alpha = 255;
  slot.zoom = 1000;
  slot.rotation = slot.turn_x = slot.turn_y = 0;
  slot.distance = 1000;
  slot.wait = 0;
  slot.default_wait = 2;
  slot.layer = 1;
  slot.subs = {};
  slot.vars = {};
}

std::string numbered_frame_name(std::string_view base, int k, int count) {
  char number[16];
  // The count picks the width: with count 12, frame 7 is base + "07"; with count 5, frame 3 is
  // base + "3".
  std::snprintf(number, sizeof number, count <= 9 ? "%d" : count <= 99 ? "%02d" : "%03d", k);
  return std::string(base) + number;
}

void load_numbered_frames(Engine& e, ManpuSlot& slot, std::string_view base, int count) {
  count = frames_allowed(count);
  for (int k = 1; k <= count; ++k) {
    ManpuFrame& f = slot.frames[size_t(k - 1)];
    std::string name = numbered_frame_name(base, k, count);
    // In load-on-demand mode only the names are kept; last_loaded 0 makes bring_in_frame load the
    // first frame shown.
    if (slot.on_demand) {
      free_frame(e, f);
      f.name = std::move(name);
    } else {
      load_frame(e, f, std::move(name));
    }
  }
  slot.frame_count = count;
  slot.last_loaded = 0;
}

void load_sheet_frames(Engine& e, ManpuSlot& slot, std::string_view sheet, int columns, int rows) {
  if (columns <= 0 || rows <= 0) return;
  LoadedPicture loaded = load_picture(e.archives, sheet);
  // A sheet that fails to load leaves the frames and frame_count unchanged.
  if (!loaded.ok()) return;
  const Image& whole = loaded.image;
  const int count = frames_allowed(columns * rows);
  // Cells use integer division: a 100x60 sheet in 3 columns and 2 rows gives 33x30 cells, cell 4
  // starts at (33, 30), and leftover pixels go unused.
  const int w = whole.width / columns, h = whole.height / rows;
  for (int k = 0; k < count; ++k) {
    ManpuFrame& f = slot.frames[size_t(k)];
    free_frame(e, f);
    f.name.clear();
    f.image = Image(w, h);
    const int sx = k % columns * w, sy = k / columns * h;
    for (int y = 0; y < h; ++y) std::copy_n(&whole.at(sx, sy + y), w, &f.image.at(0, y));
    f.width = w;
    f.height = h;
  }
  slot.frame_count = count;
}

void load_named_frames(Engine& e, ManpuSlot& slot, std::string_view line) {
  int count = 0;
  // Field k names frame k - 1.
  for (int k = 1; k <= kManpuFrames; ++k) {
    const std::string_view name = field(line, k);
    if (name.empty()) break;
    load_frame(e, slot.frames[size_t(count++)], std::string(name));
  }
  slot.frame_count = count;
}

void make_frame_drawables(Engine& e, ManpuSlot& slot) {
  for (int k = 0; k < slot.frame_count; ++k) {
    ManpuFrame& f = slot.frames[size_t(k)];
    if (f.drawable >= 0) e.kit.free_drawable(f.drawable);
    // Frames without an image get -1 and draw nothing.
    f.drawable = f.image.empty() ? -1 : e.kit.make_drawable(f.image);
  }
}

void bring_in_frame(Engine& e, ManpuSlot& slot) {
  // Works only when the frame changed. The previous frame's picture is freed first, and
  // last_loaded follows the frame even to 0 or a frame out of range, which load nothing.
  if (slot.frame == slot.last_loaded) return;
  if (slot.last_loaded >= 1 && slot.last_loaded <= kManpuFrames)
    free_frame(e, slot.frames[size_t(slot.last_loaded - 1)]);
  slot.last_loaded = slot.frame;
  if (slot.frame < 1 || slot.frame > slot.frame_count) return;
  ManpuFrame& f = slot.frames[size_t(slot.frame - 1)];
  load_frame(e, f, f.name);
  if (!f.image.empty()) f.drawable = e.kit.make_drawable(f.image);
}

}  // namespace zefr::manpu
