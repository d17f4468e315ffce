// zfr encode: a PNG to one entry in the archive picture format (a .zgp file), choosing the
// stages that make it smallest.
#include <cstdint>
#include <string>
#include <vector>

#include "archive/picture_codec.h"
#include "platform/files.h"
#include "platform/png.h"
#include "zfr/command_output.h"
#include "zfr/commands.h"

namespace zfr {

int cmd_encode(Args args) {
  if (args.size() != 2) return fail("encode: usage: zfr encode IN.png OUT");
  const std::string& in = args[0];
  std::vector<uint8_t> bytes;
  std::string error;
  if (!output_is_not_an_input(args[1], {in}, error)) return fail("encode: " + error);
  if (!zefr::read_file(in, bytes, error)) return fail("encode: " + error);
  const auto image = zefr::read_png(bytes, &error);
  if (!image) return fail("encode: " + in + ": " + error);
  const std::vector<uint8_t> entry = zefr::encode_picture(*image);
  if (entry.empty()) return fail("encode: " + in + ": the picture cannot be stored");
  if (!zefr::write_output(args[1], entry, error)) return fail("encode: " + error);
  return 0;
}

}  // namespace zfr
