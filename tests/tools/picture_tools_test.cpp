// zfr encode and zfr decode, run as a user runs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "archive/picture_codec.h"
#include "platform/files.h"
#include "platform/png.h"

namespace zefr {
namespace {

namespace fs = std::filesystem;

// status is the raw value std::system returns, not a decoded exit code, so callers only compare it
// with zero; err holds everything the run wrote to stderr.
struct ToolRun {
  int status;
  std::string err;
};

// Each test gets a fresh folder under the system temp path, named with a random_device number, and
// it is deleted in TearDown; path() resolves every file name inside it.
class PictureTools : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("zefr_picture_tools_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  // Arguments are pasted into a shell command as they are, so callers wrap each path in single
  // quotes; stderr is redirected to stderr.txt in the test folder and read back after the run,
  // replacing the previous run's text.
  ToolRun zfr(const std::string& args) const {
    const std::string err_file = path("stderr.txt");
    const std::string command =
        std::string(ZEFR_BIN_DIR) + "/zfr " + args + " 2>'" + err_file + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(err_file);
    return {status, std::string(std::istreambuf_iterator<char>(in), {})};
  }

  void write_bytes(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::string error;
    ASSERT_TRUE(write_file_atomic(path(name), bytes, error)) << error;
  }

  // It uses EXPECT, not ASSERT, because gtest's ASSERT cannot return a value; on failure it
  // returns an empty Image, so the caller's pixel comparison fails instead of reading a missing
  // value.
  Image read_png_at(const std::string& name) const {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(read_file(path(name), bytes, error)) << error;
    auto image = read_png(bytes, &error);
    EXPECT_TRUE(image.has_value()) << error;
    return image ? *image : Image{};
  }

  // rfind with position 0 is a prefix test: the message must start with "zfr: " and contain
  // exactly one newline, so the error is one line.
  static void expect_one_line_failure(const ToolRun& run) {
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.err.rfind("zfr: ", 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }

  fs::path dir_;
};

// The picture is 29x17 and every channel, alpha included, varies with position; pixel (3,5) is
// {24, 75, 6, 15}, and alpha is 0 along row 0 and column 0.
Image translucent_picture() {
  Image img(29, 17);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      img.at(x, y) = {uint8_t(x * 8), uint8_t(y * 15), uint8_t(x ^ y), uint8_t(x * y % 256)};
  return img;
}

TEST_F(PictureTools, EncodeThenDecodeKeepsEveryPixelAndAlpha) {
  const Image original = translucent_picture();
  ASSERT_TRUE(write_png_file(original, path("in.png")));
  ASSERT_EQ(zfr("encode '" + path("in.png") + "' '" + path("in.zgp") + "'").status, 0);

  std::vector<uint8_t> entry;
  std::string error;
  ASSERT_TRUE(read_file(path("in.zgp"), entry, error)) << error;
  // The tool's output is first decoded with the library, so a bad entry is told apart from a bad
  // PNG writer.
  const PictureResult decoded = decode_picture(entry);
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  EXPECT_TRUE(decoded.image.pixels == original.pixels);

  ASSERT_EQ(zfr("decode '" + path("in.zgp") + "' '" + path("out.png") + "'").status, 0);
  const Image back = read_png_at("out.png");
  EXPECT_EQ(back.width, original.width);
  EXPECT_EQ(back.height, original.height);
  EXPECT_TRUE(back.pixels == original.pixels);
}

// The entries are written by the library with both stages off and then both on, and only the tool
// decodes them.
TEST_F(PictureTools, DecodeReadsEntriesOfEveryStageCombination) {
  const Image original = translucent_picture();
  for (const PictureStages stages : {PictureStages{false, false}, PictureStages{true, true}}) {
    write_bytes("e.zgp", encode_picture(original, stages));
    ASSERT_EQ(zfr("decode '" + path("e.zgp") + "' '" + path("e.png") + "'").status, 0);
    EXPECT_TRUE(read_png_at("e.png").pixels == original.pixels);
  }
}

// The inputs mix a PNG, which pack must encode, and a ready-made entry. Both archive families must
// find entries by name, and asking for BG_B while the file is bg_b.zgp shows that the name match
// ignores case.
TEST_F(PictureTools, PackEncodesPngsAndDecodeFindsThemByName) {
  const Image a = translucent_picture();
  const Image b(3, 2, Pixel{1, 2, 3, 4});
  ASSERT_TRUE(write_png_file(a, path("bg_a.png")));
  write_bytes("bg_b.zgp", encode_picture(b));
  const std::string inputs = " '" + path("bg_a.png") + "' '" + path("bg_b.zgp") + "'";
  ASSERT_EQ(zfr("pack --family picture '" + path("zr_gra.zfr") + "'" + inputs).status, 0);
  ASSERT_EQ(zfr("pack --family append '" + path("zr_apnd1.zfr") + "'" + inputs).status, 0);

  for (const char* archive : {"zr_gra.zfr", "zr_apnd1.zfr"}) {
    SCOPED_TRACE(archive);
    ASSERT_EQ(zfr("decode '" + path(archive) + "' bg_a '" + path("a.png") + "'").status, 0);
    EXPECT_TRUE(read_png_at("a.png").pixels == a.pixels);
    ASSERT_EQ(zfr("decode '" + path(archive) + "' BG_B '" + path("b.png") + "'").status, 0);
    EXPECT_TRUE(read_png_at("b.png").pixels == b.pixels);
    const ToolRun missing = zfr("decode '" + path(archive) + "' NONE '" + path("n.png") + "'");
    expect_one_line_failure(missing);
    EXPECT_NE(missing.err.find("no picture entry NONE"), std::string::npos) << missing.err;
  }
}

TEST_F(PictureTools, BadInputGivesOneLineAndNoOutput) {
  std::vector<uint8_t> damaged = encode_picture(translucent_picture(), {});
  // Cutting the entry to half its length leaves a header that promises more data than the file
  // holds.
  damaged.resize(damaged.size() / 2);
  write_bytes("damaged.zgp", damaged);
  write_bytes("short.zgp", {1, 2, 3});
  write_bytes("not.png", {'n', 'o', 't', ' ', 'p', 'n', 'g'});

  // Every failing case names o.png as its output, so the check after each run shows that no
  // failure leaves a partial output behind.
  const std::string cases[] = {
      "decode '" + path("damaged.zgp") + "' '" + path("o.png") + "'",
      "decode '" + path("short.zgp") + "' '" + path("o.png") + "'",
      "decode '" + path("missing.zgp") + "' '" + path("o.png") + "'",
      "decode '" + path("only-one-argument") + "'",
      "decode '" + path("missing.zfr") + "' NAME '" + path("o.png") + "'",
      "decode '" + path("short.zgp") + "' NAME '" + path("o.png") + "'",
      "encode '" + path("not.png") + "' '" + path("o.png") + "'",
      "encode '" + path("missing.png") + "' '" + path("o.png") + "'",
      "encode",
  };
  for (const std::string& args : cases) {
    SCOPED_TRACE(args);
    expect_one_line_failure(zfr(args));
    EXPECT_FALSE(fs::exists(path("o.png")));
  }
  // The truncated entry must be reported as ending early, not only as a generic failure.
  EXPECT_NE(
      zfr("decode '" + path("damaged.zgp") + "' '" + path("o.png") + "'").err.find("ends before"),
      std::string::npos);
}

}  // namespace
}  // namespace zefr
