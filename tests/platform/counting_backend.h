// The headless backend, counting the frames shown anew (whole or a region of them) and those
// shown unchanged, and checking that what is not shown again is what was shown last.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/region_present.h"

namespace zefr {

class CountingBackend : public Backend, public RegionPresent {
 public:
  enum class Shown { Whole, Region, Unchanged };

  explicit CountingBackend(std::unique_ptr<Backend> inner) : inner_(std::move(inner)) {}
  bool open(const WindowConfig& c) override { return inner_->open(c); }
  void close() override { inner_->close(); }
  bool pump(InputState& input) override { return inner_->pump(input); }
  void present(const Image& frame) override {
    ++shown;
    last_shown = Shown::Whole;
    box = {0, 0, frame.width, frame.height};
    last = frame;
    inner_->present(frame);
  }
  void present_region(const Image& frame, const render::Box& changed) override {
    ++shown;
    ++regions;
    last_shown = Shown::Region;
    box = changed;
    EXPECT_FALSE(changed.empty());
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x)
        if (x < changed.x0 || x >= changed.x1 || y < changed.y0 || y >= changed.y1)
          ASSERT_EQ(frame.at(x, y), last.at(x, y)) << "outside the region at " << x << "," << y;
    last = frame;
    inner_->present(frame);
  }
  void present_unchanged(const Image& frame) override {
    ++unchanged;
    last_shown = Shown::Unchanged;
    box = {};
    EXPECT_EQ(frame.pixels, last.pixels) << "an unchanged frame differs from the one shown";
    inner_->present_unchanged(frame);
  }
  uint32_t now_ms() override { return inner_->now_ms(); }
  void sleep_ms(int ms) override { inner_->sleep_ms(ms); }
  int refresh_rate() override { return inner_->refresh_rate(); }
  std::pair<int, int> work_area() override { return inner_->work_area(); }
  void set_title(std::string_view t) override { inner_->set_title(t); }
  void set_windowed(bool w) override { inner_->set_windowed(w); }
  void set_size_factor(double f) override { inner_->set_size_factor(f); }
  bool has_focus() override { return inner_->has_focus(); }
  void message_box(std::string_view, std::string_view) override {}
  void menu_changed(const std::vector<MenuItem>&) override {}
  void start_audio(Mixer&) override {}

  int shown = 0;    // whole or a region
  int regions = 0;  // of them, a region only
  int unchanged = 0;
  Shown last_shown = Shown::Unchanged;
  render::Box box;  // what the last present showed anew
  Image last;

 private:
  std::unique_ptr<Backend> inner_;
};

}  // namespace zefr
