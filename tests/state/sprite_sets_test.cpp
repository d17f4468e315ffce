// Sprite and background sets multiplied out: blocks of bodies, faces and parts into composite
// lines, the picture-variant keys, the limits of a block, and the composite lists built from
// the lines (names, lookup, duplicates).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/layers.h"
#include "state/sprite_sets.h"

namespace zefr {
namespace {

using Lines = std::vector<std::string>;

// One row of the expansion table: the input lines, the composite lines expected back, the variant
// keys expected in order with their alternatives, and how many report messages expand_set_lines
// should leave (none unless set).
struct ExpansionCase {
  std::string title;
  Lines in;
  Lines out;
  std::vector<PictureVariant> variants;
  size_t reports = 0;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to name a failing
// parameter, so a failure shows the row's title instead of every vector in it.
void PrintTo(const ExpansionCase& c, std::ostream* os) {
  *os << c.title;
}

class ExpansionTest : public ::testing::TestWithParam<ExpansionCase> {};

TEST_P(ExpansionTest, GivesTheCompositeLinesAndVariants) {
  const ExpansionCase& c = GetParam();
  std::vector<PictureVariant> variants;
  std::vector<std::string> report;
  // variants and report start empty; expand_set_lines fills them as out-parameters beside the
  // lines it returns.
  EXPECT_EQ(expand_set_lines(c.in, variants, report), c.out);
  // Assert rather than expect, so the loop below never indexes past the shorter vector.
  ASSERT_EQ(variants.size(), c.variants.size());
  for (size_t i = 0; i < variants.size(); ++i) {
    EXPECT_EQ(variants[i].key, c.variants[i].key);
    EXPECT_EQ(variants[i].alternatives, c.variants[i].alternatives) << variants[i].key;
  }
  EXPECT_EQ(report.size(), c.reports) << ::testing::PrintToString(report);
}

// Worked through the first row: PREFIX:A,CHR_A_ makes A the key and CHR_A_ the picture prefix.
// BODY 1 and FACE X give the name #A1X, then the body picture and the face picture, each with the
// prefix in front. The face keeps its offset, and body id 1 becomes A's only alternative.
const ExpansionCase kExpansionCases[] = {
    {"a body and a face with an offset",
     {"PREFIX:A,CHR_A_", "{", "BODY:1,B01", "FACE:X,F01,10,20", "}"},
     {"#A1X", "CHR_A_B01", "CHR_A_F01,10,20"},
     {{"A", {"1"}}}},
    {"lines are upper-cased, comments and empty lines dropped",
     {"prefix:mina,ch_mina_", "; a comment", "", "{", "body:1,body // here", "body:1,body",
      "face:a,plain", "}"},
     {"#MINA1A", "CH_MINA_BODY", "CH_MINA_PLAIN"},
     {{"MINA", {"1"}}}},
    {"bodies by faces by parts, parts with an empty picture add to the name only",
     {"PREFIX:P,", "{", "BODY:1,B1", "BODY:2,B2", "FACE:A,FA", "PARTS:X,PX,3,4", "PARTS:N,", "}"},
     {"#P1AX", "B1", "FA", "PX,3,4", "#P1AN", "B1", "FA", "#P2AX", "B2", "FA", "PX,3,4", "#P2AN",
      "B2", "FA"},
     {{"P", {"1", "2"}}}},
    {"second parts after parts",
     {"PREFIX:P,Q_", "{", "BODY:1,B", "FACE:A,F", "PARTS:X,PX", "PARTS2:Y,PY,0,5", "PARTS2:Z,",
      "}"},
     {"#P1AXY", "Q_B", "Q_F", "Q_PX", "Q_PY,0,5", "#P1AXZ", "Q_B", "Q_F", "Q_PX"},
     {{"P", {"1"}}}},
    {"parts without faces keep an empty part picture",
     {"PREFIX:P,Q_", "{", "BODY:1,B", "PARTS:X,PX,1,0", "PARTS:N,", "}"},
     {"#P1X", "Q_B", "Q_PX,1,0", "#P1N", "Q_B", "Q_"},
     {{"P", {"1"}}}},
    {"bodies alone make no composites but still become variants",
     {"PREFIX:P,", "{", "BODY:1,B1", "BODY:2,B2", "}"},
     {},
     {{"P", {"1", "2"}}}},
    {"hand-written composites outside blocks pass through, other lines in blocks do not",
     {"#RULE_SPR", "#HAND", "PIC,1,2", "{", "STRAY", "}", "#END"},
     {"#RULE_SPR", "#HAND", "PIC,1,2", "#END"},
     {}},
    {"skipped sections drop their lines; the end line itself passes",
     {"PASS_START", "#GONE", "PIC", "PASS_END", "#KEPT", "PIC"},
     {"PASS_END", "#KEPT", "PIC"},
     {}},
    {"each prefix is a key; the bodies go to the last one",
     {"PREFIX:A,", "PREFIX:B,", "{", "BODY:1,X", "}", "PREFIX:A,", "{", "BODY:2,Y", "}"},
     {},
     {{"A", {}}, {"B", {"1"}}, {"A", {"2"}}}},
    {"the prefix stays across blocks; a block before any prefix adds no variant",
     {"{", "BODY:0,Z", "FACE:F,G", "}", "PREFIX:A,", "{", "BODY:1,X", "FACE:F,G", "}", "{",
      "BODY:2,Y", "FACE:F,G", "}"},
     {"#0F", "Z", "G", "#A1F", "X", "G", "#A2F", "Y", "G"},
     {{"A", {"1", "2"}}}},
};

// Each row of the table becomes one test of the Blocks suite.
INSTANTIATE_TEST_SUITE_P(Blocks, ExpansionTest, ::testing::ValuesIn(kExpansionCases));

// A block with n bodies and one face.
Lines block_of_bodies(size_t n) {
  // Body ids run from 0 to n-1, all with the picture B. With the single face and no parts, each
  // body yields a composite of three lines: name, body, face.
  Lines lines = {"PREFIX:P,", "{"};
  for (size_t i = 0; i < n; ++i) lines.push_back("BODY:" + std::to_string(i) + ",B");
  lines.push_back("FACE:A,F");
  lines.push_back("}");
  return lines;
}

// Bodies are the outer loop, faces the middle and parts the inner: 2 x 3 x 2 = 12 composites. Each
// has a name line, a body, a face and a part, so 48 lines.
TEST(SetExpansion, TwoBodiesThreeFacesTwoPartsMakeTwelveCompositesOfFourLines) {
  Lines in = {"PREFIX:P,", "{",         "BODY:1,B1",  "BODY:2,B2",  "FACE:A,FA",
              "FACE:B,FB", "FACE:C,FC", "PARTS:X,PX", "PARTS:Y,PY", "}"};
  std::vector<PictureVariant> variants;
  std::vector<std::string> report;
  const Lines out = expand_set_lines(in, variants, report);
  ASSERT_EQ(out.size(), 48u);
  for (size_t i = 0; i < out.size(); i += 4) EXPECT_EQ(out[i][0], '#') << i;
  EXPECT_EQ(out[0], "#P1AX");
  // out[44] opens the twelfth and last composite, made of the last body, face and part.
  EXPECT_EQ(out[44], "#P2CY");
}

// The expected counts show a block keeps at most 300 bodies and 500 faces; however many entries
// overflow, one report is left.
TEST(SetExpansion, EntriesPastABlocksLimitsAreLeftOutAndReportedOnce) {
  struct Limit {
    Lines in;
    size_t composites;
    size_t reports;
  };
  // One body and 502 faces, two past the face limit.
  Lines faces = {"PREFIX:P,", "{", "BODY:1,B"};
  for (int i = 0; i < 502; ++i) faces.push_back("FACE:" + std::to_string(i) + ",F");
  faces.push_back("}");
  const Limit limits[] = {{block_of_bodies(300), 300, 0},
                          {block_of_bodies(301), 300, 1},
                          {block_of_bodies(305), 300, 1},
                          {faces, 500, 1}};
  for (const Limit& limit : limits) {
    std::vector<PictureVariant> variants;
    std::vector<std::string> report;
    const Lines out = expand_set_lines(limit.in, variants, report);
    // Each kept composite is three lines, so the output length counts composites; the input size
    // tells the failing case apart.
    EXPECT_EQ(out.size(), limit.composites * 3) << limit.in.size();
    EXPECT_EQ(report.size(), limit.reports);
  }
}

// 102 prefixes make keys K0 to K101, but the table stops at kVariantKeyLimit keys, the last being
// K99. K100 and K101 are refused with a single report. The block's body belongs to the last
// prefix, so it reaches no key and K99 keeps no alternatives.
TEST(SetExpansion, TheVariantTableHoldsAtMostAHundredKeys) {
  Lines in;
  for (int i = 0; i < 102; ++i) in.push_back("PREFIX:K" + std::to_string(i) + ",");
  in.insert(in.end(), {"{", "BODY:1,B", "}"});
  std::vector<PictureVariant> variants;
  std::vector<std::string> report;
  expand_set_lines(in, variants, report);
  ASSERT_EQ(variants.size(), kVariantKeyLimit);
  EXPECT_EQ(variants.back().key, "K99");
  EXPECT_TRUE(variants.back().alternatives.empty()) << "the block's key was refused";
  EXPECT_EQ(report.size(), 1u);
}

// Which lines are headers depends on the kind. #RULE_SPR and #RULE_SPR2 are left out for sprites,
// and #RULE_BG and #RULE_BG2 for backgrounds, where #RULE_SPR counts as a name. Lines without #
// are pictures, and nothing after #END is read.
TEST(CompositeList, NamesLeaveOutHeadersAndStopAtTheEndLine) {
  struct Case {
    SetKind kind;
    Lines lines;
    Lines names;
  };
  const Case cases[] = {
      {SetKind::kSprites, {"#RULE_SPR", "#A", "P", "#RULE_SPR2", "#B", "#END", "#C"}, {"#A", "#B"}},
      {SetKind::kBackgrounds, {"#RULE_BG", "#RULE_BG2", "#RULE_SPR", "#A"}, {"#RULE_SPR", "#A"}},
  };
  for (const Case& c : cases) EXPECT_EQ(make_composite_list(c.lines, c.kind).names, c.names);
}

// #B is followed at once by another name, so it is found with no lines. The second #A never
// replaces the first, so OTHER is never returned, and an unknown name gives no value at all.
TEST(CompositeList, LooksUpPictureLinesAndTheFirstOfTwoNamesWins) {
  const CompositeList list = make_composite_list(
      {"#A", "BODY", "FACE,10,20", "#B", "#A", "OTHER", "#C", "LAST"}, SetKind::kSprites);
  struct Case {
    std::string name;
    std::optional<Lines> lines;
  };
  const Case cases[] = {{"#A", Lines{"BODY", "FACE,10,20"}},
                        {"#B", Lines{}},
                        {"#C", Lines{"LAST"}},
                        {"#MISSING", std::nullopt}};
  for (const Case& c : cases) {
    const auto found = composite_lines(list, c.name);
    ASSERT_EQ(found.has_value(), c.lines.has_value()) << c.name;
    // The found lines are copied into a vector so they compare with the expected one.
    if (found) EXPECT_EQ(Lines(found->begin(), found->end()), *c.lines) << c.name;
  }
}

// The name runs up to the first comma; x and y are optional, and giving either sets has_offset.
TEST(CompositeList, PictureLinesReadNameAndOffset) {
  struct Case {
    std::string line;
    std::string name;
    int x, y;
    bool has_offset;
  };
  const Case cases[] = {{"PIC", "PIC", 0, 0, false},
                        {"PIC,30", "PIC", 30, 0, true},
                        {"PIC,-4,12", "PIC", -4, 12, true},
                        {"PIC,$10,A", "PIC", 16, 0, true}};
  for (const Case& c : cases) {
    const CompositePicture p = parse_composite_line(c.line);
    EXPECT_EQ(p.name, c.name) << c.line;
    EXPECT_EQ(p.x, c.x) << c.line;
    EXPECT_EQ(p.y, c.y) << c.line;
    EXPECT_EQ(p.has_offset, c.has_offset) << c.line;
  }
}

}  // namespace
}  // namespace zefr
