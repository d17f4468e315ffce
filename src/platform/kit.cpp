// The kit: window and start, timing, input, the window menu and dropped files.
#include "platform/kit.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/kit_state.h"
#include "platform/render/fast/fast_kernels.h"
#include "platform/text_codec.h"
#include "platform/web_address.h"

namespace zefr {

Kit::Kit(std::unique_ptr<Backend> backend)
    : backend_(std::move(backend)), state_(std::make_unique<State>()) {
  // The fastest row kernels this processor runs; they give the reference kernels' bytes.
  state_->renderer.kernels = render::fast_kernels();
}

Kit::~Kit() {
  // Ends only a kit whose start succeeded, so a kit that never opened its window never asks the
  // backend to close.
  if (state_->started) end();
}

// --- start and window -------------------------------------------------------------------

void Kit::set_archive_extension(std::string_view ext) {
  state_->archive_extension = ext;
}
void Kit::set_log(bool on) {
  state_->log = on;
}

int Kit::set_screen_mode(int width, int height, int bits, int /*hz: the display decides*/) {
  // Refusal happens before anything is stored: 640x480 at 8 bits, or a side beyond kMaxImageSide,
  // returns -1 and keeps the old size.
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide ||
      (bits != 32 && bits != 24 && bits != 16))
    return -1;
  state_->config.width = width;
  state_->config.height = height;
  // Once started, a back buffer of the new size is made at once; before start, start makes it from
  // the stored config.
  if (state_->started) state_->new_back_buffer();
  return 0;
}

int Kit::screen_width() const {
  return state_->config.width;
}
int Kit::screen_height() const {
  return state_->config.height;
}

void Kit::set_windowed(bool windowed) {
  state_->config.windowed = windowed;
  if (state_->started) backend_->set_windowed(windowed);
}

int Kit::open_web_address(std::string_view sjis) {
  const std::string utf8 = text::sjis_to_utf8_lossy(sjis);
  // The check runs on the UTF-8 text, so the backend is only ever asked to open an http or https
  // address.
  if (!is_web_address(utf8)) {
    std::string shown = utf8;  // control characters are not sent to the terminal
    for (char& c : shown)
      if (uint8_t(c) < 0x20 || c == 0x7F) c = '?';
    std::fprintf(stderr, "zefr: only http and https addresses are opened, not \"%s\"\n",
                 shown.c_str());
    return -1;
  }
  std::string error;
  // The backend fills `error` only when it fails; its reason goes to stderr.
  if (backend_->open_web_address(utf8, error)) return 0;
  std::fprintf(stderr, "zefr: %s\n", error.c_str());
  return -1;
}

int Kit::set_window_mode(WindowMode mode, int width, int height) {
  // The windowed flag is stored even before start, so open uses it; the width and height reach
  // only a started backend.
  state_->config.windowed = mode == WindowMode::Windowed;
  if (!state_->started) return 0;
  return backend_->set_window_mode(mode, width, height) ? 0 : -1;
}

void Kit::allow_resizing(bool allow) {
  state_->config.resizable = allow;
}
void Kit::set_window_icon(int resource_id) {
  state_->icon_resource = resource_id;
}

void Kit::set_window_title(std::string_view sjis) {
  state_->config.title_utf8 = text::sjis_to_utf8_lossy(sjis);
  if (state_->started) backend_->set_title(state_->config.title_utf8);
}

// The window keeps one factor; a vertical factor other than -1 (the same) is not supported
// by any backend, so the horizontal one is used for both.
void Kit::set_window_size_factor(double x, double /*y*/) {
  // The negated test also refuses NaN, so any factor outside (0, 16] leaves the old one in place.
  if (!(x > 0.0) || x > 16.0) return;
  state_->size_factor = x;
  // The factor is kept twice: size_factor answers window_size_factor, and config.size_factor is
  // what open reads.
  state_->config.size_factor = x;
  if (state_->started) backend_->set_size_factor(x);
}

double Kit::window_size_factor() const {
  return state_->size_factor;
}
std::pair<int, int> Kit::work_area() {
  return backend_->work_area();
}
int Kit::refresh_rate() {
  return backend_->refresh_rate();
}

int Kit::start() {
  // A second start is a no-op that returns 0.
  if (state_->started) return 0;
  if (!backend_->open(state_->config)) return -1;
  state_->started = true;
  state_->closed = false;
  // Settings made before start reach the backend only here, after open succeeded, because the
  // setters skip the backend until started is set.
  state_->new_back_buffer();
  backend_->menu_changed(state_->menu);
  backend_->show_cursor(state_->cursor_shown);
  backend_->start_audio(*state_->mixer);
  return 0;
}

void Kit::end() {
  if (!state_->started) return;
  backend_->close();
  state_->started = false;
}

int Kit::process_messages() {
  State& s = *state_;
  // Returns -1 before start and on every call after the backend reported the window closed; only
  // start clears closed.
  if (!s.started || s.closed) return -1;
  // The keys before this pump are saved first, then the per-pump lists are emptied so `input`
  // holds only what this pump adds.
  s.previous_keys = s.seen.keys();
  s.input.edges.clear();
  s.input.wheel = 0;
  s.input.dropped.clear();
  s.input.menu_chosen.clear();
  s.input.typed.clear();
  if (!backend_->pump(s.input)) {
    s.closed = true;
    return -1;
  }
  // Wheel notches, dropped paths, menu choices and the close request move into kit-level queues
  // that outlive later pumps until the game takes them.
  s.seen.advance(s.input);
  s.wheel += s.input.wheel;
  for (std::string& path : s.input.dropped) s.dropped.push_back(std::move(path));
  for (std::string& caption : s.input.menu_chosen) s.menu_chosen.push_back(std::move(caption));
  // The exchange clears the pump's flag so one press counts once, while the |= keeps an untaken
  // request across pumps.
  s.close_requested |= std::exchange(s.input.close_requested, false);
  feed_text_entry();
  return 0;
}

