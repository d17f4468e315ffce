// A gallery page on a headless engine: what is offered by what was seen, the viewer stepping
// through seen pictures only, the completion share, the music room's locked tracks, and the
// seen marks pictures leave.
#include <gtest/gtest.h>

#include <algorithm>

#include "extras/gallery/gallery.h"
#include "extras/gallery/gallery_parts.h"
#include "extras/gallery/gallery_table.h"
#include "extras/screen_engine.h"
#include "platform/input.h"
#include "state/gallery_list.h"

namespace zefr::gallery {
namespace {

// Gallery tests on a headless engine. Each helper sets engine state the way start-up and the
// VIEWER command would.
class GalleryScreen : public extras_test::ScreenEngine {
 protected:
  // The picture list, as start-up reads it, and the pictures the player has seen.
  void pictures(const std::vector<std::string>& names, const std::vector<std::string>& seen) {
    // Each name's position in the list becomes its picture index, which is also its bit in
    // save.seen.
    for (size_t i = 0; i < names.size(); ++i) e().gallery.picture_index[names[i]] = int32_t(i);
    // Matching ignores case, so "a2" marks A2.
    for (const std::string& name : seen) mark_picture_seen(e(), name);
  }

  // Page 1 read from its block, shown as VIEWER shows it.
  void show(const std::vector<std::string>& block, const std::vector<std::string>& common = {}) {
    std::vector<std::string> problems;
    // The common block is read first, then page 1's block. Any problem fails the helper at once
    // and shows the first one.
    GalleryPage page = read_page(1, common, block, problems);
    ASSERT_TRUE(problems.empty()) << problems.front();
    // prepare_page works on the page before it is moved into the engine, and sub-page 0 is shown
    // only after the gallery scene is set.
    prepare_page(e(), page);
    e().gallery.page = std::move(page);
    e().modes.scene = kSceneGallery;
    show_sub_page(e(), 0);
  }

