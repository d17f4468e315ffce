// Composite sprites, backgrounds and faces from expanded sprite and background sets: where
// their pieces go, what a missing piece does, the flattening while a composite moves, the
// body variants, and the face beside the message window narrowing the text line.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "graphics/picture_exists.h"
#include "layers_fixture.h"

namespace zefr::graphics_test {
namespace {

class Composites : public LayersTest {
 protected:
  void SetUp() override {
    LayersTest::SetUp();
    use_composite_sets();
  }
  const SpriteSlot& slot(int i) { return e().layers.sprites[size_t(i)]; }
  std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (const Diagnostic& d : e().diagnostics.entries()) out.push_back(d.message);
    return out;
  }
};

TEST_F(Composites, SpriteLayersTakeTheirOffsetsFromTheBody) {
  show_line_up(e(), std::vector<std::string>{"#C1AX", "#C2BX"}, -1);
  struct Expect {
    int index, layers, x, y;
  };
  // Line-up centres 20 and 44, y 8; the body is 14 wide.
  for (const Expect& x : {Expect{0, 3, 13, 8}, Expect{1, 3, 37, 38}}) {
    EXPECT_EQ(slot(x.index).layer_count, x.layers) << x.index;
    EXPECT_EQ(slot(x.index).x, x.x) << x.index;
    EXPECT_EQ(slot(x.index).y, x.y) << x.index << ": a lone number moves the body down";
    EXPECT_EQ(slot(x.index).layer_x[1], 4);
    EXPECT_EQ(slot(x.index).layer_y[1], 3);
    EXPECT_EQ(slot(x.index).layer_x[2], 8);
    EXPECT_EQ(slot(x.index).layer_y[2], 14);
  }
  compose();
  const Pixel face = frame().at(13 + 4 + 1, 8 + 3 + 1);  // inside face A of index 0
  EXPECT_EQ(face.r, 250);
  EXPECT_EQ(face.b, 40);
}

TEST_F(Composites, MissingCompositesAndPartsAreReportedAndKeepWhatWasRead) {
  show_line_up(e(), std::vector<std::string>{"#C1AX"}, -1);
  show_line_up(e(), std::vector<std::string>{"#NOWHERE"}, -1);
  EXPECT_EQ(slot(0).layer_count, 3) << "a composite that is not defined leaves the place";
  show_line_up(e(), std::vector<std::string>{"#CBAD"}, -1);
  EXPECT_EQ(slot(0).layer_count, 2) << "the body and the face before the missing part";
  const auto m = messages();
  EXPECT_NE(std::find(m.begin(), m.end(), "GRA:#NOWHERE がない"), m.end());
  EXPECT_NE(std::find(m.begin(), m.end(), "GRA:NOPE がない"), m.end());
}

TEST_F(Composites, CompositesExistWhenASetDefinesThem) {
  struct Case {
    const char* name;
    bool exists;
  };
  const Case cases[] = {{"#C1AX", true},   {"#c2bn", true}, {"#SKY", true}, {"#C3AX", false},
                        {"CB_BODY", true}, {"NOPE", false}, {"#", false}};
  for (const Case& c : cases) EXPECT_EQ(picture_exists(e(), c.name), c.exists) << c.name;
}

TEST_F(Composites, TheVariantSelectorSwapsTheBody) {
  ASSERT_EQ(e().layers.variants.size(), 1u);
  EXPECT_EQ(e().layers.variants[0].alternatives, (std::vector<std::string>{"1", "2"}));
  e().vars.s[700] = 2;  // the second alternative of key C
  show_line_up(e(), std::vector<std::string>{"#C1AX"}, -1);
  EXPECT_EQ(slot(0).y, 38) << "#C2AX, the lower body, is shown";
  EXPECT_EQ(slot(0).name, "#C1AX") << "the name is kept as the script wrote it";
}

TEST_F(Composites, AMovingCompositeIsDrawnFlattenedAndFreedAfterwards) {
  show_line_up(e(), std::vector<std::string>{"#C1AX"}, -1);
  int flattened_during = -1;
  e().hooks.run_blocking_frame = [&] {
    flattened_during = slot(0).flattened_drawable;
    compose();
    return 0;
  };
  animate_sprite(e(), Motion::Move, 0, 64, 8, 0);
  e().hooks.run_blocking_frame = {};
  EXPECT_GE(flattened_during, 0);
  EXPECT_EQ(slot(0).flattened_drawable, -1);
  compose();
  // The lone sprite's body starts at 32 - 7; face A is 4 in, and the motion moved it 8.
  const Pixel face = frame().at(25 + 8 + 4 + 1, 8 + 3 + 1);
  EXPECT_EQ(face.r, 250);
}

TEST_F(Composites, BackgroundPartsSeenMarksAndZoomedFlattening) {
  e().gallery.picture_index = {{"#SKY", 0}, {"#NOSKY", 1}, {"#C1AX", 2}, {"#C1BX", 3}};
  set_background(e(), "#SKY", -1, false);
  ASSERT_EQ(e().layers.background.parts.size(), 2u);
  EXPECT_EQ(e().layers.background.parts[1].x, -6);
  set_background(e(), "#NOSKY", -1, false);
  EXPECT_EQ(messages().back(), "GRA:#NOSKY がない");
  e().vars.s[700] = 2;  // a body variant must not change the name marked seen
  set_background(e(), "#c1ax", -1, false);
  for (const auto& [name, seen] :
       {std::pair{"#SKY", true}, {"#NOSKY", true}, {"#C1AX", true}, {"#C1BX", false}})
    EXPECT_EQ(test_bit(e().save.seen, size_t(e().gallery.picture_index[name])), seen) << name;
  EXPECT_TRUE(test_bit(e().vars.e, kGallerySeenMark));
  e().vars.s[700] = 0;
  zoom_background(e(), 1000, 0, 32, 24);
  set_background(e(), "#SKY", -1, false);
  set_background(e(), "#SKY", -1, false);  // zoomed now: flattened into the zoom picture
  ASSERT_EQ(e().layers.background.flattened.size(), 1u);
  const Pixel sun = e().layers.background.zoom_image->at(40 + 6, 4 + 6);
  EXPECT_GT(sun.g, 200) << "the sun laid in over the blue sky";
  EXPECT_LT(sun.b, 100);
}

struct FaceCase {
  std::string title;
  std::string name;
  std::array<int32_t, 5> fields;  // horizontal, vertical mode, anchor x, y, narrows
  int x, y;
  int line_length;
};

void PrintTo(const FaceCase& c, std::ostream* os) {
  *os << c.title;
}

class FacePlacement : public Composites, public ::testing::WithParamInterface<FaceCase> {};

// Window at (2, 30), 16 high; text area 40 wide at 4 pixels a character: 9 characters a line
// without a face.
TEST_P(FacePlacement, PlacesTheFaceAndNarrowsTheText) {
  const FaceCase& c = GetParam();
  e().params.face_fields = c.fields;
  e().window.window_height = 16;
  e().vars.s[184] = 2;
  e().vars.s[185] = 30;
  e().vars.s[188] = 40;
  e().vars.s[190] = 9;
  e().vars.s[192] = 4;
  set_face(e(), c.name, -1);
  const FaceLayer& face = e().layers.face;
  EXPECT_TRUE(face.shown);
  EXPECT_EQ(face.x, c.x);
  EXPECT_EQ(face.y, c.y);
  EXPECT_EQ(e().vars.s[190], c.line_length);
  set_face(e(), "", -1);
  EXPECT_FALSE(face.shown);
  EXPECT_EQ(e().vars.s[190], c.fields[4] ? 9 : c.line_length) << "the full line comes back";
}

// The composite face #C1AN is the body CB_BODY (14 x 24) with the face CF_A at (4, 3); the
// plain face CF_B is 6 x 4.
const FaceCase kFaceCases[] = {
    {"composite, left anchor, below the window bottom", "#C1AN", {0, 0, 3, 5, 1}, 3, 27, 5},
    {"composite, centred, around the window top", "#C1AN", {1, 1, 20, 2, 0}, 13, 20, 9},
    {"composite, right anchor, above the window bottom", "#C1AN", {2, 2, 30, 4, 1}, 16, 42, 5},
    {"plain face, left anchor", "CF_B", {0, 0, 3, -2, 1}, 3, 40, 7},
    {"plain face, below the window", "CF_B", {2, 1, 10, 1, 0}, 4, 47, 9},
};

INSTANTIATE_TEST_SUITE_P(Faces, FacePlacement, ::testing::ValuesIn(kFaceCases));

TEST_F(Composites, AMissingFaceHidesItAndGivesTheTextItsWidthBack) {
  e().params.face_fields = {0, 0, 0, 0, 1};
  e().vars.s[188] = 40;
  e().vars.s[192] = 4;
  set_face(e(), "CF_B", -1);
  EXPECT_EQ(e().vars.s[190], 7);
  for (const char* missing : {"NOFACE", "#NOFACE"}) {
    set_face(e(), missing, -1);
    EXPECT_FALSE(e().layers.face.shown) << missing;
    EXPECT_EQ(e().layers.face.name, "") << missing;
    EXPECT_EQ(e().vars.s[190], 9) << missing;
  }
}

}  // namespace
}  // namespace zefr::graphics_test
