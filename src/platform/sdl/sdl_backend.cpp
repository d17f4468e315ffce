#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>

#include "platform/audio/mixer.h"
#include "platform/region_present.h"
#include "platform/sdl/gamepad.h"
#include "platform/sdl/key_map.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/menu_bar.h"
#include "platform/sdl/menu_font.h"
#include "platform/sdl/window_icon.h"
#include "platform/sdl/x11_window_watch.h"

namespace zefr {
namespace {

constexpr Uint32 kVideoSystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
// Game controllers are a convenience: without them the game plays on keys and mouse.
constexpr Uint32 kPadSystems = SDL_INIT_GAMECONTROLLER;
constexpr int kMenuTextPoints = 15;  // menu caption size before HiDPI scaling

int button_bit(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return kMouseLeft;
    case SDL_BUTTON_RIGHT:
      return kMouseRight;
    case SDL_BUTTON_MIDDLE:
      return kMouseMiddle;
    default:
      return 0;
  }
}

void feed_audio(void* mixer, Uint8* stream, int bytes) {
  static_cast<Mixer*>(mixer)->mix(reinterpret_cast<int16_t*>(stream), bytes / 4);
}

class SdlBackend final : public Backend, public RegionPresent {
 public:
  explicit SdlBackend(const SdlOptions& options) : options_(options) {}
  ~SdlBackend() override {
    close();
    gamepads_.close_all();
    if (SDL_WasInit(kPadSystems)) SDL_QuitSubSystem(kPadSystems);
    if (audio_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_QuitSubSystem(kVideoSystems);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // also ends SDL's own helpers
  }

  bool open(const WindowConfig& config) override {
    if (window_) return true;
    frame_w_ = config.width;
    frame_h_ = config.height;
    size_factor_ = config.size_factor > 0 ? config.size_factor : 1.0;
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable || options_.start_mode == WindowMode::Maximised)
      flags |= SDL_WINDOW_RESIZABLE;
    if (!config.windowed || options_.start_mode == WindowMode::FullScreen)
      flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options_.start_mode == WindowMode::Maximised) flags |= SDL_WINDOW_MAXIMIZED;
    const auto [w, h] = window_size();
    window_ = SDL_CreateWindow(config.title_utf8.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) return false;
    mode_ =
        (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0 ? WindowMode::FullScreen : options_.start_mode;
    // The close button asks the game's question first, so it must not also quit at once.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, options_.smooth_scaling ? "linear" : "nearest");
    const Uint32 vsync = options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, vsync);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return close(), false;
    set_icon(options_.icon.empty() ? builtin_window_icon() : options_.icon);
    menu_text_ =
        make_menu_text(options_.menu_font, int(std::lround(kMenuTextPoints * pixels_per_point())));
    menu_ = std::make_unique<MenuBar>(*menu_text_);
    menu_->set_items(menu_items_);
    SDL_StartTextInput();
    watch_x11_window(window_);
    closed_ = false;
    focused_ = true;
    return true;
  }

