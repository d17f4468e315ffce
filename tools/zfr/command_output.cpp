/*
 * Refuses an output path that zefr::same_file matches against any input, and reports the first
 * match. The initializer-list form wraps its list in a span and defers to the span form.
 */
#include "zfr/command_output.h"

#include "platform/files.h"

namespace zfr {

bool output_is_not_an_input(const std::string& out, std::span<const std::string> inputs,
                            std::string& error) {
  for (const std::string& in : inputs) {
    if (zefr::same_file(out, in)) {
      error = out + ": is also an input of this command; write the result elsewhere";
      return false;
    }
  }
  return true;
}

bool output_is_not_an_input(const std::string& out, std::initializer_list<std::string> inputs,
                            std::string& error) {
  return output_is_not_an_input(out, std::span(inputs.begin(), inputs.size()), error);
}

}  // namespace zfr
