#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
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

namespace {

// The file a write to `path` replaces: a symbolic link's target (so the link survives), and
// never anything but a regular file.
bool write_target(const std::string& path, std::string& target, std::string& error) {
  target = path;
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return true;  // a new file
  if (S_ISLNK(info.st_mode)) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (real != nullptr) {
      target = real;
      std::free(real);
    } else {
      // A link to a file not made yet: its target, relative to the link's folder.
      std::string link(size_t(info.st_size) + 1, '\0');
      const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
      if (n <= 0 || size_t(n) >= link.size()) {
        error = describe(path, errno);
        return false;
      }
      link.resize(size_t(n));
      const size_t slash = path.find_last_of('/');
      target =
          link[0] == '/' || slash == std::string::npos ? link : path.substr(0, slash + 1) + link;
    }
    if (::stat(target.c_str(), &info) != 0) return true;
  }
  if (!S_ISREG(info.st_mode)) {
    error = path + ": not a regular file";
    return false;
  }
  return true;
}

// Makes a rename inside `path`'s folder survive a power loss.
void sync_folder_of(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool write_file_atomic(const std::string& requested, std::span<const uint8_t> bytes,
                       std::string& error) {
  std::string path;
  if (!write_target(requested, path, error)) return false;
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
    return false;
  }
  sync_folder_of(path);
  return true;
}

bool file_exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace zefr
