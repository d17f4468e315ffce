// The headless backend: virtual time, replayed input, shots and the mixer's output on disk.
#include "platform/headless/headless_backend.h"

#include <cstdio>
#include <deque>
#include <map>
#include <utility>

#include "platform/audio/mixer.h"
#include "platform/files.h"
#include "platform/headless/events.h"
#include "platform/headless/virtual_calendar.h"
#include "platform/headless/wav_writer.h"
#include "platform/png.h"

namespace zefr {
namespace {

using headless::Event;
using headless::EventKind;

class HeadlessBackend : public Backend {
 public:
  // The parser gives events sorted by frame, so the deque is consumed from the front. Shots go
  // into a multimap keyed by frame, so one present can write several files.
  HeadlessBackend(const HeadlessOptions& options, std::vector<Event> events)
      : options_(options), events_(events.begin(), events.end()) {
    for (const auto& [frame, path] : options.shots) shots_.emplace(frame, path);
  }
  // Closing here flushes the sound up to the current virtual time and fixes the WAV header.
  ~HeadlessBackend() override { close(); }

  // An empty audio_out means no file: the writer stays closed and its append calls do nothing.
  bool open_audio_file(std::string& error) {
    return options_.audio_out.empty() ||
           wav_.open(options_.audio_out, Mixer::kRate, Mixer::kChannels, error);
  }

  bool open(const WindowConfig& config) override {
    config_ = config;
    return true;
  }

  void close() override {
    // Sound is pulled up to the current virtual time before the file is finished, so the WAV
    // length matches the run.
    catch_up_audio();
    if (wav_.is_open() && !wav_.finish())
      std::fprintf(stderr, "zefr: %s: could not write the sound output\n",
                   options_.audio_out.c_str());
    // From here on, any catch-up writes silence instead of calling the mixer.
    mixer_ = nullptr;
  }

  bool pump(InputState& input) override {
    if (closed_) return false;
    // The limit is checked before events are applied. With max_frames 2, the pump after the second
    // present returns false, and events of frame 2 are never applied.
    if (options_.max_frames >= 0 && presented_ >= options_.max_frames) closed_ = true;
    // Releases run before new events. With `3 key 0x1C` and `4 key 0x1C`, at frame 4 the key is
    // first released and then pressed again, so it ends up held.
    release_due();
    while (!closed_ && !events_.empty() && events_.front().frame <= presented_) {
      apply(events_.front());
      events_.pop_front();
    }
    if (closed_) return false;
    // Held keys, pointer and buttons replace the caller's values. Edges, wheel, dropped paths,
    // menu choices, typed text and the close request are added to the caller's values and then
    // cleared here, so each is handed over once.
    input.keys = held_.keys;
    input.mouse_x = held_.mouse_x;
    input.mouse_y = held_.mouse_y;
    input.buttons = held_.buttons;
    input.edges.insert(input.edges.end(), held_.edges.begin(), held_.edges.end());
    held_.edges.clear();
    input.focused = focused_;
    input.wheel += wheel_;
    for (std::string& path : dropped_) input.dropped.push_back(std::move(path));
    for (std::string& caption : menu_chosen_) input.menu_chosen.push_back(std::move(caption));
    input.typed += typed_;
    input.close_requested |= std::exchange(close_requested_, false);
    wheel_ = 0;
    dropped_.clear();
    menu_chosen_.clear();
    typed_.clear();
    return true;
  }

  void present(const Image& back_buffer) override {
    // Time moves first, so the audio for the period is written; then the frame count rises. At 60
    // Hz each present adds 16666 µs, because the remainder of 1000000 / 60 is dropped.
    advance(1000000 / options_.refresh_rate);
    ++presented_;
    // Shot frame numbers are 1-based: the entry for frame 1 is written at the first present, from
    // the back buffer as presented.
    auto [first, last] = shots_.equal_range(presented_);
    for (auto it = first; it != last; ++it) {
      std::string error;
      if (!write_png_file(back_buffer, it->second, &error))
        std::fprintf(stderr, "zefr: shot of frame %d: %s\n", presented_, error.c_str());
    }
  }

