/*
 * Tests the picture store and the drawable caches by calling load_stored_picture, request_cached
 * and request_sprite_part on the fixture's engine and then reading the store's fields (places,
 * in_use, total_kb, ring) and the cache entries directly. Several tests write those fields first
 * to set up a full ring or an over-budget store, because the loader reads the same live state.
 * Diagnostics are checked by exact message text.
 */
#include <gtest/gtest.h>

#include "graphics/picture_store.h"
#include "layers_fixture.h"

namespace zefr::graphics_test {
namespace {

using gfx::load_stored_picture;
using gfx::request_cached;

class PictureStoreTest : public LayersTest {
 protected:
  // A reference into the fixture's engine, so a test's writes here are the state the next load
  // sees.
  PictureStore& store() { return e().layers.store; }
  bool reported(const std::string& text) {
    // Only an exact match of a whole message counts, not a substring.
    for (const Diagnostic& d : e().diagnostics.entries())
      if (d.message == text) return true;
    return false;
  }
};

TEST_F(PictureStoreTest, FindsStoredPicturesByNameAndCountsTheirSize) {
  const SharedImage first = load_stored_picture(e(), "BG1");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->width, kW);
  // Loading the same name again returns a handle sharing the first picture, so in_use stays at 1.
  EXPECT_TRUE(load_stored_picture(e(), "BG1").shares(first));
  EXPECT_EQ(store().in_use, 1);
  // Four bytes a pixel, divided down to whole KB.
  EXPECT_EQ(store().total_kb, kW * kH * 4 / 1024);
  ASSERT_TRUE(load_stored_picture(e(), "CHR"));
  EXPECT_EQ(store().in_use, 2);
  EXPECT_EQ(store().ring, 2);
}

TEST_F(PictureStoreTest, MissingPictureIsReportedAndGivesNothing) {
  EXPECT_FALSE(load_stored_picture(e(), "NOPE"));
  EXPECT_TRUE(reported("GRA:NOPE がない"));
  // A missing picture takes no place in the store.
  EXPECT_EQ(store().in_use, 0);
}

TEST_F(PictureStoreTest, EmptyNameEmptiesTheStore) {
  load_stored_picture(e(), "BG1");
  // The empty name clears the store instead of looking anything up, so all three counters return
  // to 0.
  EXPECT_FALSE(load_stored_picture(e(), ""));
  EXPECT_EQ(store().in_use, 0);
  EXPECT_EQ(store().total_kb, 0);
  EXPECT_EQ(store().ring, 0);
}

TEST_F(PictureStoreTest, NegativeFilterInvertsAndNeverFindsByName) {
  // With S26 at 1 the picture is inverted: the fixture's CHR pixel (250, 250, 0) becomes (255 -
  // 250, 255 - 250, 255 - 0) = (5, 5, 255).
  e().vars.s[26] = 1;
  const SharedImage a = load_stored_picture(e(), "CHR");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->at(0, 0), rgb(5, 5, 255));
  // Stored under a placeholder name, so the next request for CHR misses and loads again.
  EXPECT_EQ(store().places[0].name, "$$$$$");
  ASSERT_TRUE(load_stored_picture(e(), "CHR"));
  EXPECT_EQ(store().in_use, 2);  // read from the archive a second time
}

TEST_F(PictureStoreTest, ToneMethodsGreyAndScale) {
  // S15 packs a method in the top byte and red, green and blue factors out of 256 below it. Grey:
  // (250 + 250 + 0) / 3 = 166, then 166 * 128 / 256 = 83 and 166 * 255 / 256 = 165.
  e().vars.s[15] = (0 << 24) | (128 << 16) | (256 - 1) << 8 | 0;  // grey, r x 0.5, g x ~1, b 0
  const SharedImage grey = load_stored_picture(e(), "CHR");       // (250 + 250 + 0) / 3 = 166
  ASSERT_TRUE(grey);
  EXPECT_EQ(grey->at(0, 0), rgb(166 * 128 / 256, 166 * 255 / 256, 0));
  // Method 1 scales each channel without greying: 250 * 128 / 256 = 125 and 250 * 64 / 256 = 62,
  // and blue stays 0 because the source blue is 0.
  e().vars.s[15] = (1 << 24) | (128 << 16) | (64 << 8) | 255;
  const SharedImage scaled = load_stored_picture(e(), "CHR");
  ASSERT_TRUE(scaled);
  EXPECT_EQ(scaled->at(0, 0), rgb(250 * 128 / 256, 250 * 64 / 256, 0));
  EXPECT_EQ(store().in_use, 1);  // the filter changed: the store was emptied first
}

