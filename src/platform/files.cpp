#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zefr {
namespace {

std::string describe(const std::string& path, int err) {
  return path + ": " + std::strerror(err);
}

// Writes all of `bytes` to `fd`, retrying short writes and interrupted calls.
bool write_all(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += size_t(n);
  }
  return true;
}

}  // namespace

bool read_file(const std::string& path, std::vector<uint8_t>& out, std::string& error) {
  out.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = describe(path, errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    error = describe(path, errno);
    ::close(fd);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    error = path + ": not a regular file";
    ::close(fd);
    return false;
  }
  if (uint64_t(info.st_size) > kMaxReadFileSize) {
    error = path + ": file too large";
    ::close(fd);
    return false;
  }
  // Read to the end rather than trusting the size: the file may change while it is read.
  std::vector<uint8_t> bytes(size_t(info.st_size));
  size_t done = 0;
  for (;;) {
    if (done == bytes.size()) {
      if (bytes.size() >= kMaxReadFileSize) break;
      bytes.resize(bytes.size() + 4096);
    }
    ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = describe(path, errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    done += size_t(n);
  }
  ::close(fd);
  bytes.resize(done);
  out = std::move(bytes);
  return true;
}

bool read_file_part(const std::string& path, uint64_t offset, std::span<uint8_t> out,
                    uint64_t& file_size, std::string& error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = describe(path, errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = path + ": not a regular file";
    ::close(fd);
    return false;
  }
  file_size = uint64_t(info.st_size);
  size_t done = 0;
  while (done < out.size()) {
    ssize_t n = ::pread(fd, out.data() + done, out.size() - done, off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? describe(path, errno) : path + ": shorter than expected";
      ::close(fd);
      return false;
    }
    done += size_t(n);
  }
  ::close(fd);
  return true;
}

bool write_file_atomic(const std::string& path, std::span<const uint8_t> bytes,
                       std::string& error) {
  std::string temp = path + ".tmp.XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    error = describe(path, errno);
    return false;
  }
  bool ok = write_all(fd, bytes) && ::fsync(fd) == 0;
  int err = errno;
  // mkstemp makes the file 0600: keep the mode of the file being replaced, else rw-r--r--.
  struct stat old {};
  ::fchmod(fd, ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    error = describe(path, err);
  }
  return ok;
}

bool file_exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace zefr
