#include <gtest/gtest.h>

#include "graphics/layer_values.h"
#include "graphics/picture_store.h"
#include "layers_fixture.h"

namespace zefr::graphics_test {
namespace {

using gfx::colour_literal;

TEST(ColourLiteral, ReadsThreeOrFourDigitsEachTimesSixteen) {
  struct Case {
    const char* name;
    bool literal;
    Pixel colour;
  };
  const Case cases[] = {
      {"SF00", true, rgb(240, 0, 0, 255)},
      {"SF008", true, rgb(240, 0, 0, 128)},  // the 4th digit is alpha
      {"S0A0", true, rgb(0, 160, 0, 255)},
      {"SAKU", true, rgb(160, 255, 255, 255)},  // non-hex characters give 255
      {"Sf00", true, rgb(255, 0, 0, 255)},      // lower case is no digit once past upper-casing
      {"S00", false, {}},
      {"S00000", false, {}},
      {"BF00", false, {}},
  };
  for (const Case& c : cases) {
    const auto got = colour_literal(c.name);
    ASSERT_EQ(got.has_value(), c.literal) << c.name;
    if (c.literal) EXPECT_EQ(*got, c.colour) << c.name;
  }
}

class PictureNames : public LayersTest {};

TEST_F(PictureNames, VariantTableRewritesTheFirstMatchingKey) {
  e().layers.variants = {{"CHR", {"_A", "_B"}}, {"BG", {"1", "2"}}};
  struct Case {
    int32_t chr_selector, bg_selector;
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {0, 0, "chr_a", "CHR_A"},  // every selector off: only upper-cased
      {2, 0, "chr_a", "CHR_B"},  // alternative "_A" found, replaced by alternative 2
      {1, 0, "CHR_B", "CHR_A"}, {2, 0, "CHR", "CHR"},        // no alternative occurs: unchanged
      {0, 2, "bg1", "BG2"},     {1, 2, "chr_b1", "CHR_A1"},  // the first key that applies decides
      {9, 0, "CHR_A", "CHR_A"},  // a selector past the list leaves the name
  };
  for (const Case& c : cases) {
    e().vars.s[700] = c.chr_selector;
    e().vars.s[701] = c.bg_selector;
    EXPECT_EQ(gfx::normalise_name(e(), c.in), c.out) << c.in;
  }
}

}  // namespace
}  // namespace zefr::graphics_test