  void click(int x, int y, int buttons = kMouseLeft) {
    e().input.mouse_x = x;
    e().input.mouse_y = y;
    // Hover runs first so that the click acts on whatever the pointer is over.
    gallery_hover(e());
    gallery_click(e(), buttons);
  }
};

// Entry 1 spans 0..99 and entry 2 spans 200..299 at the top, so (50,50) hits entry 1 and (250,50)
// hits entry 2.
const std::vector<std::string> kPicturesPage = {
    "TYPE:0", "1:0,0", "2:200,0", "THM_SIZE:100,100", "{", "1:A1,A2,A3", "2:B1", "}",
};

TEST_F(GalleryScreen, OnlySeenPicturesAreOfferedAndViewed) {
  pictures({"A1", "A2", "A3", "B1"}, {"a2"});
  show(kPicturesPage);
  const GallerySubPage& sub = e().gallery.page.sub_pages[0];
  EXPECT_EQ(sub.entries[1].state, kEntryPartly);
  EXPECT_EQ(sub.entries[2].state, kEntryLocked);

  click(250, 50);
  EXPECT_EQ(e().gallery.hovered, 0) << "nothing of entry 2 was seen: it is not offered";
  EXPECT_FALSE(gallery_viewer_open(e()));

  click(50, 50);
  ASSERT_TRUE(gallery_viewer_open(e()));
  // Only A2 was seen, so the viewer opens on variation 1 and not on A1.
  EXPECT_EQ(e().gallery.viewer.variation, 1) << "the first seen picture, A2";
  click(50, 50);
  EXPECT_FALSE(gallery_viewer_open(e())) << "no seen picture after it: the page again";
}

TEST_F(GalleryScreen, ALoopingViewerStartsOverAndResumesWhereItStopped) {
  // With A1 and A3 seen under LOOP:1, the clicks run 0, 2, 0, 2. A right click closes the viewer,
  // and reopening keeps the last variation.
  pictures({"A1", "A2", "A3", "B1"}, {"A1", "A3"});
  std::vector<std::string> page = kPicturesPage;
  page.insert(page.begin(), "LOOP:1");
  show(page);
  click(50, 50);
  EXPECT_EQ(e().gallery.viewer.variation, 0);
  click(50, 50);
  EXPECT_EQ(e().gallery.viewer.variation, 2) << "A2 passed over";
  click(50, 50);
  EXPECT_EQ(e().gallery.viewer.variation, 0) << "round again";
  click(50, 50);
  click(50, 50, kMouseRight);
  EXPECT_FALSE(gallery_viewer_open(e()));
  click(50, 50);
  EXPECT_EQ(e().gallery.viewer.variation, 2) << "where the last viewing stopped";
}

TEST_F(GalleryScreen, TheCompletionIsTheSeenShareRoundedDown) {
  pictures({"A1", "A2", "A3", "B1", "B2", "B3", "B4"}, {"A1", "B2", "B4"});
  show({"TYPE:0", "PER_NUM:100", "{", "1:A1,A2,A3", "2:B1,B2,B3,B4", "}"});
  // The total counts every picture of both entries: 3 + 4 = 7.
  EXPECT_EQ(e().gallery.page.seen, 3);
  EXPECT_EQ(e().gallery.page.total, 7);
  const auto& reported = e().diagnostics.entries();
  EXPECT_TRUE(std::any_of(reported.begin(), reported.end(), [](const Diagnostic& d) {
    // 3/7 is 42.86 %, rounded down to 42 and written with three digits. The headless run has no
    // such picture, so the missing picture is reported.
    return d.message == "GRA:PERCENT042 がない";
  })) << "3 of 7 seen shows the picture of 42";
}

TEST_F(GalleryScreen, LockedTracksArePassedOverBothWays) {
  const std::vector<std::string> common = {
      "TRACKS:0,500,T1,T2,T3,T4", "TR_LIMITED:2,30",         "TR_LIMITED:3,31",
      "TR_PREV:0,550,50,600",     "TR_NEXT:100,550,150,600",
  };
  // Flag 30 locks track 2 and flag 31 locks track 3, so only track 2 stays locked.
  set_bit(e().vars.e, 31, true);  // track 3's flag is set, track 2's is not
  show({"TYPE:3", "1:0,0", "2:0,100", "3:0,200", "4:0,300", "THM_SIZE:100,50"}, common);
  std::vector<int> tracks;
  for (int k = 0; k < 4; ++k) {
    click(120, 570);
    tracks.push_back(e().gallery.track);
  }
  for (int k = 0; k < 4; ++k) {
    click(20, 570);
    tracks.push_back(e().gallery.track);
  }
  // Next (x 120) from the start goes 1, 3, 4, then wraps to 1, skipping 2. Previous (x 20) goes 4,
  // 3, 1, 4.
  EXPECT_EQ(tracks, (std::vector<int>{1, 3, 4, 1, 4, 3, 1, 4}));
  click(50, 20);
  EXPECT_EQ(e().gallery.track, 1) << "an entry of the music room plays its track";
}

TEST_F(GalleryScreen, PicturesAreMarkedSeenByNameWithoutRegardToCase) {
  pictures({"CG_ONE", "CG_TWO"}, {});
  mark_picture_seen(e(), "not_listed");
  // An unknown name sets neither a save bit nor the gallery's seen mark.
  EXPECT_FALSE(test_bit(e().vars.e, kGallerySeenMark)) << "a picture the gallery has not";
  mark_picture_seen(e(), "cg_two");
  EXPECT_FALSE(test_bit(e().save.seen, 0));
  // CG_TWO is index 1, so only bit 1 of save.seen is set.
  EXPECT_TRUE(test_bit(e().save.seen, 1));
  EXPECT_TRUE(test_bit(e().vars.e, kGallerySeenMark));
  EXPECT_EQ(gallery_picture_index(e(), "Cg_One"), 0);
  // A name not in the list gives -1.
  EXPECT_EQ(gallery_picture_index(e(), "CG_THREE"), -1);
}

}  // namespace
}  // namespace zefr::gallery
