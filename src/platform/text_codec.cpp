#include "platform/text_codec.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>

namespace zefr::text {
namespace {

constexpr const char* kSjis = "CP932";
constexpr const char* kGbk = "CP936";
constexpr const char* kUtf8 = "UTF-8";

// How many bytes a bad sequence at `p` covers: a UTF-8 character is skipped whole (lead byte
// and its continuation bytes) so it becomes one replacement; otherwise one byte.
size_t bad_sequence_length(const char* from, const char* p, size_t left) {
  if (from != kUtf8) return 1;
  size_t n = 1;
  while (n < left && n < 4 && (uint8_t(p[n]) & 0xC0) == 0x80) ++n;
  return n;
}

// Converts `in` from one code page to another. A bad or cut-off sequence either fails the whole
// conversion (`replacement` null) or is replaced, one input byte at a time, by `replacement`.
std::optional<std::string> convert(const char* from, const char* to, std::string_view in,
                                   const char* replacement) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;

  std::string out;
  out.reserve(in.size() * 2 + 4);
  char* src = const_cast<char*>(in.data());  // iconv's signature; it never writes the input
  size_t src_left = in.size();
  char buffer[256];
  bool ok = true;
  while (src_left > 0) {
    char* dst = buffer;
    size_t dst_left = sizeof buffer;
    size_t result = iconv(cd, &src, &src_left, &dst, &dst_left);
    out.append(buffer, size_t(dst - buffer));
    if (result != size_t(-1)) continue;
    if (errno == E2BIG) continue;  // buffer full: flushed above, go on
    // EILSEQ (invalid) or EINVAL (cut off at the end): skip one byte or give up.
    if (!replacement) {
      ok = false;
      break;
    }
    out += replacement;
    size_t skip = bad_sequence_length(from, src, src_left);
    src += skip;
    src_left -= skip;
  }
  if (ok) {  // flush any shift state
    char* dst = buffer;
    size_t dst_left = sizeof buffer;
    iconv(cd, nullptr, nullptr, &dst, &dst_left);
    out.append(buffer, size_t(dst - buffer));
  }
  iconv_close(cd);
  if (!ok) return std::nullopt;
  return out;
}

std::string lossy(const char* from, const char* to, std::string_view in, const char* replacement) {
  return convert(from, to, in, replacement).value_or(std::string());
}

}  // namespace

std::optional<std::string> sjis_to_utf8(std::string_view sjis) {
  return convert(kSjis, kUtf8, sjis, nullptr);
}
std::optional<std::string> utf8_to_sjis(std::string_view utf8) {
  return convert(kUtf8, kSjis, utf8, nullptr);
}
std::optional<std::string> gbk_to_utf8(std::string_view gbk) {
  return convert(kGbk, kUtf8, gbk, nullptr);
}

std::string sjis_to_utf8_lossy(std::string_view sjis) {
  return lossy(kSjis, kUtf8, sjis, "\xEF\xBF\xBD");
}
std::string utf8_to_sjis_lossy(std::string_view utf8) {
  return lossy(kUtf8, kSjis, utf8, "?");
}
std::string gbk_to_utf8_lossy(std::string_view gbk) {
  return lossy(kGbk, kUtf8, gbk, "\xEF\xBF\xBD");
}

}  // namespace zefr::text