bool Kit::take_close_request() {
  return std::exchange(state_->close_requested, false);
}

bool Kit::has_focus() {
  return backend_->has_focus();
}

void Kit::set_graphics_restore(std::function<void()> routine) {
  state_->graphics_restore = std::move(routine);
}

void Kit::message_box(std::string_view title_sjis, std::string_view text_sjis) {
  backend_->message_box(text::sjis_to_utf8_lossy(title_sjis), text::sjis_to_utf8_lossy(text_sjis));
}

// --- window menu -------------------------------------------------------------------------

namespace {

// Captions are compared after the same GBK-to-UTF-8 conversion menu_add_item stores; when captions
// repeat, the first match wins.
MenuItem* find_item(std::vector<MenuItem>& menu, std::string_view caption_gbk) {
  std::string caption = text::gbk_to_utf8_lossy(caption_gbk);
  auto it = std::find_if(menu.begin(), menu.end(),
                         [&](const MenuItem& item) { return item.caption == caption; });
  return it == menu.end() ? nullptr : &*it;
}

}  // namespace

void Kit::menu_add_item(std::string_view parent_gbk, std::string_view caption_gbk) {
  MenuItem item;
  item.parent = text::gbk_to_utf8_lossy(parent_gbk);
  item.caption = text::gbk_to_utf8_lossy(caption_gbk);
  state_->menu.push_back(std::move(item));
  if (state_->started) backend_->menu_changed(state_->menu);
}

void Kit::menu_remove_all() {
  state_->menu.clear();
  // Pending choices go too, so a choice made before the clear is never reported for a new item
  // with the same caption.
  state_->menu_chosen.clear();
  if (state_->started) backend_->menu_changed(state_->menu);
}

void Kit::menu_enable(std::string_view caption_gbk, bool enabled) {
  MenuItem* item = find_item(state_->menu, caption_gbk);
  // An unknown caption or an unchanged flag skips the backend's menu_changed.
  if (!item || item->enabled == enabled) return;
  item->enabled = enabled;
  if (state_->started) backend_->menu_changed(state_->menu);
}

void Kit::menu_check(std::string_view caption_gbk, bool checked) {
  MenuItem* item = find_item(state_->menu, caption_gbk);
  if (!item || item->checked == checked) return;
  item->checked = checked;
  if (state_->started) backend_->menu_changed(state_->menu);
}

bool Kit::menu_item_chosen(std::string_view caption_gbk) {
  std::string caption = text::gbk_to_utf8_lossy(caption_gbk);
  auto& chosen = state_->menu_chosen;
  // Erasing only the first match makes this true once per choice: two choices of the same item
  // give true twice.
  auto it = std::find(chosen.begin(), chosen.end(), caption);
  if (it == chosen.end()) return false;
  chosen.erase(it);
  return true;
}

// --- dropped files -----------------------------------------------------------------------

int Kit::dropped_count() const {
  return int(state_->dropped.size());
}

// Paths come out oldest first; on -1 `path` is left unchanged.
int Kit::take_dropped(std::string& path) {
  if (state_->dropped.empty()) return -1;
  path = std::move(state_->dropped.front());
  state_->dropped.pop_front();
  return 0;
}

void Kit::clear_dropped() {
  state_->dropped.clear();
}

// --- timing ------------------------------------------------------------------------------

uint32_t Kit::now_ms() {
  return backend_->now_ms();
}

void Kit::sleep_ms(int ms) {
  // Zero or negative durations return at once without reaching the backend.
  if (ms > 0) backend_->sleep_ms(ms);
}

LocalTime Kit::local_time() {
  return backend_->local_time();
}

// --- input -------------------------------------------------------------------------------

const std::array<uint8_t, 256>& Kit::key_states() const {
  // Input reads go through seen, which only process_messages advances, so they hold still between
  // pumps.
  return state_->seen.keys();
}

bool Kit::any_key_pressed() const {
  const auto& keys = state_->seen.keys();
  return std::any_of(keys.begin(), keys.end(), [](uint8_t k) { return k != 0; });
}

void Kit::mouse_position(int& x, int& y) const {
  x = state_->seen.mouse_x();
  y = state_->seen.mouse_y();
}

int Kit::mouse_buttons() const {
  return state_->seen.buttons();
}

int Kit::take_wheel() {
  // The sum of all pumps since the last take: pumps adding 2 then -1 give 1, and the next call
  // gives 0.
  int notches = state_->wheel;
  state_->wheel = 0;
  return notches;
}

// The pointer moves at once for the game; a window backend follows at its next pump.
void Kit::set_mouse_position(int x, int y) {
  state_->input.mouse_x = x;
  state_->input.mouse_y = y;
  // Both the pump's input and seen move, so mouse_position reports the new place before the next
  // pump.
  state_->seen.move_pointer(x, y);
}

void Kit::show_cursor(bool show) {
  // Only stored here; start hands it to the backend.
  state_->cursor_shown = show;
}

// --- archive-aware file access -------------------------------------------------------------

void Kit::set_path_resolver(PathResolver resolver) {
  state_->path_resolver = std::move(resolver);
}

bool Kit::read_path(std::string_view path, std::vector<uint8_t>& out) {
  // `out` is emptied first so a failed read never leaves stale bytes; with no resolver set the
  // result is false.
  out.clear();
  return state_->path_resolver && state_->path_resolver(path, out);
}

Mixer& Kit::mixer() {
  return *state_->mixer;
}

}  // namespace zefr
