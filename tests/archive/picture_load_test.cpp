/*
 * Tests picture lookup across archive volumes that SetUp writes into a game folder. The folder
 * holds a script volume, a plain volume with two encoded pictures and a truncated one, and an
 * append volume with its own BG1 and a kind-7 BG2. A fourth volume holds a PNG. The tests check
 * that names match regardless of case, that the append volume's picture is taken over the plain
 * one, and that "chr" finds CHR.PNG. They also check that a missing name and a damaged entry are
 * told apart by found and error, and that the quiet variant loads the same picture but sets quiet.
 */
#include "archive/picture_load.h"

#include <gtest/gtest.h>

#include "archive/archives.h"
#include "archive/picture_codec.h"
#include "archive_fixture.h"
#include "platform/png.h"

namespace zefr {
namespace {

using archive_test::Entry;

Image solid(int w, int h, uint8_t shade) {
  Image img(w, h);
  // Pixels vary with their index, so a wrong size or a wrong picture shows as different pixels,
  // not just a different shade.
  for (int i = 0; i < w * h; ++i) img.pixels[size_t(i)] = {shade, uint8_t(i), 7, uint8_t(255 - i)};
  return img;
}

class PictureLoad : public archive_test::GameFolder {
 protected:
  void SetUp() override {
    GameFolder::SetUp();
    put("zr_scr.zfr", 'E', '0', EntryLayout::kScript, {});
    std::vector<uint8_t> damaged = encode_picture(solid(9, 9, 3), {});
    // Dropping the last 20 bytes leaves a found entry that decode rejects.
    damaged.resize(damaged.size() - 20);
    put("zr_gra.zfr", 'N', '1', EntryLayout::kPlain,
        {{"BG1", encode_picture(solid(4, 3, 10))},
         {"BG2", encode_picture(solid(5, 2, 20), {true, true})},
         {"BROKEN", damaged}});
    put("zr_apnd1.zfr", 'N', '2', EntryLayout::kAppend,
        {{"BG1", encode_picture(solid(2, 2, 30)), 1}, {"BG2", {1, 2, 3}, 7}});
    std::vector<uint8_t> png;
    ASSERT_TRUE(write_png(solid(3, 3, 40), png));
    put("zr_pg.zfr", 'N', '6', EntryLayout::kPlain, {{"CHR.PNG", png}});
    // open_archives must return 0 here, or every test would run against an unopened state.
    ASSERT_EQ(open_archives(state_, game()), 0);
  }
  ArchiveState state_;
};

TEST_F(PictureLoad, TakesEachFamilyInItsOrder) {
  struct Case {
    const char* name;
    Image expected;
  };
  const Case cases[] = {
      {"bg1", solid(2, 2, 30)},  // the append volume's picture wins
      {"BG2", solid(5, 2, 20)},  // kind 7 in the append volume is not a picture
      {"chr", solid(3, 3, 40)},  // from the PNG volume
  };
  for (const Case& c : cases) {
    const LoadedPicture loaded = load_picture(state_, c.name);
    ASSERT_TRUE(loaded.ok()) << c.name << ": " << loaded.error;
    EXPECT_TRUE(loaded.found);
    EXPECT_FALSE(loaded.quiet);
    EXPECT_EQ(loaded.image.width, c.expected.width) << c.name;
    EXPECT_TRUE(loaded.image.pixels == c.expected.pixels) << c.name;
  }
}

TEST_F(PictureLoad, MissingAndDamagedPicturesAreToldApart) {
  const LoadedPicture missing = load_picture(state_, "NOPE");
  EXPECT_FALSE(missing.ok());
  EXPECT_FALSE(missing.found);
  // A missing picture is not an error, so the error stays empty and found is false.
  EXPECT_TRUE(missing.error.empty());

  const LoadedPicture damaged = load_picture(state_, "broken");
  EXPECT_FALSE(damaged.ok());
  EXPECT_TRUE(damaged.found);
  // A damaged entry's error begins with the name as the caller gave it.
  EXPECT_NE(damaged.error.find("broken: picture: "), std::string::npos) << damaged.error;
}

TEST_F(PictureLoad, QuietVariantLoadsTheSameAndIsMarked) {
  const LoadedPicture quiet_missing = load_picture_quiet(state_, "NOPE");
  EXPECT_FALSE(quiet_missing.found);
  EXPECT_TRUE(quiet_missing.quiet);
  const LoadedPicture quiet = load_picture_quiet(state_, "BG1");
  ASSERT_TRUE(quiet.ok()) << quiet.error;
  EXPECT_TRUE(quiet.quiet);
  EXPECT_TRUE(quiet.image.pixels == solid(2, 2, 30).pixels);
}

}  // namespace
}  // namespace zefr
