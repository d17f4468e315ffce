/*
 * Tests MenuBar, an overlay menu that consumes key, pointer and button events while open and lets
 * them through while closed. Items come from set_items as (parent, caption, enabled, checked)
 * rows: an empty parent puts the caption on the bar, any other parent puts it in the drop-down
 * list under the bar item with that caption. Choosing an enabled item closes the menu and queues
 * its caption, which take_chosen hands out once and then clears. CellText gives fixed-size glyphs,
 * so positions and heights can be checked as plain numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/menu_bar.h"

namespace zefr {
namespace {

namespace dik {
constexpr int kEscape = 0x01, kReturn = 0x1C, kLeftAlt = 0x38, kF10 = 0x44, kA = 0x1E, kUp = 0xC8,
              kRight = 0xCD, kDown = 0xD0;
}

// Every code point 10 pixels wide, lines 12 high; draws a solid cell per code point so that
// tests can see where text went. With it the bar is 20 pixels high (padding 4).
class CellText : public MenuText {
 public:
  // Counts UTF-8 code points by counting the bytes that are not continuation bytes (10xxxxxx), so
  // "游戏结束", twelve bytes, counts 4 and is 40 pixels wide.
  static int count(std::string_view s) {
    int n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
  }
  int width(std::string_view s) override { return 10 * count(s); }
  int line_height() override { return 12; }
  // Paints only the single pixel row at top, clipped to the image, which lets the caption test
  // tell row 4 from row 10.
  void draw(Image& target, int x, int top, std::string_view s, Pixel colour) override {
    for (int i = 0; i < width(s); ++i)
      if (x + i < target.width && top < target.height) target.at(x + i, top) = colour;
  }
};

// Bar: "游戏结束" at x 4..55, "保存" (disabled) at 56..87, "结束" at 88..119 with the list
// "回想结束" and "X" (checked) below it.
class MenuBarTest : public ::testing::Test {
 protected:
  MenuBarTest() : bar(text) {
    // The rows for one list appear in this order as rows of that list, so "X" is the second row
    // under 结束.
    bar.set_items({{"", "游戏结束", true, false},
                   {"", "保存", false, false},
                   {"", "结束", true, false},
                   {"结束", "回想结束", true, false},
                   {"结束", "X", true, true}});
  }
  CellText text;
  MenuBar bar;
};

TEST_F(MenuBarTest, HiddenUntilAskedAndGameKeysPassThrough) {
  EXPECT_FALSE(bar.is_open());
  EXPECT_EQ(bar.overlay_height(), 0);
  EXPECT_FALSE(bar.key_down(dik::kA));
  EXPECT_FALSE(bar.button_down(10, 10));
  EXPECT_FALSE(bar.pointer_moved(10, 10));
  EXPECT_TRUE(bar.take_chosen().empty());
}

TEST_F(MenuBarTest, F10ThenEnterChoosesTheFirstItemOnce) {
  EXPECT_TRUE(bar.key_down(dik::kF10));
  EXPECT_TRUE(bar.is_open());
  EXPECT_EQ(bar.overlay_height(), 20);
  EXPECT_TRUE(bar.key_down(dik::kA)) << "the open menu takes the keyboard";
  EXPECT_TRUE(bar.key_down(dik::kReturn));
  EXPECT_FALSE(bar.is_open());
  EXPECT_EQ(bar.take_chosen(), std::vector<std::string>{"游戏结束"});
  EXPECT_TRUE(bar.take_chosen().empty());
}

TEST_F(MenuBarTest, KeyboardWalksIntoAList) {
  bar.key_down(dik::kF10);
  bar.key_down(dik::kRight);
  bar.key_down(dik::kRight);
  bar.key_down(dik::kDown);  // opens the list of 结束 on its first row
  // The open list adds two 20-pixel rows plus 2 more pixels beneath the bar.
  EXPECT_EQ(bar.overlay_height(), 20 + 2 + 2 * 20);
  bar.key_down(dik::kDown);
  bar.key_down(dik::kDown);  // wraps to the first row
  bar.key_down(dik::kUp);    // and back to the last
  bar.key_down(dik::kReturn);
  EXPECT_EQ(bar.take_chosen(), std::vector<std::string>{"X"});
}

TEST_F(MenuBarTest, EscapeClosesTheListThenTheBar) {
  bar.key_down(dik::kF10);
  bar.key_down(dik::kRight);
  bar.key_down(dik::kRight);
  // Return on a bar item that has a list opens the list instead of choosing anything.
  bar.key_down(dik::kReturn);
  EXPECT_GT(bar.overlay_height(), 20);
  bar.key_down(dik::kEscape);
  EXPECT_EQ(bar.overlay_height(), 20);
  bar.key_down(dik::kEscape);
  EXPECT_FALSE(bar.is_open());
  EXPECT_TRUE(bar.take_chosen().empty());
}

// Alt toggles the bar only when it is pressed and released with no other key pressed in between.
TEST_F(MenuBarTest, AltAloneTogglesButAltWithAKeyDoesNot) {
  bar.key_down(dik::kLeftAlt);
  bar.key_down(dik::kA);
  bar.key_up(dik::kA);
  bar.key_up(dik::kLeftAlt);
  EXPECT_FALSE(bar.is_open());
  bar.key_down(dik::kLeftAlt);
  EXPECT_TRUE(bar.key_up(dik::kLeftAlt));
  EXPECT_TRUE(bar.is_open());
  bar.key_down(dik::kLeftAlt);
  bar.key_up(dik::kLeftAlt);
  EXPECT_FALSE(bar.is_open());
}

TEST_F(MenuBarTest, PointerAtTheTopEdgeOpensAndLeavingCloses) {
  EXPECT_FALSE(bar.pointer_moved(30, 2));
  EXPECT_TRUE(bar.pointer_moved(30, 0));
  EXPECT_TRUE(bar.is_open());
  bar.pointer_moved(30, 25);
  EXPECT_TRUE(bar.is_open()) << "a little below the bar still keeps it";
  bar.pointer_moved(30, 200);
  EXPECT_FALSE(bar.is_open());
}

TEST_F(MenuBarTest, ClicksChooseEnabledItemsOnly) {
  bar.pointer_moved(30, 0);
  EXPECT_TRUE(bar.button_down(60, 10));  // 保存, disabled
  EXPECT_TRUE(bar.is_open());
  EXPECT_TRUE(bar.take_chosen().empty());
  EXPECT_TRUE(bar.button_down(100, 10));               // 结束 opens its list
  // 20 + 1 + 20 + 5 = 46 lies past the bar and the first 20-pixel row, so it lands on the second
  // row, "X".
  EXPECT_TRUE(bar.button_down(100, 20 + 1 + 20 + 5));  // second row
  EXPECT_EQ(bar.take_chosen(), std::vector<std::string>{"X"});
  EXPECT_FALSE(bar.is_open());
}

TEST_F(MenuBarTest, ClickBesideTheMenuClosesItAndIsTaken) {
  bar.key_down(dik::kF10);
  // A click outside the bar and the list still returns true, so the game never sees the click that
  // closed the menu.
  EXPECT_TRUE(bar.button_down(300, 300));
  EXPECT_FALSE(bar.is_open());
  EXPECT_TRUE(bar.take_chosen().empty());
}

TEST_F(MenuBarTest, DrawsTheBarAndTheOpenListOnly) {
  bar.key_down(dik::kF10);
  bar.key_down(dik::kRight);
  bar.key_down(dik::kRight);
  bar.key_down(dik::kDown);
  Image overlay(200, bar.overlay_height());
  bar.draw(overlay);
  // The bar is filled across the whole overlay width, while the list covers only the area under
  // its bar item.
  EXPECT_EQ(overlay.at(199, 5).a, 255) << "the bar spans the width";
  EXPECT_EQ(overlay.at(199, 30).a, 0) << "beside the list stays transparent";
  EXPECT_EQ(overlay.at(95, 30).a, 255) << "the list";
  const Pixel hot = overlay.at(89, 5);
  EXPECT_NE(hot, overlay.at(60, 5)) << "the open item is highlighted";
  EXPECT_NE(overlay.at(12, 4), overlay.at(12, 10)) << "caption drawn at the padding";
}

TEST_F(MenuBarTest, NewItemsKeepTheMenuConsistent) {
  bar.key_down(dik::kF10);
  bar.key_down(dik::kRight);
  bar.key_down(dik::kRight);
  bar.key_down(dik::kDown);
  // Replacing the items while a list is open drops the list but keeps the bar open with a valid
  // selection; an empty item set closes the bar, and F10 then opens nothing.
  bar.set_items({{"", "游戏结束", true, false}});
  EXPECT_EQ(bar.overlay_height(), 20);
  bar.key_down(dik::kReturn);
  EXPECT_EQ(bar.take_chosen(), std::vector<std::string>{"游戏结束"});
  bar.key_down(dik::kF10);
  bar.set_items({});
  EXPECT_FALSE(bar.is_open());
  EXPECT_FALSE(bar.key_down(dik::kF10));
}

TEST_F(MenuBarTest, AParentNamedOnlyByItsChildrenGetsABarItem) {
  bar.set_items({{"结束", "回想结束", true, false}});
  bar.key_down(dik::kF10);
  bar.key_down(dik::kReturn);
  // The first Return opens the list of the bar item built from the parent name; the second chooses
  // that list's first row.
  bar.key_down(dik::kReturn);
  EXPECT_EQ(bar.take_chosen(), std::vector<std::string>{"回想结束"});
}

}  // namespace
}  // namespace zefr
