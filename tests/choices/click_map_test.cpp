// The click map's rules: which area each map type makes from its section's lines, what the
// pointer hovers and what a click takes there; how each type draws its areas (lit, fading,
// parts, four pictures, no base picture); what closing leaves behind as the background; the
// remake after the kit lost its drawables; and the sections it refuses.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "choice_fixture.h"
#include "choices/choices.h"

namespace zefr::choice_test {
namespace {

// Pixel stores its bytes in blue, green, red, alpha order, so the colour is taken red first and
// laid out backwards.
Pixel rgb(int r, int g, int b, int a = 255) {
  return {uint8_t(b), uint8_t(g), uint8_t(r), uint8_t(a)};
}

// Every colour is distinct, so a probed pixel tells which picture drew it.
const Pixel kBlack = rgb(0, 0, 0);
const Pixel kBase = rgb(10, 20, 30), kHover = rgb(200, 0, 0), kThird = rgb(0, 200, 0);
const Pixel kPartA = rgb(0, 0, 200), kPartB = rgb(200, 200, 0), kDecoration = rgb(0, 200, 200);
const Pixel kNormal = rgb(100, 100, 100), kHovered = rgb(150, 150, 150),
            kChosen = rgb(250, 250, 250), kUnavailable = rgb(50, 0, 50);

// The map's pictures by name; a name not here has no picture.
const std::map<std::string, Image, std::less<>>& pictures() {
  static const std::map<std::string, Image, std::less<>> p = {
      {"BASE", Image(800, 600, kBase)},   {"HOVER", Image(800, 600, kHover)},
      {"THIRD", Image(800, 600, kThird)}, {"PART_A", Image(40, 30, kPartA)},
      {"PART_B", Image(20, 10, kPartB)},  {"DECO", Image(10, 10, kDecoration)},
      {"P1", Image(60, 40, kNormal)},     {"P2", Image(60, 40, kHovered)},
      {"P3", Image(60, 40, kChosen)},     {"P4", Image(60, 40, kUnavailable)},
  };
  return p;
}

// An opaque picture blended onto another lands each byte at b * 255 / 256.
Pixel blended(Pixel p) {
  // The division truncates: 200 becomes 199 and 10 becomes 9.
  return rgb(p.r * 255 / 256, p.g * 255 / 256, p.b * 255 / 256);
}

// Names outside the table, such as NONE, yield an empty Image; the missing-pictures case shows the
// map still opens with them.
Image picture(std::string_view name) {
  const auto it = pictures().find(name);
  return it == pictures().end() ? Image{} : it->second;
}

class ClickMapTest : public ChoiceTest {
 protected:
  // A block whose item k (source order) branches to 100 * (k + 1); hidden items are not listed.
  void offer_items(const std::vector<int>& visible) {
    // offer(0) hides every item and lists none; each visible item is then appended, so with {0, 1}
    // the first listed position is 200.
    offer(0);
    ChoiceTable& table = e().run.choices[1];
    for (size_t k = 0; k < visible.size(); ++k) {
      e().run.item_visible[k] = uint8_t(visible[k]);
      if (visible[k] != 0) table.position[size_t(table.shown++)] = uint32_t(100 * (k + 1));
    }
    // Hidden items still count toward the item number passed to the map.
    items_ = int(visible.size());
  }
  bool open(const std::vector<std::string>& lines) {
    // The section name ROOM appears in the map's reports, and picture serves as the name-to-image
    // lookup.
    return show_click_map(e(), "ROOM", lines, items_, picture);
  }
  void hover(int x, int y) {
    point_at(x, y);
    choice_hover(e());
  }
  void click(int x, int y, int buttons = kMouseLeft) {
    hover(x, y);
    choice_click(e(), buttons);
  }
  // One frame of the map at its place, read back from the screen.
  const Image& frame() {
    kit_->clear_screen();
    // Both passes are needed: the no-base test shows a map with a base picture drawing in the
    // false pass and one without it in the true pass.
    draw_choices(e(), false);
    draw_choices(e(), true);
    // The next call clears and redraws this buffer, so each probe reads it at once.
    return kit_->back_buffer();
  }
  std::vector<std::string> reports() {
    std::vector<std::string> out;
    for (const Diagnostic& d : e().diagnostics.entries()) out.push_back(d.message);
    return out;
  }