  uint32_t now_ms() override {
    // Reading the clock moves time on but does not catch up the audio. That happens at the next
    // present, sleep or close.
    now_us_ += kClockReadingCostUs;
    // The result is whole milliseconds, truncated; the uint32_t value wraps after about 49.7 days
    // of virtual time.
    return uint32_t(now_us_ / 1000);
  }

  void sleep_ms(int ms) override {
    if (ms > 0) advance(int64_t(ms) * 1000);
  }

  int refresh_rate() override { return options_.refresh_rate; }
  std::pair<int, int> work_area() override { return {options_.work_width, options_.work_height}; }
  void set_title(std::string_view utf8) override { config_.title_utf8 = utf8; }
  void set_windowed(bool windowed) override { config_.windowed = windowed; }
  void set_size_factor(double factor) override { config_.size_factor = factor; }
  bool has_focus() override { return focused_; }

  void message_box(std::string_view title_utf8, std::string_view text_utf8) override {
    std::fprintf(stderr, "[%.*s] %.*s\n", int(title_utf8.size()), title_utf8.data(),
                 int(text_utf8.size()), text_utf8.data());
  }

  void menu_changed(const std::vector<MenuItem>& items) override { menu_ = items; }
  // A headless run starts no browser; it says what it would have opened.
  bool open_web_address(std::string_view utf8, std::string&) override {
    std::fprintf(stderr, "zefr: web address not opened while headless: %.*s\n", int(utf8.size()),
                 utf8.data());
    // Reports success even though nothing was opened.
    return true;
  }

  // Only whole seconds of virtual time move the calendar.
  LocalTime local_time() override { return headless::local_time_after(now_us_ / 1000000); }

  void start_audio(Mixer& mixer) override {
    catch_up_audio();  // time before the mixer existed is silence
    mixer_ = &mixer;
  }

 private:
  // Moves virtual time on and feeds the sound output up to the new time.
  void advance(int64_t us) {
    now_us_ += us;
    catch_up_audio();
  }

  // Pulls from the mixer exactly the frames that virtual time has reached: the frame count is
  // recomputed from the total time each call, so no fraction of a frame is ever lost.
  void catch_up_audio() {
    // Floor of the total frames owed so far. For a rate R, after three 60 Hz presents (49998 µs),
    // due is 49998 * R / 1000000 rounded down, and each later call adds only the difference.
    int64_t due = now_us_ * Mixer::kRate / 1000000;
    while (audio_frames_ < due) {
      // At most kChunkFrames frames are produced per pass, so chunk_ never overflows however long
      // a sleep was.
      int frames = int(std::min<int64_t>(due - audio_frames_, kChunkFrames));
      int16_t* samples = chunk_.data();
      if (mixer_) {
        mixer_->service();  // streams decode ahead here, as the window backend does each pump
        mixer_->mix(samples, frames);
      } else {
        // Without a mixer, the chunk is zeroed for every channel of each frame, which writes
        // silence.
        std::fill(chunk_.begin(), chunk_.begin() + frames * Mixer::kChannels, int16_t{0});
      }
      wav_.append(samples, frames);
      audio_frames_ += frames;
    }
  }

