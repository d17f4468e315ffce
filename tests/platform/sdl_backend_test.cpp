// The window backend on SDL's dummy video and audio drivers: no display needed.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "platform/audio/mixer.h"
#include "platform/input.h"
#include "platform/sdl/sdl_backend.h"

namespace zefr {
namespace {

class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    backend = make_sdl_backend(options, error);
    ASSERT_NE(backend, nullptr) << error;
    WindowConfig config;
    config.width = 320;
    config.height = 240;
    config.size_factor = 2.0;  // a 640 x 480 window
    config.title_utf8 = "テスト";
    ASSERT_TRUE(backend->open(config));
    backend->present(Image(320, 240, Pixel{10, 20, 30, 255}));
  }
  void TearDown() override {
    if (backend) backend->close();
  }

  static void push_key(Uint32 type, SDL_Scancode sc) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = sc;
    SDL_PushEvent(&e);
  }
  static void push_button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  static void push_motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
  }

  // The backend's one window.
  static SDL_Window* window() {
    for (Uint32 id = 1; id < 64; ++id)
      if (SDL_Window* found = SDL_GetWindowFromID(id)) return found;
    return nullptr;
  }
  static std::pair<int, int> window_size() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window(), &w, &h);
    return {w, h};
  }
  static bool full_screen() {
    return (SDL_GetWindowFlags(window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  }

  SdlOptions options;
  std::unique_ptr<Backend> backend;
  InputState input;
};

TEST_F(SdlBackendTest, OpensPresentsAndCloses) {
  ASSERT_NE(window(), nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(window()), "テスト");
  EXPECT_EQ(window_size(), std::pair(640, 480));
  EXPECT_TRUE(backend->pump(input));
  backend->present(Image(320, 240, Pixel{1, 2, 3, 255}));
  backend->present(Image(400, 300));  // a new screen size gets a new texture
  backend->set_title("タイトル");
  EXPECT_STREQ(SDL_GetWindowTitle(window()), "タイトル");
  backend->set_size_factor(1.5);
  EXPECT_EQ(window_size(), std::pair(600, 450));  // of the 400 x 300 screen
  backend->set_windowed(false);
  EXPECT_TRUE(full_screen());
  backend->set_size_factor(2.0);  // a full-screen window keeps its size
  EXPECT_TRUE(full_screen());
  backend->set_windowed(true);
  EXPECT_FALSE(full_screen());
  EXPECT_GE(backend->refresh_rate(), 0);
  const auto [w, h] = backend->work_area();
  EXPECT_GT(w, 0);
  EXPECT_GT(h, 0);
  EXPECT_TRUE(backend->has_focus());
  const uint32_t t0 = backend->now_ms();
  backend->sleep_ms(2);
  EXPECT_GE(backend->now_ms() - t0, 2u);
  backend->close();
  EXPECT_FALSE(backend->pump(input));
}

// A signal's quit ends the pump at once; the close button only asks, and the window stays.
TEST_F(SdlBackendTest, QuitEventEndsThePumpAndTheCloseButtonOnlyAsks) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  e.window.windowID = SDL_GetWindowID(window());
  SDL_PushEvent(&e);
  EXPECT_TRUE(backend->pump(input));
  EXPECT_TRUE(input.close_requested);
  e = SDL_Event{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  EXPECT_FALSE(backend->pump(input));
}

TEST_F(SdlBackendTest, KeysArriveAsDirectInputCodes) {
  push_key(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER);
  push_key(SDL_KEYDOWN, SDL_SCANCODE_RSHIFT);
  backend->pump(input);
  EXPECT_NE(input.keys[key::kNumpadEnter], 0);
  EXPECT_NE(input.keys[key::kRightShift], 0);
  EXPECT_EQ(input.keys[key::kReturn], 0);
  EXPECT_EQ(input.keys[key::kLeftShift], 0);
  push_key(SDL_KEYUP, SDL_SCANCODE_KP_ENTER);
  backend->pump(input);
  EXPECT_EQ(input.keys[key::kNumpadEnter], 0);
  EXPECT_NE(input.keys[key::kRightShift], 0);
}

TEST_F(SdlBackendTest, PointerMapsToGamePixelsAndButtonsToBits) {
  push_motion(640 - 1, 480 - 1);  // the window is the frame scaled by 2
  push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 60);
  backend->pump(input);
  EXPECT_EQ(input.mouse_x, 50);
  EXPECT_EQ(input.mouse_y, 30);
  EXPECT_EQ(input.buttons, kMouseRight);
  push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 60);
  push_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 100, 60);
  push_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 60);
  input.edges.clear();
  backend->pump(input);
  EXPECT_EQ(input.buttons, 0);
  // Every change is kept in order, though the left button went down and up in one pump.
  ASSERT_EQ(input.edges.size(), 3u);  // left down, right up, left up
  EXPECT_TRUE(input.edges[0].button && input.edges[0].code == kMouseLeft && input.edges[0].down);
  EXPECT_TRUE(input.edges[2].code == kMouseLeft && !input.edges[2].down && input.edges[2].x == 50);
}