TEST_F(PictureStoreTest, FullRingFreesThePlaceAtTheRingPosition) {
  for (int i = 0; i < kPictureStorePlaces; ++i) {
    store().places[size_t(i)] = {"P" + std::to_string(i), SharedImage(Image(1, 1)), 0};
  }
  // Marking every place used and fixing ring at 3 decides which place the loader must free.
  store().in_use = kPictureStorePlaces;
  store().ring = 3;
  ASSERT_TRUE(load_stored_picture(e(), "CHR"));
  // P3 freed and the later places moved down; the new picture then takes the ring position,
  // which now holds P4.
  EXPECT_EQ(store().in_use, kPictureStorePlaces - 1);
  EXPECT_EQ(store().places[3].name, "CHR");
  EXPECT_EQ(store().places[4].name, "P5");
  EXPECT_EQ(store().ring, 4);
}

TEST_F(PictureStoreTest, BudgetFreesOldPicturesFirst) {
  // OLD is recorded at 30000 KB, over the budget, so it is freed before CHR is stored.
  e().vars.g[64] = 1;  // low memory: 20000 KB
  store().places[0] = {"OLD", SharedImage(Image(1, 1)), 30000};
  store().in_use = 1;
  store().total_kb = 30000;
  store().ring = 0;
  ASSERT_TRUE(load_stored_picture(e(), "CHR"));
  EXPECT_EQ(store().in_use, 1);
  EXPECT_EQ(store().places[0].name, "CHR");
  EXPECT_EQ(store().total_kb, 0);  // 8 x 16 x 4 bytes is under one KB
}

TEST_F(PictureStoreTest, CachesAgeOutAndReuseTheYoungestEntry) {
  DrawableCache& bodies = e().layers.sprite_bodies;
  const int a = request_cached(e(), bodies, "CHR_A");
  ASSERT_EQ(a, 0);
  // A new entry starts at age 10, and each later request ages every other entry by one.
  EXPECT_EQ(bodies.entries[0].age, 10);
  EXPECT_EQ(request_cached(e(), bodies, "CHR_B"), 1);  // entry 0 aged to 9: entry 1 is youngest
  EXPECT_EQ(bodies.entries[0].age, 9);
  EXPECT_EQ(request_cached(e(), bodies, "CHR_A"), 0);  // a hit resets the age
  EXPECT_EQ(bodies.entries[0].age, 10);
  EXPECT_EQ(request_cached(e(), bodies, "NOPE"), -1);
  for (int i = 0; i < 10; ++i) request_cached(e(), bodies, "CHR");
  // After ten requests that skip it, entry 1 has aged to 0 and is freed.
  EXPECT_TRUE(bodies.entries[1].name.empty());  // not asked for in ten requests: freed
  // The empty name empties the whole cache, leaving every drawable at -1.
  EXPECT_EQ(request_cached(e(), bodies, ""), -1);
  for (const CachedDrawable& c : bodies.entries) EXPECT_EQ(c.drawable, -1);
}

TEST_F(PictureStoreTest, FullSpritePartCacheReportsEvenForACachedPart) {
  DrawableCache& parts = e().layers.sprite_parts;
  ASSERT_EQ(gfx::request_sprite_part(e(), "CHR_A"), 0);
  // The other entries are filled with age-30 placeholders, so no entry can be freed for the
  // request below.
  for (size_t i = 1; i < parts.entries.size(); ++i) parts.entries[i] = {"X", -1, {}, 30};
  // The full cache gives -1 even though CHR_A already sits in entry 0.
  EXPECT_EQ(gfx::request_sprite_part(e(), "CHR_A"), -1);
  EXPECT_TRUE(reported("エンジンの設計ミス"));
}

}  // namespace
}  // namespace zefr::graphics_test
