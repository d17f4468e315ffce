// The window group on the screen: which parts each layout draws, the name plate in every
// layout, nothing while the window is closed, and the panic picture alone while it shows.
#include "text/window_draw.h"
#include "text/window_layout.h"
#include "window_fixture.h"

namespace zefr::window_test {
namespace {

using namespace winval;

// The cleared screen reads as opaque black, so a pixel still kBlack had nothing drawn on it.
const Pixel kBlack{0, 0, 0, 255};

class WindowDrawTest : public WindowTest {
 protected:
  std::vector<archive_test::Entry> pictures() override {
    auto list = WindowTest::pictures();
    // SYS_TW2 is a red 20 x 4 strip and SYS_NP a yellow 40 x 12 plate, both told apart by exact
    // colour.
    list.push_back({"SYS_TW2", encode_picture(Image(20, 4, rgb(255, 0, 0)))});
    list.push_back({"SYS_NP", encode_picture(Image(40, 12, rgb(255, 255, 0)))});
    return list;
  }
  void SetUp() override {
    WindowTest::SetUp();
    load_interface_pictures(e());
    // Raised from the fixture's 200 so drawn pictures can be compared by exact colour.
    e().settings.window_opacity = 255;
    sv(e(), kWindowShown) = 1;
    NamePlate& plate = e().message.name_plate;
    plate.state = 1;
    // A white 6 x 6 drawable stands in for the name text; TearDown frees it before the base
    // teardown.
    plate.drawable = e().kit.make_drawable(Image(6, 6, rgb(255, 255, 255)));
  }
  void TearDown() override {
    e().kit.free_drawable(e().message.name_plate.drawable);
    WindowTest::TearDown();
  }
  // The window group alone on a cleared screen.
  const Image& draw() {
    e().kit.clear_screen();
    draw_window_group(e());
    return e().kit.back_buffer();
  }
};

TEST_F(WindowDrawTest, EachLayoutDrawsItsParts) {
  struct Case {
    const char* what;
    int layout;
    bool frame;
  };
  const Case cases[] = {{"standard", kLayoutStandard, true},
                        {"full screen", kLayoutFullScreen, false}};
  for (const Case& c : cases) {
    select_window_layout(e(), c.layout);
    sv(e(), kPlateX) = 30;  // the plate where either layout shows it
    sv(e(), kPlateY) = 10;
    // The window's place is read after selecting the layout, since each layout puts it elsewhere.
    const int wx = s(kWindowX), wy = s(kWindowY);
    const Image& screen = draw();
    // (30, 30) lies inside the 180 x 40 SYS_TW frame; the full-screen layout draws no frame.
    EXPECT_EQ(screen.at(wx + 30, wy + 30) != kBlack, c.frame) << c.what << ": sys_tw";
    EXPECT_EQ(screen.at(wx + 1, wy + 1) == rgb(255, 0, 0), c.frame) << c.what << ": sys_tw2";
    // The plate at (30, 10) is 40 x 12, so (+39, +11) is its bottom-right pixel, and the name text
    // covers its top-left.
    EXPECT_EQ(screen.at(wx + 30 + 39, wy + 10 + 11), rgb(255, 255, 0)) << c.what << ": plate";
    EXPECT_EQ(screen.at(wx + 30, wy + 10), rgb(255, 255, 255)) << c.what << ": name text";
  }
}

TEST_F(WindowDrawTest, NothingWhileTheWindowIsClosed) {
  select_window_layout(e(), kLayoutStandard);
  sv(e(), kWindowShown) = 0;
  const Image& screen = draw();
  EXPECT_EQ(screen.at(s(kWindowX) + 30, s(kWindowY) + 30), kBlack);
}

TEST_F(WindowDrawTest, ThePanicPictureAloneWhileItShows) {
  select_window_layout(e(), kLayoutStandard);
  // The panic picture fills the whole kW x kH screen, so it shows both over the window and at (0,
  // 0).
  set_skin_picture(e(), e().window.panic, Image(kW, kH, rgb(0, 200, 200)));
  e().modes.overlay = kOverlayPanic;
  const Image& screen = draw();
  EXPECT_EQ(screen.at(s(kWindowX) + 30, s(kWindowY) + 30), rgb(0, 200, 200));
  EXPECT_EQ(screen.at(0, 0), rgb(0, 200, 200));
}

}  // namespace
}  // namespace zefr::window_test