  void close() override {
    if (audio_device_) SDL_CloseAudioDevice(audio_device_);
    audio_device_ = 0;
    mixer_ = nullptr;
    if (overlay_texture_) SDL_DestroyTexture(overlay_texture_);
    if (frame_texture_) SDL_DestroyTexture(frame_texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    unwatch_x11_window();
    overlay_texture_ = frame_texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    menu_.reset();
    menu_text_.reset();
    closed_ = true;
  }

  bool pump(InputState& input) override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, input);
    if (x11_window_lost()) closed_ = true;  // destroyed by another program: the game ends
    if (menu_) {
      for (std::string& caption : menu_->take_chosen())
        input.menu_chosen.push_back(std::move(caption));
    }
    input.focused = focused_;
    if (mixer_) mixer_->service();
    return !closed_;
  }

  void present(const Image& frame) override {
    if (!renderer_ || frame.empty() || x11_window_lost()) return;
    if (!frame_texture_ || tex_w_ != frame.width || tex_h_ != frame.height) {
      if (frame_texture_) SDL_DestroyTexture(frame_texture_);
      // B, G, R, A bytes are ARGB8888 words on a little-endian machine.
      frame_texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height);
      if (!frame_texture_) return;
      SDL_SetTextureBlendMode(frame_texture_, SDL_BLENDMODE_NONE);
      tex_w_ = frame.width;
      tex_h_ = frame.height;
    }
    frame_w_ = frame.width;
    frame_h_ = frame.height;
    SDL_UpdateTexture(frame_texture_, nullptr, frame.pixels.data(), frame.width * 4);
    show_texture();
  }

  // Only `box` differs from the frame in the texture: only its rows are uploaded.
  void present_region(const Image& frame, const render::Box& box) override {
    if (x11_window_lost()) return;
    if (!frame_texture_ || tex_w_ != frame.width || tex_h_ != frame.height) return present(frame);
    const SDL_Rect rect{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
    SDL_UpdateTexture(frame_texture_, &rect, &frame.at(box.x0, box.y0), frame.width * 4);
    show_texture();
  }

  // The texture still holds this frame. It is shown again only when the window needs it (it
  // was uncovered or resized, or the menu bar is over it); otherwise the frame's time passes.
  void present_unchanged(const Image& frame) override {
    if (x11_window_lost()) return;
    if (!frame_texture_ || tex_w_ != frame.width || tex_h_ != frame.height) return present(frame);
    const int menu_height = menu_ ? menu_->overlay_height() : 0;
    if (reshow_ || menu_height > 0 || menu_height != menu_height_shown_) return show_texture();
    keep_pace();
  }

  uint32_t now_ms() override { return SDL_GetTicks(); }
  void sleep_ms(int ms) override {
    if (ms > 0) SDL_Delay(Uint32(ms));
  }

  int refresh_rate() override {
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(display(), &mode) != 0) return 0;
    return mode.refresh_rate;
  }

  std::pair<int, int> work_area() override {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(display(), &r) == 0 && r.w > 0) return {r.w, r.h};
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(display(), &mode) == 0) return {mode.w, mode.h};
    return {frame_w_, frame_h_};
  }

  void set_title(std::string_view utf8) override {
    if (window_) SDL_SetWindowTitle(window_, std::string(utf8).c_str());
  }

  void set_windowed(bool windowed) override {
    if (!window_) return;
    SDL_SetWindowFullscreen(window_, windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (menu_ && !windowed) menu_->close();
  }

  // Full screen takes the desktop's mode unless a size is asked for; the maximised mode is a
  // borderless window over the whole display. The frame is scaled into either.
  bool set_window_mode(WindowMode mode, int width, int height) override {
    if (!window_) return false;
    if (menu_) menu_->close();
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    mode_ = WindowMode::Windowed;
    if (mode == WindowMode::Windowed) {
      if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0) SDL_RestoreWindow(window_);
      const auto [w, h] = window_size();
      SDL_SetWindowSize(window_, w, h);
      SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
      return true;
    }
    if (mode == WindowMode::Maximised) {
      SDL_Rect r{};
      if (SDL_GetDisplayBounds(display(), &r) != 0) return false;
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, r.x, r.y);
      SDL_SetWindowSize(window_, r.w, r.h);
      mode_ = mode;
      return true;
    }
    if (width > 0 && height > 0) {
      SDL_DisplayMode want{0, width, height, 0, nullptr}, got{};
      if (!SDL_GetClosestDisplayMode(display(), &want, &got) ||
          SDL_SetWindowDisplayMode(window_, &got) != 0 ||
          SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) != 0)
        return false;
    } else if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      return false;
    }
    mode_ = mode;
    return true;
  }

  void set_size_factor(double factor) override {
    if (!(factor > 0)) return;
    size_factor_ = factor;
    if (!window_ || mode_ != WindowMode::Windowed ||
        (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED)) != 0)
      return;
    const auto [w, h] = window_size();
    SDL_SetWindowSize(window_, w, h);
  }

  bool has_focus() override { return focused_; }

  void message_box(std::string_view title, std::string_view text) override {
    const std::string t(title), m(text);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, t.c_str(), m.c_str(), window_) != 0)
      std::fprintf(stderr, "%s: %s\n", t.c_str(), m.c_str());
  }

  void menu_changed(const std::vector<MenuItem>& items) override {
    menu_items_ = items;
    if (menu_) menu_->set_items(items);
  }

  void start_audio(Mixer& mixer) override {
    if (!options_.audio || audio_device_) return;
    if (!audio_started_) {
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return no_audio();
      audio_started_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = Mixer::kRate;
    want.format = AUDIO_S16SYS;
    want.channels = Mixer::kChannels;
    want.samples = 1024;
    want.callback = feed_audio;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    audio_device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts if needed
    if (!audio_device_) return no_audio();
    mixer_ = &mixer;
    SDL_PauseAudioDevice(audio_device_, 0);
  }

 private:
  void show_texture() {
    const int out_w = fit_to_output();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect dest{dest_.x, dest_.y, dest_.w, dest_.h};
    SDL_RenderCopy(renderer_, frame_texture_, nullptr, &dest);
    draw_menu(out_w);
    SDL_RenderPresent(renderer_);
    reshow_ = false;
    menu_height_shown_ = menu_ ? menu_->overlay_height() : 0;
    keep_pace();
  }

  // One refresh period per frame shown: the vertical blank paces a present when the display
  // waits for it; where it does not (no vsync, a virtual display) and for a frame not shown
  // again, the rest of the period is slept, so the loop never spins.
  void keep_pace() {
    const int rate = refresh_rate();
    const Uint32 period = Uint32(1000 / (rate >= 20 ? rate : 60));
    const Uint32 now = SDL_GetTicks();
    const Uint32 since = now - last_shown_;
    // A present that already waited most of a period was paced by the display.
    if (since + 2 < period) SDL_Delay(period - since);
    last_shown_ = SDL_GetTicks();
  }

  std::pair<int, int> window_size() const {
    return {std::max(1, int(std::lround(frame_w_ * size_factor_))),
            std::max(1, int(std::lround(frame_h_ * size_factor_)))};
  }

  int display() const {
    const int index = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    return index < 0 ? 0 : index;
  }

  // Output pixels per window point (above 1 on HiDPI screens).
  double pixels_per_point() const {
    int w = 0, h = 0, out_w = 0, out_h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &out_w, &out_h) != 0 || w <= 0)
      return 1.0;
    return std::max(1.0, double(out_w) / w);
  }

  void no_audio() {
    std::fprintf(stderr, "zefr: no audio device (%s); playing silently\n", SDL_GetError());
  }

  void set_icon(const Image& icon) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Pixel*>(icon.pixels.data()), icon.width, icon.height, 32, icon.width * 4,
        SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
  }

  // Places the frame in the window's output as it is now; returns the output's width.
  int fit_to_output() {
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    dest_ = fit_frame(frame_w_, frame_h_, out_w, out_h, options_.whole_multiples);
    return out_w;
  }

  // A new window size moves the frame at once, and the pointer, though it did not move, now
  // lies over another game pixel: clicks and keys act where it is now.
  void follow_resize(InputState& input) {
    if (!renderer_) return;
    fit_to_output();
    double px = 0, py = 0;
    if (pointer_known_) pointer_at(pointer_x_, pointer_y_, input, px, py);
  }

  // Window points to output pixels.
  void to_output(int x, int y, double& px, double& py) const {
    const double scale = pixels_per_point();
    px = x * scale;
    py = y * scale;
  }

  void pointer_at(int x, int y, InputState& input, double& px, double& py) {
    pointer_x_ = x, pointer_y_ = y;
    pointer_known_ = true;
    to_output(x, y, px, py);
    output_to_frame(dest_, frame_w_, frame_h_, px, py, input.mouse_x, input.mouse_y);
  }

  void handle(const SDL_Event& e, InputState& input) {
    if (gamepads_.handle(e, input)) return;
    double px = 0, py = 0;
    switch (e.type) {
      case SDL_QUIT:  // an interrupt or termination signal: the game ends now
        closed_ = true;
        break;
      case SDL_WINDOWEVENT:
        reshow_ = true;  // uncovered, moved, resized, shown: drawn again to be safe
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) input.close_requested = true;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) follow_resize(input);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          focused_ = false;
          release_all(input);
        }
        break;
      case SDL_KEYDOWN: {
        const int code = directinput_code(e.key.keysym.scancode);
        if (code == 0) break;
        if (menu_ && menu_->key_down(code)) break;
        set_key(input, code, true);
        break;
      }
      case SDL_KEYUP: {
        const int code = directinput_code(e.key.keysym.scancode);
        if (code == 0) break;
        if (menu_) menu_->key_up(code);
        set_key(input, code, false);  // a release always reaches the game: no stuck keys
        break;
      }
      case SDL_MOUSEMOTION:
        pointer_at(e.motion.x, e.motion.y, input, px, py);
        if (menu_) menu_->pointer_moved(int(px), int(py));
        break;
      case SDL_MOUSEBUTTONDOWN:
        pointer_at(e.button.x, e.button.y, input, px, py);
        if (menu_ && menu_->button_down(int(px), int(py))) break;
        set_button(input, button_bit(e.button.button), true);
        break;
      case SDL_MOUSEBUTTONUP:
        pointer_at(e.button.x, e.button.y, input, px, py);
        if (menu_) menu_->button_up(int(px), int(py));
        set_button(input, button_bit(e.button.button), false);
        break;
      case SDL_MOUSEWHEEL:
        if (menu_ && menu_->is_open()) break;
        input.wheel += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        break;
      case SDL_DROPFILE:
        if (e.drop.file) input.dropped.emplace_back(e.drop.file);
        SDL_free(e.drop.file);
        break;
      case SDL_TEXTINPUT:
        if (!menu_ || !menu_->is_open()) input.typed += e.text.text;
        break;
      default:
        break;
    }
  }

  void draw_menu(int out_w) {
    const int h = menu_ ? menu_->overlay_height() : 0;
    if (h <= 0 || out_w <= 0) return;
    if (overlay_.width != out_w || overlay_.height != h) {
      overlay_ = Image(out_w, h);
      if (overlay_texture_) SDL_DestroyTexture(overlay_texture_);
      overlay_texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, out_w, h);
      if (!overlay_texture_) return;
      SDL_SetTextureBlendMode(overlay_texture_, SDL_BLENDMODE_BLEND);
    } else {
      std::fill(overlay_.pixels.begin(), overlay_.pixels.end(), Pixel{});
    }
    if (!overlay_texture_) return;
    menu_->draw(overlay_);
    SDL_UpdateTexture(overlay_texture_, nullptr, overlay_.pixels.data(), out_w * 4);
    const SDL_Rect where{0, 0, out_w, h};
    SDL_RenderCopy(renderer_, overlay_texture_, nullptr, &where);
  }

  SdlOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frame_texture_ = nullptr;
  SDL_Texture* overlay_texture_ = nullptr;
  int tex_w_ = 0, tex_h_ = 0;
  int frame_w_ = 640, frame_h_ = 480;
  double size_factor_ = 1.0;
  WindowMode mode_ = WindowMode::Windowed;
  ScreenRect dest_;
  int pointer_x_ = 0, pointer_y_ = 0;  // window points, as the last pointer event had it
  bool pointer_known_ = false;
  bool closed_ = true;
  bool focused_ = true;
  bool reshow_ = false;  // the window needs the frame shown again
  int menu_height_shown_ = 0;
  Uint32 last_shown_ = 0;  // SDL ticks when the last frame's period began
  std::vector<MenuItem> menu_items_;
  std::unique_ptr<MenuText> menu_text_;
  std::unique_ptr<MenuBar> menu_;
  Image overlay_;
  bool audio_started_ = false;
  SDL_AudioDeviceID audio_device_ = 0;
  Mixer* mixer_ = nullptr;
  Gamepads gamepads_;
};

}  // namespace

std::unique_ptr<Backend> make_sdl_backend(const SdlOptions& options, std::string& error) {
  if (SDL_InitSubSystem(kVideoSystems) != 0) {
    error = std::string("cannot start the window system: ") + SDL_GetError();
    return nullptr;
  }
  SDL_InitSubSystem(kPadSystems);  // plugged-in pads then arrive as events
  return std::make_unique<SdlBackend>(options);
}

}  // namespace zefr
