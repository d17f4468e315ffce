/*
 * Opens the output once, then writes each line with raw writes that are retried on interruption. A
 * failed write sets a flag that silences every later write, and the destructor closes only a
 * descriptor it opened itself, never standard output.
 */
#include "platform/line_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files.h"

namespace zefr {

LineOutput::~LineOutput() {
  if (owned_) ::close(fd_);
}

bool LineOutput::open(const std::string& path, std::string& error) {
  if (is_standard_output(path)) {
    fd_ = STDOUT_FILENO;
    return true;
  }
  std::string target;
  if (!resolve_output_path(path, target, error)) return false;
  fd_ = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd_ < 0) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  owned_ = true;
  return true;
}

bool LineOutput::write_line(std::string_view line) {
  if (fd_ < 0 || failed_) return false;
  std::string text(line);
  text += '\n';
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes or a failure marks the output failed and returns false.
    if (n <= 0) return !(failed_ = true);
    done += size_t(n);
  }
  return true;
}

}  // namespace zefr
