// Golden pictures for every test program: a picture compared exactly with the expected one in
// tests/data/golden/GROUP/NAME.png. ZEFR_REBASELINE=1 rewrites the expected picture instead
// (look at it before committing it); a mismatch writes the actual picture and a difference
// picture (magenta where they differ) beside the build and names them.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>

#include "platform/image.h"
#include "platform/png.h"

namespace zefr::test_support {

// "" when `actual` equals the expected picture; otherwise what differs and where to look.
inline std::string compare_with_golden(const Image& actual, const std::string& group,
                                       const std::string& name) {
  const std::filesystem::path expected_path =
      std::filesystem::path(ZEFR_TEST_DATA) / "golden" / group / (name + ".png");
  std::string error;
  const char* rebaseline = std::getenv("ZEFR_REBASELINE");
  if (rebaseline && std::string(rebaseline) == "1") {
    std::filesystem::create_directories(expected_path.parent_path());
    return write_png_file(actual, expected_path.string(), &error) ? "" : error;
  }
  std::ifstream in(expected_path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto expected =
      read_png(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), &error);
  if (!expected) return "expected picture " + expected_path.string() + " unreadable: " + error;
  if (expected->width == actual.width && expected->height == actual.height &&
      expected->pixels == actual.pixels)
    return {};
  const std::string out = std::string(ZEFR_BIN_DIR) + "/golden-" + group + "-" + name;
  Image diff(actual.width, actual.height, Pixel{0, 0, 0, 255});
  size_t differing = 0;
  for (int y = 0; y < actual.height; ++y)
    for (int x = 0; x < actual.width; ++x) {
      const bool inside = y < expected->height && x < expected->width;
      if (inside && actual.at(x, y) == expected->at(x, y)) continue;
      diff.at(x, y) = Pixel{255, 0, 255, 255};
      ++differing;
    }
  write_png_file(actual, out + "-actual.png");
  write_png_file(diff, out + "-diff.png");
  return name + ": " + std::to_string(differing) + " pixels differ from " + expected_path.string() +
         "; actual picture " + out + "-actual.png, difference " + out + "-diff.png";
}

}  // namespace zefr::test_support
