/*
 * An Image keeps its pixels top row first, each as blue, green, red and alpha bytes.
 */
#include <gtest/gtest.h>

#include "platform/image.h"

namespace zefr {
namespace {

TEST(Image, RowsAreTopDownBgra) {
  Image img(3, 2, Pixel{1, 2, 3, 4});
  img.at(2, 1) = Pixel{9, 8, 7, 6};
  const auto* bytes = reinterpret_cast<const uint8_t*>(img.pixels.data());
  EXPECT_EQ(bytes[0], 1);  // blue first
  EXPECT_EQ(bytes[3], 4);  // alpha last
  // Row 1 of a 3-wide image starts at pixel 3, so pixel (2, 1) starts at byte (3 + 2) * 4 = 20.
  EXPECT_EQ(bytes[(1 * 3 + 2) * 4], 9);
  EXPECT_EQ(img.row(1)[2], (Pixel{9, 8, 7, 6}));
}

}  // namespace
}  // namespace zefr
