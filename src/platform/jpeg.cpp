#include "platform/jpeg.h"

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

// A warning (data cut short, a corrupt segment) is remembered: such a picture is refused.
void on_message(j_common_ptr info, int level) {
  auto* err = reinterpret_cast<ErrorManager*>(info->err);
  if (level < 0 && err->message[0] == '\0') (*info->err->format_message)(info, err->message);
  if (level < 0) ++info->err->num_warnings;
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
  d.image = Image(int(info.output_width), int(info.output_height), Pixel{0, 0, 0, 255});
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(d.image.row(int(info.output_scanline)).data());
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return d.err.pub.num_warnings == 0;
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
