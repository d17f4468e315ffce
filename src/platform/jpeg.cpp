#include "platform/jpeg.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <jpeglib.h>

namespace zefr {
namespace {

// libjpeg reports errors by a jump back to the caller; everything the decode owns lives in
// memory reached through pointers set before the jump point, so nothing is lost on the way.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void on_error(j_common_ptr info) {
  auto* err = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, err->message);
  std::longjmp(err->jump, 1);
}

// A warning (data cut short, a corrupt segment) ends the decode as an error does: libjpeg would
// go on and fill a picture cut short with grey, however large the picture it declares.
void on_message(j_common_ptr info, int level) {
  if (level < 0) on_error(info);
}

// The first reservation holds every usual frame whole (2048 x 2048), so such a picture costs
// one allocation, as it would if made at its full size.
constexpr size_t kFirstReservation = size_t(16) << 20;

// Adds one row to the bottom of `image`, whose full height is `height`. Memory follows the rows
// actually decoded, not the size the file declares: past the first reservation the buffer doubles,
// ending at the exact size.
JSAMPROW add_row(Image& image, int height) {
  std::vector<Pixel>& pixels = image.pixels;
  const size_t row_bytes = size_t(image.width) * sizeof(Pixel);
  if (pixels.size() == pixels.capacity()) {
    const size_t rows = std::max(kFirstReservation / row_bytes, 2 * size_t(image.height));
    pixels.reserve(std::min(size_t(height), rows) * size_t(image.width));
  }
  pixels.resize(pixels.size() + size_t(image.width));
  return reinterpret_cast<JSAMPROW>(image.row(image.height++).data());
}

struct Decode {
  jpeg_decompress_struct info{};
  ErrorManager err{};
  Image image;
  bool too_large = false;
};

// True when the picture was decoded whole.
bool decode(Decode& d, std::span<const uint8_t> bytes) {
  jpeg_decompress_struct& info = d.info;
  info.err = jpeg_std_error(&d.err.pub);
  d.err.pub.error_exit = on_error;
  d.err.pub.emit_message = on_message;
  if (setjmp(d.err.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  if (info.image_width > unsigned(kMaxImageSide) || info.image_height > unsigned(kMaxImageSide)) {
    d.too_large = true;
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&info);
  d.image = Image(int(info.output_width), 0);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = add_row(d.image, int(info.output_height));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

bool is_jpeg(std::span<const uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::optional<Image> read_jpeg(std::span<const uint8_t> bytes, std::string* error) {
  auto d = std::make_unique<Decode>();
  if (!bytes.empty() && decode(*d, bytes)) return std::move(d->image);
  if (error) {
    if (d->too_large)
      *error = "JPEG larger than the system accepts";
    else
      *error = std::string("damaged JPEG: ") + (d->err.message[0] ? d->err.message : "empty file");
  }
  return std::nullopt;
}

std::vector<uint8_t> write_jpeg(const Image& image, int quality) {
  if (image.empty()) return {};
  jpeg_compress_struct info{};
  jpeg_error_mgr err{};
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = unsigned(image.width);
  info.image_height = unsigned(image.height);
  info.input_components = 4;
  info.in_color_space = JCS_EXT_BGRA;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    auto row = const_cast<JSAMPROW>(
        reinterpret_cast<const JSAMPLE*>(image.row(int(info.next_scanline)).data()));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  std::vector<uint8_t> out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

}  // namespace zefr
