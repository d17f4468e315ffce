// A text output written line by line while the program runs, so a reader can follow it live:
// "-" (or the process's own standard output) is written straight through; any other path is
// created or emptied as a regular file (through a symlink to its file), never a device, FIFO
// or folder. Unlike the files written whole, it is not replaced atomically.
#pragma once

#include <string>
#include <string_view>

namespace zefr {

class LineOutput {
 public:
  LineOutput() = default;
  LineOutput(const LineOutput&) = delete;
  LineOutput& operator=(const LineOutput&) = delete;
  ~LineOutput();

  bool open(const std::string& path, std::string& error);
  // Writes `line` and a line feed; false once a write failed (the rest is then dropped).
  bool write_line(std::string_view line);

 private:
  int fd_ = -1;
  bool owned_ = false;
  bool failed_ = false;
};

}  // namespace zefr