  void apply(const Event& e) {
    switch (e.kind) {
      case EventKind::Move:
        held_.mouse_x = e.a, held_.mouse_y = e.b;
        break;
      case EventKind::Down:
        set_button(held_, e.a, true);
        break;
      case EventKind::Up:
        set_button(held_, e.a, false);
        break;
      case EventKind::Click:
        held_.mouse_x = e.a, held_.mouse_y = e.b;
        set_button(held_, kMouseLeft, true);
        // The release is queued rather than applied, so the game sees the button held until
        // another frame has been presented.
        releases_.push_back({presented_ + 1, EventKind::Up, kMouseLeft, 0, {}});
        break;
      case EventKind::Wheel:
        wheel_ += e.a;
        break;
      case EventKind::KeyDown:
        set_key(held_, e.a, true);
        break;
      case EventKind::KeyUp:
        set_key(held_, e.a, false);
        break;
      case EventKind::Key:
        set_key(held_, e.a, true);
        // The key is released the same way, through releases_, one presented frame later.
        releases_.push_back({presented_ + 1, EventKind::KeyUp, e.a, 0, {}});
        break;
      case EventKind::Drop:
        dropped_.push_back(e.text);
        break;
      case EventKind::Focus:
        focused_ = e.a != 0;
        break;
      case EventKind::Menu:
        menu_chosen_.push_back(e.text);
        break;
      case EventKind::Text:
        typed_ += e.text;
        break;
      case EventKind::Close:
        close_requested_ = true;  // the close button: the game asks before it ends
        break;
    }
  }

  // The releases of earlier clicks and key presses that are due now, before new events.
  void release_due() {
    // Releases that are not yet due are kept in order for later pumps.
    std::vector<Event> later;
    for (const Event& e : releases_) {
      if (e.frame <= presented_) {
        apply(e);
      } else {
        later.push_back(e);
      }
    }
    releases_ = std::move(later);
  }

  static constexpr int kChunkFrames = 4096;

  HeadlessOptions options_;
  std::deque<Event> events_;
  std::vector<Event> releases_;
  std::multimap<int, std::string> shots_;
  WindowConfig config_;
  std::vector<MenuItem> menu_;

  int64_t now_us_ = 0;
  int presented_ = 0;
  bool closed_ = false;

  InputState held_;  // keys, buttons and pointer, with the edges not yet pumped
  int wheel_ = 0;
  // Focus starts on and stays on until a focus 0 event.
  bool focused_ = true;
  bool close_requested_ = false;
  std::vector<std::string> dropped_, menu_chosen_;
  std::string typed_;

  Mixer* mixer_ = nullptr;
  headless::WavWriter wav_;
  // Frames already written, compared with the count that virtual time has reached.
  int64_t audio_frames_ = 0;
  std::array<int16_t, kChunkFrames * Mixer::kChannels> chunk_{};
};

}  // namespace

std::unique_ptr<Backend> make_headless_backend(const HeadlessOptions& options, std::string& error) {
  // The range 1..1000 keeps the refresh period 1000000 / refresh_rate at 1000 µs or more, and
  // never divides by zero.
  if (options.refresh_rate <= 0 || options.refresh_rate > 1000) {
    error = "refresh rate " + std::to_string(options.refresh_rate) + " is outside 1..1000";
    return nullptr;
  }
  if (options.work_width <= 0 || options.work_height <= 0) {
    error = "work area must be positive";
    return nullptr;
  }
  for (const auto& [frame, path] : options.shots) {
    // Frame 0 could never match, because presented frames are counted from 1.
    if (frame < 1 || path.empty()) {
      error = "shot frame " + std::to_string(frame) + " must be 1 or more, with a file name";
      return nullptr;
    }
  }
  std::vector<Event> events;
  if (!options.events_path.empty()) {
    std::vector<uint8_t> bytes;
    // The events file is read whole and parsed before the backend exists. A read or parse failure
    // leaves `error` as set by that call, and a parse error carries the events path and line.
    if (!read_file(options.events_path, bytes, error)) return nullptr;
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::optional<std::vector<Event>> parsed =
        headless::parse_events(text, options.events_path, error);
    if (!parsed) return nullptr;
    events = std::move(*parsed);
  }
  auto backend = std::make_unique<HeadlessBackend>(options, std::move(events));
  // The WAV file is opened last; if that fails, the backend is destroyed before any frame runs.
  if (!backend->open_audio_file(error)) return nullptr;
  return backend;
}

}  // namespace zefr