  int items_ = 0;
};

struct TypeCase {
  const char* name;
  std::vector<std::string> lines;
  std::vector<int> visible;
  int x, y;
  int hovered;        // area + 1, 0 none
  uint32_t position;  // after a left click; 50: no choice
};

TEST_F(ClickMapTest, EachTypeHoversAndChoosesItsAreas) {
  // Hover map lines are a marker, then left, top, right, bottom; the second line's two trailing
  // values are where its hover picture is read from, as the source-position test shows.
  const std::vector<std::string> hover_map = {"TYPE:0", "GRA:BASE,HOVER", "*,100,100,200,150",
                                              "0,300,100,400,150,0,0"};
  // Parts lines give x, y and a part number, then where the hover part goes and its number; the
  // part's size sets the area, so PART_A's 40 x 30 at (100, 100) covers x 100 to 139, y 100 to
  // 129.
  const std::vector<std::string> parts_map = {"TYPE:1", "GPARTS:BASE,PART_A,PART_B",
                                              "100,100,1,100,50,2", "300,100,2,0,0,1"};
  const std::vector<std::string> revealed = {"TYPE:2", "GRA:BASE,HOVER,THIRD,F,0",
                                             "500,100,600,200", "500,300,600,400"};
  // Four-picture lines give x, y and four picture names; P1's 60 x 40 sets the area, so the second
  // spans x 300 to 359, y 300 to 339.
  const std::vector<std::string> four = {"TYPE:3", "GRA:BASE,0", "100,300,P1,P2,P3,P4",
                                         "300,300,P1,P2,P3,P4"};
  const std::vector<std::string> plain = {"TYPE:4", "GRA:BASE", "0,0,400,600", "400,0,800,600"};
  // With items {0, 1} a hover map drops the hidden item's line, so the second rectangle becomes
  // area 1 and still branches to 200, while a four-picture map keeps the hidden area on screen but
  // takes no click there.
  const TypeCase cases[] = {
      {"0: first area's top-left", hover_map, {1, 1}, 100, 100, 1, 100},
      {"0: second area's last pixel", hover_map, {1, 1}, 399, 149, 2, 200},
      {"0: right edge is outside", hover_map, {1, 1}, 200, 120, 0, 50},
      {"0: bottom edge is outside", hover_map, {1, 1}, 150, 150, 0, 50},
      {"0: a hidden item's line is left out", hover_map, {0, 1}, 150, 120, 0, 50},
      {"0: the next line keeps its own item", hover_map, {0, 1}, 350, 120, 1, 200},
      {"1: the part's size makes the area", parts_map, {1, 1}, 139, 129, 1, 100},
      {"1: past the part", parts_map, {1, 1}, 140, 129, 0, 50},
      {"1: the second part", parts_map, {1, 1}, 319, 109, 2, 200},
      {"2: rectangle", revealed, {1, 1}, 550, 350, 2, 200},
      {"3: p1's size makes the area", four, {1, 1}, 359, 339, 2, 200},
      {"3: a hidden item is shown, not offered", four, {0, 1}, 120, 320, 0, 50},
      {"3: the shown one takes its own item's branch", four, {0, 1}, 320, 320, 2, 200},
      {"4: plain rectangles", plain, {1, 1}, 400, 10, 2, 200},
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.name);
    offer_items(c.visible);
    ASSERT_TRUE(open(c.lines));
    EXPECT_EQ(e().modes.scene, kSceneClickMap);
    click(c.x, c.y);
    EXPECT_EQ(position(), c.position);
    // No choice was taken, so the map is closed by hand and the scene reset before the next case.
    if (c.position == 50) {
      EXPECT_EQ(e().choices.hovered, c.hovered);
      EXPECT_EQ(e().modes.scene, kSceneClickMap);
      close_click_map(e());
      e().modes.scene = kSceneScript;
    } else {
      EXPECT_EQ(e().modes.scene, kSceneScript);
      EXPECT_EQ(e().choices.area_count, 0);  // closed
    }
  }
}

TEST_F(ClickMapTest, RightClickTakesTheCancelBranchOnlyWhenThereIsOne) {
  for (bool cancel : {false, true}) {
    SCOPED_TRACE(cancel);
    offer_items({1, 1});
    e().run.cancel_position = cancel ? 900 : 0;
    ASSERT_TRUE(open({"TYPE:4", "0,0,400,600", "400,0,800,600"}));
    // (10, 10) lies in the first area, yet the right click goes only by whether a cancel branch
    // exists.
    click(10, 10, kMouseRight);
    EXPECT_EQ(position(), cancel ? 900u : 50u);
    EXPECT_EQ(e().modes.scene, cancel ? kSceneScript : kSceneClickMap);
    close_click_map(e());
  }
}

TEST_F(ClickMapTest, TheHoverPictureLightsTheHoveredAreaAndFadesWhenLeft) {
  struct Case {
    const char* marker;
    int frames_after;  // frames the area still shows after the pointer left it
  };
  // A marker of 0 stops lighting the area one frame after the pointer leaves, while * keeps it for
  // 16 frames as it fades.
  for (const Case& c : {Case{"0", 1}, Case{"*", 16}}) {
    SCOPED_TRACE(c.marker);
    offer_items({1});
    ASSERT_TRUE(open({"GRA:BASE,HOVER", std::string(c.marker) + ",100,100,200,150,0,0"}));
    EXPECT_EQ(frame().at(150, 120), kBase);
    hover(150, 120);
    EXPECT_EQ(frame().at(150, 120), kHover);
    EXPECT_EQ(frame().at(200, 120), kBase);  // right edge not lit
    hover(500, 500);
    int shown = 0;
    while (frame().at(150, 120) != kBase && shown < 40) ++shown;
    EXPECT_EQ(shown, c.frames_after);
    close_click_map(e());
  }
}

TEST_F(ClickMapTest, TheHoverPictureIsTakenFromTheSourcePosition) {
  offer_items({1});
  Image striped(800, 600, kHover);
  for (int x = 0; x < 100; ++x) striped.at(x, 0) = kThird;
  const auto source = [&striped](std::string_view name) {
    return name == "STRIPED" ? striped : picture(name);
  };
  // The area at (300, 300) reads from source (0, 0), so its top-left pixel takes the stripe's
  // colour and the row below does not.
  ASSERT_TRUE(show_click_map(e(), "ROOM",
                             std::vector<std::string>{"GRA:BASE,STRIPED", "0,300,300,400,310,0,0"},
                             1, source));
  hover(350, 305);
  EXPECT_EQ(frame().at(300, 300), kThird);
  EXPECT_EQ(frame().at(300, 301), kHover);
}

TEST_F(ClickMapTest, EachTypeDrawsItsAreas) {
  {
    SCOPED_TRACE("parts: each part, the hovered one's hover part");
    offer_items({1});
    // PART_A is drawn at its place from the start; PART_B appears at (500, 50) only while the area
    // is hovered.
    ASSERT_TRUE(open({"TYPE:1", "GPARTS:BASE,PART_A,PART_B", "100,100,1,500,50,2"}));
    EXPECT_EQ(frame().at(100, 100), kPartA);
    EXPECT_EQ(frame().at(500, 50), kBase);
    hover(110, 110);
    EXPECT_EQ(frame().at(500, 50), kPartB);
    close_click_map(e());
  }
  {
    SCOPED_TRACE("revealed: the third picture's rectangle at once");
    offer_items({1});
    // Type 2 shows THIRD's rectangle before any hover and swaps in HOVER under the pointer; the
    // right edge at x 600 stays base.
    ASSERT_TRUE(open({"TYPE:2", "GRA:BASE,HOVER,THIRD", "500,100,600,200"}));
    EXPECT_EQ(frame().at(550, 150), kThird);
    EXPECT_EQ(frame().at(600, 150), kBase);
    hover(550, 150);
    EXPECT_EQ(frame().at(550, 150), kHover);
    close_click_map(e());
  }
  {
    SCOPED_TRACE("four pictures: normal, hovered, not available");
    // Item 1 is hidden, so the area at (300, 300) draws with P4.
    offer_items({1, 0});
    ASSERT_TRUE(open({"TYPE:3", "GRA:BASE", "100,300,P1,P2,P3,P4", "300,300,P1,P2,P3,P4"}));
    EXPECT_EQ(frame().at(0, 0), kBlack);  // the base picture itself is not drawn
    EXPECT_EQ(frame().at(100, 300), kNormal);
    EXPECT_EQ(frame().at(300, 300), kUnavailable);
    hover(110, 310);
    EXPECT_EQ(frame().at(100, 300), kHovered);
    close_click_map(e());
  }
}

TEST_F(ClickMapTest, TheFlashBlinksTheChosenAreaThenTheBranchRuns) {
  offer_items({1, 1});
  e().vars.s[kSvChoiceFlash] = 1;  // 20 frames, dark while bit 2 of the countdown is set
  ASSERT_TRUE(open({"TYPE:3", "100,300,P1,P2,P3,P4", "300,300,P1,P2,P3,P4"}));
  // Clicking the second area takes its branch at once; the loop below then watches the flash at
  // that area's corner.
  click(310, 310);
  EXPECT_EQ(position(), 200u);
  std::string seen;
  // Each pass draws one frame and marks C for the chosen picture and . for black; the 40 cap stops
  // a flash that never ends.
  while (e().modes.scene == kSceneClickMap && seen.size() < 40) {
    const Pixel p = frame().at(300, 300);
    seen += p == kChosen ? 'C' : p == kBlack ? '.' : '?';
    hover(110, 310);  // the pointer rests during the flash
  }
  // Countdown 20..1: dark at 20, 15..12, 7..4.
  EXPECT_EQ(seen, ".CCCC....CCCC....CCC");
  EXPECT_EQ(e().choices.area_count, 0);
}

TEST_F(ClickMapTest, WithoutABasePictureTheMapIsDrawnOverTheScene) {
  for (bool base : {true, false}) {
    SCOPED_TRACE(base);
    offer_items({1});
    // With BASE the lit area shows only in the false pass; with 0 in its place it shows only in
    // the true pass, drawn over the scene.
    ASSERT_TRUE(open({base ? "GRA:BASE,HOVER" : "GRA:0,HOVER", "*,100,100,200,150"}));
    hover(150, 120);
    kit_->clear_screen();
    draw_choices(e(), false);
    EXPECT_EQ(kit_->back_buffer().at(150, 120), base ? kHover : kBlack);
    kit_->clear_screen();
    draw_choices(e(), true);
    EXPECT_EQ(kit_->back_buffer().at(150, 120), base ? kBlack : kHover);
    close_click_map(e());
  }
}

TEST_F(ClickMapTest, DecorationsAreDrawnOntoTheBaseWhenTheirConditionHolds) {
  for (int v1 : {0, 2}) {
    SCOPED_TRACE(v1);
    offer_items({1});
    e().vars.v[1] = int16_t(v1);
    // The OBJ line draws DECO at (400, 400) when V1 equals 2, blended onto the base, so the probe
    // expects the truncated colour.
    ASSERT_TRUE(open({"GRA:BASE,HOVER", "OBJ:V1=2,DECO,400,400", "*,0,0,10,10"}));
    EXPECT_EQ(frame().at(405, 405), v1 == 2 ? blended(kDecoration) : kBase);
    close_click_map(e());
  }
}

TEST_F(ClickMapTest, ClosingLeavesTheMapWithTheChosenAreaAsTheBackground) {
  struct Probe {
    int x, y;
    Pixel background;
  };
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int x, y;  // the click
    std::vector<Probe> probes;
  };
  // The background keeps what the map showed for the chosen area: the hover picture only inside
  // the chosen rectangle, every part blended in place plus the chosen one's hover part, and for
  // type 2 the chosen area's HOVER beside the other's THIRD.
  const Case cases[] = {
      {"hover picture",
       {"GRA:BASE,HOVER", "*,100,100,200,150", "*,300,100,400,150"},
       150,
       120,
       {{100, 100, kHover}, {199, 149, kHover}, {200, 120, kBase}, {350, 120, kBase}}},
      {"parts: every part, and the chosen one's hover part",
       {"TYPE:1", "GPARTS:BASE,PART_A,PART_B", "100,100,1,500,50,2", "300,100,1,0,0,2"},
       110,
       110,
       {{100, 100, blended(kPartA)},
        {300, 100, blended(kPartA)},
        {500, 50, blended(kPartB)},
        {0, 0, kBase}}},
      {"revealed",
       {"TYPE:2", "GRA:BASE,HOVER,THIRD", "100,100,200,150", "300,100,400,150"},
       150,
       120,
       {{150, 120, kHover}, {350, 120, kThird}, {250, 120, kBase}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    offer_items({1, 1});
    ASSERT_TRUE(open(c.lines));
    click(c.x, c.y);
    ASSERT_EQ(e().modes.scene, kSceneScript);
    // The background layer now holds a full 800-wide image made from the map.
    const Image& bg = *e().layers.background.source;
    ASSERT_EQ(bg.width, 800);
    for (const Probe& p : c.probes) EXPECT_EQ(bg.at(p.x, p.y), p.background) << p.x << "," << p.y;
    // A non-negative drawable shows one was made for the new background.
    EXPECT_GE(e().layers.background.drawable, 0);
  }
  // A four-picture map leaves the background as it was.
  e().layers.background = {};
  offer_items({1});
  ASSERT_TRUE(open({"TYPE:3", "GRA:BASE", "100,300,P1,P2,P3,P4"}));
  click(110, 310);
  EXPECT_TRUE(e().layers.background.source->empty());
}

TEST_F(ClickMapTest, ClosingFreesTheMapAndEndsSkippingUnlessTheSettingKeepsIt) {
  for (int keep : {0, 1}) {
    offer_items({1});
    e().vars.g[kGsSkipSurvivesChoice] = keep;
    e().modes.skip_mode = 1;
    ASSERT_TRUE(open({"TYPE:3", "100,300,P1,P2,P3,P4"}));
    // The drawable of area 0's first picture is kept to check that closing frees it.
    const int drawable = e().choices.map.areas[0].pictures[0].drawable;
    ASSERT_GE(drawable, 0);
    click(110, 310);
    // The kit has no drawable under that number once the map is closed.
    EXPECT_EQ(kit_->drawable(drawable), nullptr);
    EXPECT_TRUE(e().choices.map.areas.empty());
    EXPECT_EQ(e().modes.skip_mode, keep);
  }
}

TEST_F(ClickMapTest, AKitRestoreRemakesTheMapsDrawables) {
  offer_items({1});
  ASSERT_TRUE(open({"GRA:BASE,HOVER", "*,100,100,200,150"}));
  hover(150, 120);
  // Dropping every drawable blanks the map to black until remake_choice_drawables rebuilds it; the
  // hovered area is still lit afterwards.
  kit_->free_all_drawables();
  EXPECT_EQ(frame().at(150, 120), kBlack);
  remake_choice_drawables(e());
  EXPECT_EQ(frame().at(150, 120), kHover);
  EXPECT_EQ(frame().at(50, 50), kBase);
}

TEST_F(ClickMapTest, TheFirstAreaGetsThePointerWhenTheSettingAsks) {
  offer_items({0, 1});
  e().vars.g[kGsPointerToChoice] = 1;
  e().input.display_origin_x = 10;
  // Item 0 is hidden, so the pointer goes to the second rectangle: its corner (300, 200) plus one,
  // with display origin x 10 added, gives (311, 201).
  ASSERT_TRUE(open({"TYPE:4", "0,0,50,50", "300,200,400,300"}));
  int x = 0, y = 0;
  kit_->mouse_position(x, y);
  EXPECT_EQ(x, 311);
  EXPECT_EQ(y, 201);
}

struct RefusedCase {
  const char* name;
  std::vector<std::string> lines;
  std::vector<int> visible;
  bool shown;
  std::vector<std::string> reports;
};

TEST_F(ClickMapTest, SectionsThatOfferNothingOrTooMuch) {
  const RefusedCase cases[] = {
      {"empty", {}, {1}, false, {"CMAP ROOMにエリアがない"}},
      {"pictures only", {"TYPE:0", "GRA:BASE,HOVER"}, {1}, false, {"CMAP ROOMにエリアがない"}},
      {"every item hidden", {"*,0,0,10,10"}, {0}, false, {}},
      {"more areas than items",
       {"*,0,0,10,10", "*,20,0,30,10", "*,40,0,50,10"},
       {1, 1},
       true,
       {"CMAP ROOMのエリアが選択肢より多い"}},
      {"missing pictures still work", {"GRA:NONE,NONE", "*,0,0,10,10"}, {1}, true, {}},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared per case so reports() holds only this case's messages.
    e().diagnostics.clear();
    offer_items(c.visible);
    EXPECT_EQ(open(c.lines), c.shown);
    EXPECT_EQ(e().modes.scene, c.shown ? kSceneClickMap : kSceneScript);
    EXPECT_EQ(reports(), c.reports);
    if (c.shown) {
      EXPECT_EQ(e().choices.area_count, int(c.visible.size()));
      // (5, 5) lies in the first area 0, 0, 10, 10, whose item branches to 100.
      click(5, 5);
      EXPECT_EQ(position(), 100u);
    }
    if (!c.shown) EXPECT_TRUE(e().choices.map.areas.empty());
    close_click_map(e());
    e().modes.scene = kSceneScript;
  }
}

}  // namespace
}  // namespace zefr::choice_test
