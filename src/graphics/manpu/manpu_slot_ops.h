// Private helpers of the manpu effects: the frames of a slot and its reset.
#pragma once

#include <string>
#include <string_view>

#include "state/engine.h"

namespace zefr::manpu {

// Every frame's picture and drawable freed, and the names cleared.
void free_frames(Engine& e, ManpuSlot& slot);
// The frames freed and the values back to where a new effect starts.
void reset_slot(Engine& e, ManpuSlot& slot);

// "GRA_C:" base,count: BASE1..BASE9, BASE01..BASE99 or BASE001.. by the count's width.
void load_numbered_frames(Engine& e, ManpuSlot& slot, std::string_view base, int count);
// "GRA_S:" sheet,columns,rows: the cells row by row.
void load_sheet_frames(Engine& e, ManpuSlot& slot, std::string_view sheet, int columns, int rows);
// "GRA:" name,...: one frame per name up to the first empty one.
void load_named_frames(Engine& e, ManpuSlot& slot, std::string_view line);
// After the picture lines: a drawable for every loaded frame.
void make_frame_drawables(Engine& e, ManpuSlot& slot);
// Load-on-demand: the picture of the frame on show, the last one freed.
void bring_in_frame(Engine& e, ManpuSlot& slot);

// The name of frame k of a "GRA_C:" line with `count` frames.
std::string numbered_frame_name(std::string_view base, int k, int count);

}  // namespace zefr::manpu
