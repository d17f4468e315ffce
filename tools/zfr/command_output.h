// Where a toolkit command writes its result file.
#pragma once

#include <initializer_list>
#include <span>
#include <string>

namespace zfr {

// False, with `error`, when `out` is the same file as one of the command's inputs: writing it
// would destroy an input. Commands check before they read, so the refusal comes first; the
// output is then written with zefr::write_output (standard output for "-", else atomically
// through a symlink, never over a device, FIFO or folder).
bool output_is_not_an_input(const std::string& out, std::span<const std::string> inputs,
                            std::string& error);
bool output_is_not_an_input(const std::string& out, std::initializer_list<std::string> inputs,
                            std::string& error);

}  // namespace zfr
