// The button bar on the screen: the overlay style marks the hovered button with "SYS_QB_ON"
// ("SYS_QB_ON2" for button 2) at the hover offset, the hover-picture style swaps in the "B"
// picture, and a zoomed button grows about its centre.
#include "text/button_bar.h"
#include "text/window_draw.h"
#include "text/window_layout.h"
#include "window_fixture.h"

namespace zefr::window_test {
namespace {

using namespace winval;

const Pixel kGrey = rgb(100, 100, 100), kLight = rgb(220, 220, 220), kGreen = rgb(0, 255, 0),
            kMagenta = rgb(255, 0, 255);

class ButtonDrawTest : public WindowTest {
 protected:
  std::vector<archive_test::Entry> pictures() override {
    return {{"SYS_QB01A", encode_picture(Image(20, 10, kGrey))},
            {"SYS_QB01B", encode_picture(Image(20, 10, kLight))},
            {"SYS_QB02A", encode_picture(Image(20, 10, kGrey))},
            {"SYS_QB_ON", encode_picture(Image(4, 4, kGreen))},
            {"SYS_QB_ON2", encode_picture(Image(4, 4, kMagenta))}};
  }
  void SetUp() override {
    WindowTest::SetUp();
    e().params.param[52] = 1;  // places on the screen
    e().params.param[53] = 40;
    e().params.param[69] = 20;
    e().params.param[54] = 100;
    e().params.param[70] = 20;
    load_interface_pictures(e());
    init_button_look(e());
    select_window_layout(e(), kLayoutStandard);
    e().settings.window_opacity = 255;
    sv(e(), kWindowShown) = 1;
    sv(e(), kPlayState) = 1;
    sv(e(), kLineRead) = 1;
    e().window.look.hover_x = 2;
    e().window.look.hover_y = 3;
  }
  const Image& hover_and_draw(int x, int y) {
    e().input.mouse_x = x;
    e().input.mouse_y = y;
    update_button_hover(e());
    e().kit.clear_screen();
    draw_window_group(e());
    return e().kit.back_buffer();
  }
};

TEST_F(ButtonDrawTest, TheOverlayStyleMarksTheHoveredButton) {
  struct Case {
    int mouse_x;
    int button_x;
    Pixel mark;
  };
  const Case cases[] = {{45, 40, kGreen}, {105, 100, kMagenta}};
  for (const Case& c : cases) {
    const Image& screen = hover_and_draw(c.mouse_x, 25);
    EXPECT_EQ(screen.at(c.button_x + 2, 23), c.mark);  // at the hover offset
    EXPECT_EQ(screen.at(c.button_x + 1, 22), kGrey);   // the normal picture beneath
    EXPECT_EQ(screen.at(c.button_x + 6, 27), kGrey);
  }
}

TEST_F(ButtonDrawTest, TheHoverPictureStyleDrawsTheHoverPictureAtTheOffset) {
  e().window.look.hover_pictures = true;
  const Image& screen = hover_and_draw(45, 25);
  EXPECT_EQ(screen.at(42, 23), kLight);
  EXPECT_EQ(screen.at(40, 20), (Pixel{0, 0, 0, 255})) << "moved by the hover offset";
  EXPECT_EQ(screen.at(100, 20), kGrey) << "button 2 is not hovered";
}

TEST_F(ButtonDrawTest, AZoomedButtonGrowsAboutItsCentre) {
  e().window.look.zoom_max = 20;
  hover_and_draw(45, 25);
  step_button_zoom(e());
  const Image& screen = hover_and_draw(45, 25);  // zoom 20 after this frame's step: 24 x 12
  EXPECT_EQ(e().window.buttons[0].zoom, 20);
  EXPECT_EQ(screen.at(38, 19), kGrey);
  EXPECT_EQ(screen.at(61, 30), kGrey);
  EXPECT_EQ(screen.at(37, 19), (Pixel{0, 0, 0, 255}));
  EXPECT_EQ(screen.at(62, 30), (Pixel{0, 0, 0, 255}));
}

}  // namespace
}  // namespace zefr::window_test
