// An engine on the headless kit with a save folder of its own, and the save files' checksum
// computed bit by bit, independently of the table the code uses.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "platform/headless/headless_backend.h"
#include "state/engine.h"

namespace zefr::save_test {

namespace fs = std::filesystem;

// Runs the checksum one bit at a time: each byte is xored into the low bits, then each of eight
// right shifts xors in the constant whenever the bit shifted out was 1. The value starts at zero
// and is returned with no final inversion.
inline uint32_t bitwise_checksum(std::span<const uint8_t> bytes) {
  uint32_t c = 0;
  for (uint8_t b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? (c >> 1) ^ 0xEDB88320u : c >> 1;
  }
  return c;
}

// Stores v as four bytes, lowest first, at bytes[at] to bytes[at + 3].
inline void put_u32(std::span<uint8_t> bytes, size_t at, uint32_t v) {
  for (size_t k = 0; k < 4; ++k) bytes[at + k] = uint8_t(v >> (8 * k));
}

// Reads back the four bytes in the order put_u32 writes them.
inline uint32_t get_u32(std::span<const uint8_t> bytes, size_t at) {
  uint32_t v = 0;
  for (size_t k = 0; k < 4; ++k) v |= uint32_t(bytes[at + k]) << (8 * k);
  return v;
}

class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override { engine_ = make_engine(); }
  // The error_code overload keeps a failed removal from throwing during teardown.
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Each Kit stays in kits_ for the fixture's whole life. kits_ is declared before engine_, so
  // engine_ is destroyed before the kit it was built on.
  std::unique_ptr<Engine> make_engine() {
    std::string error;
    kits_.push_back(std::make_unique<Kit>(make_headless_backend({}, error)));
    auto engine = std::make_unique<Engine>(*kits_.back());
    engine->paths.save_dir = dir_.string();
    engine->params.screen_width = 800;
    engine->params.screen_height = 600;
    return engine;
  }

  Engine& engine() { return *engine_; }
  std::string file(const std::string& name) const { return (dir_ / name).string(); }

  // Runs when the fixture is built, before SetUp, giving one folder per suite and test name;
  // anything an earlier run left there is removed first.
  fs::path dir_ = [] {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path d = fs::temp_directory_path() /
                 ("zefr-save-" + std::string(info->test_suite_name()) + "-" + info->name());
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
  }();
  std::vector<std::unique_ptr<Kit>> kits_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace zefr::save_test