// After the window changes size under a pointer that stays put, the pointer lies over another
// game pixel at once, before any new motion or frame.
TEST_F(SdlBackendTest, ThePointerIsMappedAgainWhenTheWindowChangesSize) {
  push_motion(320, 240);  // the middle of the 640 x 480 window
  backend->pump(input);
  EXPECT_EQ(std::pair(input.mouse_x, input.mouse_y), std::pair(160, 120));
  backend->set_size_factor(4.0);  // 1280 x 960: the same point is a quarter of the way in
  backend->pump(input);
  EXPECT_EQ(window_size(), std::pair(1280, 960));
  EXPECT_EQ(std::pair(input.mouse_x, input.mouse_y), std::pair(80, 60));
}

TEST_F(SdlBackendTest, WheelDropsAndTextAccumulate) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 2;
  SDL_PushEvent(&e);
  e.wheel.y = -1;
  SDL_PushEvent(&e);
  SDL_Event drop{};
  drop.type = SDL_DROPFILE;
  drop.drop.file = SDL_strdup("/tmp/シナリオ.S");
  SDL_PushEvent(&drop);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "名前", sizeof text.text.text);
  SDL_PushEvent(&text);
  backend->pump(input);
  EXPECT_EQ(input.wheel, 1);
  EXPECT_EQ(input.dropped, std::vector<std::string>{"/tmp/シナリオ.S"});
  EXPECT_EQ(input.typed, "名前");
}

TEST_F(SdlBackendTest, WindowMenuChoiceIsReportedOnceAndItsKeysAreTaken) {
  backend->menu_changed({{"", "游戏结束", true, false}, {"", "保存", true, false}});
  push_key(SDL_KEYDOWN, SDL_SCANCODE_F10);
  push_key(SDL_KEYUP, SDL_SCANCODE_F10);
  backend->pump(input);
  backend->present(Image(320, 240));  // draws the open bar over the frame
  push_key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT);
  push_key(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
  backend->pump(input);
  EXPECT_EQ(input.keys[key::kF10], 0);
  EXPECT_EQ(input.keys[key::kReturn], 0) << "the menu took Enter";
  EXPECT_EQ(input.menu_chosen, std::vector<std::string>{"保存"});
  input.menu_chosen.clear();
  backend->pump(input);
  EXPECT_TRUE(input.menu_chosen.empty());
}

TEST_F(SdlBackendTest, AudioDeviceMixesTheMixer) {
  Mixer mixer;
  Pcm pcm;
  pcm.samples.assign(2 * Mixer::kRate, 1000);
  const SoundId id = mixer.add_sound(std::move(pcm));
  mixer.play(id, false);
  backend->start_audio(mixer);
  // The dummy device pulls sound on its own thread in real time.
  for (int i = 0; i < 500 && mixer.position(id) == 0; ++i) backend->sleep_ms(2);
  EXPECT_GT(mixer.position(id), 0);
  backend->close();  // stops the device before the mixer goes away
}

TEST(SdlBackendSilent, NoAudioStillRuns) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  SdlOptions options;
  options.audio = false;
  std::string error;
  auto backend = make_sdl_backend(options, error);
  ASSERT_NE(backend, nullptr) << error;
  ASSERT_TRUE(backend->open(WindowConfig{}));
  Mixer mixer;
  backend->start_audio(mixer);
  InputState input;
  EXPECT_TRUE(backend->pump(input));
}

}  // namespace
}  // namespace zefr
