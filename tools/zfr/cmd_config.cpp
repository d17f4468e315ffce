// zfr config dump _CONFIG.ZFR          the parameter file as text on stdout
// zfr config build TEXT _CONFIG.ZFR    the parameter file from such a text
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files.h"
#include "zfr/command_output.h"
#include "zfr/commands.h"
#include "zfr/config_text.h"

namespace zfr {
namespace {

constexpr std::string_view kUsage = "config: usage: zfr config dump _CONFIG.ZFR | build TEXT OUT";

int config_dump(const std::string& path) {
  std::vector<uint8_t> bytes;
  std::string error;
  // One byte past the limit is enough to know the file is too long.
  if (!zefr::read_file_head(path, kConfigMaxLength + 1, bytes, error))
    return fail("config: " + error);
  if (bytes.size() > kConfigMaxLength)  // its text could not be built back
    return fail("config: " + path + ": more than the " + std::to_string(kConfigMaxLength) +
                " bytes a parameter file may have");
  std::string text = dump_config(bytes);
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
    return fail("config: cannot write the dump to standard output");
  return 0;
}

int config_build(const std::string& text_path, const std::string& out_path) {
  std::vector<uint8_t> text;
  std::string error;
  if (!output_is_not_an_input(out_path, {text_path}, error)) return fail("config: " + error);
  if (!zefr::read_file(text_path, text, error)) return fail("config: " + error);
  std::vector<uint8_t> bytes;
  ConfigError bad;
  std::string_view source(reinterpret_cast<const char*>(text.data()), text.size());
  if (!build_config(source, bytes, bad)) {
    // FILE:LINE: message, the form editors jump to.
    std::fprintf(stderr, "%s:%d: %s\n", text_path.c_str(), bad.line, bad.message.c_str());
    return 1;
  }
  if (!zefr::write_output(out_path, bytes, error)) return fail("config: " + error);
  return 0;
}

}  // namespace

int cmd_config(Args args) {
  if (args.size() == 2 && args[0] == "dump") return config_dump(args[1]);
  if (args.size() == 3 && args[0] == "build") return config_build(args[1], args[2]);
  return fail(kUsage);
}

}  // namespace zfr
