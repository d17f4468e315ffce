#include "text/window_params.h"

namespace zefr {
namespace {

// Where each value lives in the parameter file. The full-screen layout keeps its text offset
// and area in 29..32 and its line length, lines, font size and pitch in 37..40; 33..36 are not
// read, since that layout always starts at (0, 0) without a frame.
enum : int {
  kFontSize = 17,
  kLinePitch = 18,
  kLineLength = 19,
  kLines = 20,
  kWindowW = 21,
  kWindowH = 22,
  kWindowX = 23,
  kWindowY = 24,
  kAreaW = 25,
  kAreaH = 26,
  kOffsetX = 27,
  kOffsetY = 28,
  kFullOffsetX = 29,
  kFullOffsetY = 30,
  kFullAreaW = 31,
  kFullAreaH = 32,
  kFullLineLength = 37,
  kFullLines = 38,
  kFullFontSize = 39,
  kFullLinePitch = 40,
  kNamePlateMode = 41,
  kCentredName = 42,
  kMarkX = 43,
  kMarkY = 44,
  kPlateX = 45,
  kPlateY = 46,
  kPlateW = 47,
  kPlateH = 48,
  kNameX = 49,
  kNameY = 50,
  kButtonsOnScreen = 52,
  kButtonX = 53,  // 53..68
  kButtonY = 69,  // 69..84
  kAutoMetrics = 86,
  kButtonStyle = 92,  // bit 0 hover pictures, bit 1 dim unsaveable, bits 2-3 auto level source
};

// The parameter numbers of one layout's text metrics.
struct MetricsBlock {
  int offset_x, offset_y, area_w, area_h, line_length, lines, font_size, line_pitch;
};
constexpr MetricsBlock kStandardBlock = {kOffsetX,    kOffsetY, kAreaW,    kAreaH,
                                         kLineLength, kLines,   kFontSize, kLinePitch};
constexpr MetricsBlock kFullScreenBlock = {kFullOffsetX,  kFullOffsetY,    kFullAreaW,
                                           kFullAreaH,    kFullLineLength, kFullLines,
                                           kFullFontSize, kFullLinePitch};

// The window-skin field holds the click-wait mark: bits 0-3 frames in the strip, bits 4-6
// frames per step (0 counts as 1 for both), bit 7 ping-pong. The button-bar field is the hover
// zoom maximum in percent.
constexpr int32_t kMarkFramesMask = 0x0F;
constexpr int kMarkStepShift = 4;
constexpr int32_t kMarkStepMask = 0x07;
constexpr int32_t kMarkPingPong = 0x80;

TextMetrics metrics_block(const GameParams& params, const MetricsBlock& b) {
  const auto& p = params.param;
  TextMetrics m;
  m.offset_x = p[size_t(b.offset_x)];
  m.offset_y = p[size_t(b.offset_y)];
  m.area_w = p[size_t(b.area_w)];
  m.area_h = p[size_t(b.area_h)];
  m.line_length = p[size_t(b.line_length)];
  m.lines = p[size_t(b.lines)];
  m.font_size = p[size_t(b.font_size)];
  m.line_pitch = p[size_t(b.line_pitch)];
  return m;
}

int32_t at_least_one(int32_t v) {
  return v > 0 ? v : 1;
}

}  // namespace

TextMetrics with_auto_metrics(TextMetrics m) {
  if (m.font_size > 0) m.line_length = m.area_w / m.font_size - 1;
  if (m.line_pitch > 0) m.lines = (m.area_h - 10) / m.line_pitch;
  return m;
}

WindowParams window_params(const GameParams& params) {
  const auto& p = params.param;
  WindowParams w;
  w.x = p[kWindowX];
  w.y = p[kWindowY];
  w.width = p[kWindowW];
  w.height = p[kWindowH];
  w.standard = metrics_block(params, kStandardBlock);
  w.full_screen = metrics_block(params, kFullScreenBlock);
  if (p[kAutoMetrics] != 0) {
    w.standard = with_auto_metrics(w.standard);
    w.full_screen = with_auto_metrics(w.full_screen);
  }
  w.plate_x = p[kPlateX];
  w.plate_y = p[kPlateY];
  w.plate_w = p[kPlateW];
  w.plate_h = p[kPlateH];
  w.name_x = p[kNameX];
  w.name_y = p[kNameY];
  w.name_plate_mode = p[kNamePlateMode] != 0;
  w.centred_name = p[kCentredName] != 0;
  for (size_t i = 0; i < w.button_x.size(); ++i) {
    w.button_x[i] = p[kButtonX + i];
    w.button_y[i] = p[kButtonY + i];
  }
  w.buttons_on_screen = p[kButtonsOnScreen] != 0;
  const int32_t style = p[kButtonStyle];
  w.hover_pictures = (style & 1) != 0;
  w.dim_unsaveable = (style & 2) != 0;
  const int32_t level_source = (style >> 2) & 3;
  w.auto_level = level_source == 1   ? AutoLevelSource::Direct
                 : level_source == 2 ? AutoLevelSource::Table
                                     : AutoLevelSource::Inverted;
  w.zoom_max = params.button_bar_field;
  const int32_t mark = params.window_skin_field;
  w.mark_frames = at_least_one(mark & kMarkFramesMask);
  w.mark_step_frames = at_least_one((mark >> kMarkStepShift) & kMarkStepMask);
  w.mark_ping_pong = (mark & kMarkPingPong) != 0;
  w.mark_x = p[kMarkX];
  w.mark_y = p[kMarkY];
  return w;
}

}  // namespace zefr
