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
  AtomicFile file;
  return file.open(path, error) && file.write_at(0, bytes, error) && file.commit(error);
}

AtomicFile::~AtomicFile() {
  discard();
}

void AtomicFile::discard() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(temp_.c_str());
  fd_ = -1;
}

bool AtomicFile::open(const std::string& path, std::string& error) {
  discard();
  path_ = path;
  temp_ = path + ".tmp.XXXXXX";
  fd_ = ::mkstemp(temp_.data());
  if (fd_ < 0) {
    error = describe(path, errno);
    return false;
  }
  return true;
}

bool AtomicFile::write_at(uint64_t offset, std::span<const uint8_t> bytes, std::string& error) {
  if (fd_ < 0) {
    error = path_ + ": not open for writing";
    return false;
  }
  if (::lseek(fd_, off_t(offset), SEEK_SET) < 0 || !write_all(fd_, bytes)) {
    error = describe(path_, errno);
    discard();
    return false;
  }
  return true;
}

bool AtomicFile::commit(std::string& error) {
  if (fd_ < 0) {
    error = path_ + ": not open for writing";
    return false;
  }
  bool ok = ::fsync(fd_) == 0;
  int err = errno;
  // mkstemp makes the file 0600: keep the mode of the file being replaced, else rw-r--r--.
  struct stat old {};
  ::fchmod(fd_, ::stat(path_.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
  if (::close(fd_) != 0 && ok) {
    ok = false;
    err = errno;
  }
  fd_ = -1;
  if (ok && ::rename(temp_.c_str(), path_.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp_.c_str());
    error = describe(path_, err);
  }
  return ok;
}

bool file_exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace zefr
