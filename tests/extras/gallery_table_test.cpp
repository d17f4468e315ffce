// The gallery table's readers: the start-up picture list, one page with its common block, the
// viewing marks of variation names, and what bad blocks tell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extras/gallery/gallery_table.h"

namespace zefr::gallery {
namespace {

// Shift-JIS marks as the compiled table holds them.
const std::string kUp = "\x81\xA6", kFit = "\x81\x9D", kCircle = "\x81\x9B";

// A line starting with ':' heads a section. VIEW_0 is the common block that read_page gets beside
// a page's own block. Blocks between braces make up the sub-pages, and SET gives their count.
const std::vector<std::string> kTable = {
    "#RULE_VIEWER",
    ":VIEW_0",
    "M1:10,680,110,710",
    "M2:120,680,220,710",
    "TRACKS:400,40,TR_ONE,TR_TWO",
    "TR_LIMITED:2,30",
    "TR_NEXT:600,40,640,80",
    ":VIEW_1",
    "TYPE:0",
    "GRA:CG_BASE,CG_LIT",
    "1:100,100",
    "2:300,100",
    "THM_SIZE:160,90",
    "EXIT:1180,660,1270,710",
    "P0:10,10,60,40",
    "P1:70,10,120,40",
    "SET:2",
    "{",
    "1:TH_A,CG_A1,CG_A2" + kUp,
    "#2:TH_OLD,CG_OLD",
    "2:TH_B,CG_B1",
    "}",
    "{",
    "GRA:CG_BASE2,CG_LIT2",
    "1:TH_C," + kFit + "CG_C1," + kCircle + "CG_C2,,CG_NEVER",
    "}",
    ":VIEW_2",
    "TYPE:1",
    "1:100,100",
    "{",
    "1:12,SCENE1.AFTER,The shore,shore",
    "2:13,SCENE2,The room,room",
    "}",
    ":VIEW_3",
    "TYPE:0",
    "{",
    "1:CG_D1,CG_A1",
    "}",
};

TEST(GalleryTable, PictureListNumbersVariationsInTableOrder) {
  const PictureList list = read_picture_list(kTable);
  // Thumbnails are not pictures of the list; an empty field ends a line; "#" lines are passed
  // over; a page without GRA has no thumbnail field, and a repeated name keeps both places.
  EXPECT_EQ(list.pictures, (std::vector<std::string>{"CG_A1", "CG_A2", "CG_B1", "CG_C1", "CG_C2",
                                                     "CG_D1", "CG_A1"}));
  // Replays come from the TYPE:1 page only: each pairs the entry's flag number with its scene
  // name.
  ASSERT_EQ(list.replays.size(), 2u);
  EXPECT_EQ(list.replays[0], (std::pair<int32_t, std::string>{12, "SCENE1.AFTER"}));
  EXPECT_EQ(list.replays[1].first, 13);
}

TEST(GalleryTable, VariationMarksAreTakenOffTheName) {
  const struct {
    std::string text;
    std::string name;
    ViewMark mark;
  } cases[] = {
      {"cg_plain", "CG_PLAIN", ViewMark::kPlain},
      {"CG_TALL" + kUp, "CG_TALL", ViewMark::kUp},
      {kFit + "CG_WIDE", "CG_WIDE", ViewMark::kFitWidth},
      {"\x81\xA0"
       "CG_BIG" +
           kCircle,
       "CG_BIG", ViewMark::kFullSize},  // the first mark counts
      {"\x81\xA9"
       "CG_LEFT",
       "CG_LEFT", ViewMark::kLeft},
      // A trail byte that looks like a letter stays: "表" is 0x95 0x5C.
      {"\x95\x5C"
       "a",
       "\x95\x5C"
       "A",
       ViewMark::kPlain},
  };
  // Each name comes back upper-cased with its mark taken off whichever end holds it. A name
  // without a mark is plain.
  for (const auto& c : cases) {
    const GalleryVariation v = read_variation(c.text);
    EXPECT_EQ(v.name, c.name) << c.text;
    EXPECT_EQ(v.mark, c.mark) << c.text;
  }
}

// Collects the lines under ":name" up to the next heading, leaving out the headings themselves. An
// unknown name gives no lines.
std::vector<std::string> section(const std::string& name) {
  std::vector<std::string> lines;
  bool in = false;
  for (const std::string& line : kTable) {
    if (!line.empty() && line[0] == ':') {
      in = line == ":" + name;
      continue;
    }
    if (in) lines.push_back(line);
  }
  return lines;
}

TEST(GalleryTable, PageReadsItsBlockWithTheCommonOne) {
  std::vector<std::string> problems;
  const GalleryPage page = read_page(1, section("VIEW_0"), section("VIEW_1"), problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(page.type, kGalleryPicturePage);
  // The second sub-page's GRA replaces the page's pictures for that sub-page only, while the page
  // keeps the first GRA.
  EXPECT_EQ(page.pictures[0], "CG_BASE");
  ASSERT_EQ(page.sub_pages.size(), 2u);
  EXPECT_EQ(page.sub_pages[1].pictures[1], "CG_LIT2");
  // Entry positions are indexed by their number, so "2:300,100" fills slot 2.
  EXPECT_TRUE(page.placed[2]);
  EXPECT_EQ(page.positions[2].x, 300);
  EXPECT_EQ(page.hot_size.y, 90);
  const GalleryEntry& a = page.sub_pages[0].entries[1];
  EXPECT_EQ(a.thumbnail, "TH_A");
  ASSERT_EQ(a.variations.size(), 2u);
  EXPECT_EQ(a.variations[1].mark, ViewMark::kUp);
  EXPECT_EQ(page.sub_pages[1].entries[1].variations.size(), 2u) << "an empty field ends the line";
  // The "#2:" line in the first block is passed over, so entry 2 there is TH_B. The second block
  // has no entry 2 at all.
  EXPECT_FALSE(page.sub_pages[1].entries[2].exists);
  EXPECT_EQ(page.buttons[kGalleryExit].x2, 1270);
  EXPECT_EQ(page.buttons[kGalleryTrackNext].x1, 600);
  // M tabs are indexed by their number, so M1 and M2 fill slots 1 and 2 and slot 0 stays empty. P
  // tabs start at P0.
  EXPECT_EQ(page.page_tabs[2].x1, 120);
  EXPECT_TRUE(page.page_tabs[0].empty());
  EXPECT_EQ(page.sub_page_tabs[1].x1, 70);
  EXPECT_EQ(page.track_labels, (std::vector<std::string>{"TR_ONE", "TR_TWO"}));
  EXPECT_EQ(page.locked_tracks.front(), (std::pair<int32_t, int32_t>{2, 30}));

  const GalleryPage replay = read_page(2, section("VIEW_0"), section("VIEW_2"), problems);
  // On a replay page the fields after the number are flag, scene and caption.
  EXPECT_EQ(replay.sub_pages[0].entries[1].scene, "SCENE1.AFTER");
  EXPECT_EQ(replay.sub_pages[0].entries[2].flag, 13);
  EXPECT_EQ(replay.sub_pages[0].entries[2].caption, "The room");
}

TEST(GalleryTable, BadBlocksAreToldAndTheRestStillReads) {
  const std::vector<std::string> block = {
      "TYPE:0",
      "0:10,10",
      "51:10,10",
      "4:40,40",
      "P40:0,0,10,10",
      "CAP_FONTSIZE:900",
      "SABUN_FONTSIZE:-3",
      "SET:3",
      "{",
      "77:CG_X",
      "3:",
      "5:CG_Y",
      "}",
  };
  std::vector<std::string> problems;
  // Problems are told in reading order, with the SET count checked last, against the single block
  // read. Reading goes on after each problem: entry 4 is still placed.
  const GalleryPage page = read_page(4, {}, block, problems);
  const std::vector<std::string> expected = {
      "VIEWER: VIEW_4 番号 0 は範囲外",
      "VIEWER: VIEW_4 番号 51 は範囲外",
      "VIEWER: VIEW_4 P40 は範囲外",
      "VIEWER: VIEW_4 CAP_FONTSIZE 900 は範囲外",
      "VIEWER: VIEW_4 SABUN_FONTSIZE -3 は範囲外",
      "VIEWER: VIEW_4 番号 77 は範囲外",
      "VIEWER: VIEW_4 3 に絵がない",
      "VIEWER: VIEW_4 SET 3 とブロックの数が違う",
  };
  EXPECT_EQ(problems, expected);
  EXPECT_TRUE(page.placed[4]);
  // Both out-of-range font sizes fall back to 0, the default font.
  EXPECT_EQ(page.caption_size, 0) << "the default font";
  EXPECT_EQ(page.count_size, 0);
  ASSERT_EQ(page.sub_pages.size(), 1u);
  // Entries 3 and 77 are dropped, while entry 5 keeps its one picture.
  EXPECT_EQ(page.sub_pages[0].entries[5].variations.size(), 1u);

  problems.clear();
  // An unknown TYPE is told and read as a list page.
  const GalleryPage unknown = read_page(5, {}, std::vector<std::string>{"TYPE:9"}, problems);
  EXPECT_EQ(problems, std::vector<std::string>{"VIEWER: VIEW_5 TYPE 9 は範囲外"});
  EXPECT_EQ(unknown.type, kGalleryListPage) << "an unknown type shows as a plain list";
  EXPECT_EQ(unknown.sub_pages.size(), 1u) << "a page without blocks still has one sub-page";
}

}  // namespace
}  // namespace zefr::gallery
