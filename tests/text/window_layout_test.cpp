// Selecting the window layouts: the values each writes to S182..S195 and S803, the frame it
// draws with, CHG_TW's custom window, auto metrics and the window colour.
#include <array>

#include "text/window_layout.h"
#include "text/window_params.h"
#include "window_fixture.h"

namespace zefr::window_test {
namespace {

using namespace winval;

// Each layout case selects a layout, standard and full screen through select_window_layout and the
// custom one through change_window, then checks the layout number, twelve geometry variables and
// the resulting frame size. The other tests cover reselecting a layout, the mark place, a missing
// custom picture, auto metrics and the window colour. kGeometry gives the variable index for each
// slot of LayoutCase::geometry, so geometry[i] is compared with variable kGeometry[i].
constexpr int kGeometry[] = {kWindowX,    kWindowY, kTextX,       kTextY,     kTextW,  kTextH,
                             kLineLength, kLines,   kColumnPitch, kLinePitch, kPlateX, kPlateY};

struct LayoutCase {
  const char* what;
  int layout;
  std::array<int32_t, 12> geometry;  // S184..S195
  int frame_w, frame_h;              // the window size afterwards
};

class WindowLayoutTest : public WindowTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(WindowLayoutTest, SelectingALayoutWritesItsValues) {
  const LayoutCase& c = GetParam();
  // These are the ten values given to change_window, and the custom case shows where they land.
  // The first six become window and text position and size, and values 6 and 7 (1, -15) become the
  // plate offset. 90 and 12 go to the mark place, while line length and lines read 0.
  const std::array<int32_t, 10> custom = {30, 40, 6, 7, 100, 20, 1, -15, 90, 12};
  e().window.custom_frame_name = "CUSTOM";
  if (c.layout == kLayoutCustom)
    change_window(e(), "CUSTOM", custom);
  else
    select_window_layout(e(), c.layout);
  EXPECT_EQ(s(kLayout), c.layout);
  // The streamed index names the variable of a failing slot.
  for (size_t i = 0; i < c.geometry.size(); ++i)
    EXPECT_EQ(s(kGeometry[i]), c.geometry[i]) << "S" << kGeometry[i];
  // Full screen expects 0 by 0 and standard 180 by 40, while custom expects the 120 by 30 of its
  // picture.
  EXPECT_EQ(e().window.window_width, c.frame_w);
  EXPECT_EQ(e().window.window_height, c.frame_h);
}

// The lambda turns each case's what into the test name suffix, so a failure names standard,
// full_screen or custom.
INSTANTIATE_TEST_SUITE_P(
    Layouts, WindowLayoutTest,
    ::testing::Values(
        LayoutCase{"standard", 0, {10, 100, 8, 4, 160, 30, 20, 3, 16, 20, 4, -20}, 180, 40},
        // Full-screen text: window at the corner, its own metrics, plate left as it was.
        LayoutCase{"full_screen", 1, {0, 0, 5, 5, 190, 140, 10, 5, 18, 24, 0, 0}, 0, 0},
        // Custom: CHG_TW's values, the standard font size and pitch, the picture's size.
        LayoutCase{"custom", 2, {30, 40, 6, 7, 100, 20, 0, 0, 16, 20, 1, -15}, 120, 30}),
    [](const auto& info) { return std::string(info.param.what); });

// kWindowX is set by hand between two identical selections, and keeping 77 shows the second
// selection wrote nothing.
TEST_F(WindowTest, ReselectingTheCurrentLayoutChangesNothing) {
  select_window_layout(e(), kLayoutStandard);
  sv(e(), kWindowX) = 77;
  select_window_layout(e(), kLayoutStandard);
  EXPECT_EQ(s(kWindowX), 77);
}

// With layout 2 current, a second change_window updates the numbers but keeps the loaded picture
// at width 120. Once standard is selected, the same call loads OTHER, whose width is 60.
TEST_F(WindowTest, ChangeWindowSetsTheMarkPlaceAndKeepsThePictureWhenRepeated) {
  change_window(e(), "CUSTOM", {30, 40, 6, 7, 100, 20, 1, -15, 90, 12});
  EXPECT_EQ(s(kMarkX), 90);
  EXPECT_EQ(s(kMarkY), 12);
  change_window(e(), "OTHER", {31, 41, 6, 7, 100, 20, 1, -15, 91, 13});
  EXPECT_EQ(s(kWindowX), 31);
  EXPECT_EQ(s(kMarkY), 13);
  EXPECT_EQ(e().window.frame.image.width, 120);  // layout 2 was current: "OTHER" not loaded
  select_window_layout(e(), kLayoutStandard);
  change_window(e(), "OTHER", {31, 41, 6, 7, 100, 20, 1, -15, 91, 13});
  EXPECT_EQ(e().window.frame.image.width, 60);
}

// An unknown picture name leaves the frame unloaded with drawable -1 and adds at least one
// diagnostic entry.
TEST_F(WindowTest, AMissingCustomPictureIsReportedAndLeavesNoFrame) {
  change_window(e(), "NOSUCH", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_FALSE(e().window.frame.loaded());
  EXPECT_EQ(e().window.frame.drawable, -1);
  ASSERT_FALSE(e().diagnostics.entries().empty());
}

// From the first two cases: 160 / 16 - 1 = 9 characters and (70 - 10) / 20 = 3 lines, then 500 /
// 24 - 1 = 19 and (130 - 10) / 30 = 4. The input's own line_length and lines are replaced once
// size and pitch are set.
TEST(WindowParams, AutoMetricsFollowTheAreaAndFontSize) {
  struct Case {
    TextMetrics in;
    int32_t length, lines;
  };
  const Case cases[] = {
      {{.area_w = 160,
        .area_h = 70,
        .line_length = 9,
        .lines = 9,
        .font_size = 16,
        .line_pitch = 20},
       9,
       3},
      {{.area_w = 500, .area_h = 130, .font_size = 24, .line_pitch = 30}, 19, 4},
      // A zero size or pitch keeps what the file says instead of dividing by zero.
      {{.area_w = 500, .area_h = 130, .line_length = 7, .lines = 2}, 7, 2},
  };
  for (const Case& c : cases) {
    const TextMetrics out = with_auto_metrics(c.in);
    EXPECT_EQ(out.line_length, c.length);
    EXPECT_EQ(out.lines, c.lines);
  }
}

TEST_F(WindowTest, AutoMetricsApplyToBothLayouts) {
  // Setting param[86] to 1 turns auto metrics on. Standard then gives 160 / 16 - 1 = 9 by (30 -
  // 10) / 20 = 1, and full screen gives 190 / 18 - 1 = 9 by (140 - 10) / 24 = 5.
  e().params.param[86] = 1;
  select_window_layout(e(), kLayoutStandard);
  EXPECT_EQ(s(kLineLength), 160 / 16 - 1);
  EXPECT_EQ(s(kLines), (30 - 10) / 20);
  select_window_layout(e(), kLayoutFullScreen);
  EXPECT_EQ(s(kLineLength), 190 / 18 - 1);
  EXPECT_EQ(s(kLines), (140 - 10) / 24);
}

TEST_F(WindowTest, TheWindowColourReplacesRedGreenBlueAndKeepsAlpha) {
  // With kRecolour set, pixel (5, 5) takes the three colour variables and keeps its alpha of 200.
  // Clearing the flag and calling reload_window_frame restores the frame's own 0, 0, 160.
  e().vars.g[kRecolour] = 1;
  e().vars.g[kRecolourRed] = 250;
  e().vars.g[kRecolourGreen] = 128;
  e().vars.g[kRecolourBlue] = 3;
  select_window_layout(e(), kLayoutStandard);
  ASSERT_TRUE(e().window.frame.loaded());
  EXPECT_EQ(e().window.frame.image.at(5, 5), rgb(250, 128, 3, 200));
  e().vars.g[kRecolour] = 0;
  reload_window_frame(e());
  EXPECT_EQ(e().window.frame.image.at(5, 5), rgb(0, 0, 160, 200));
  // After change_window, the reload keeps the custom picture rather than going back to the
  // standard frame.
  change_window(e(), "CUSTOM", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  reload_window_frame(e());
  EXPECT_EQ(e().window.frame.image.at(5, 5), rgb(0, 120, 0)) << "the custom window stays";
}

}  // namespace
}  // namespace zefr::window_test
