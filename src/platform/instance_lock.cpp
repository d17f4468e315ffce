#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace zefr {
namespace {

// FNV-1a: stable across builds and runs, unlike std::hash, so every copy of the program
// agrees on the name.
uint64_t fnv1a(const std::string& text) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

}  // namespace

std::string default_lock_directory() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') return runtime;
  std::error_code ec;
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  return ec ? std::string("/tmp") : temp.string();
}

std::string lock_file_name(const std::string& real_game_dir) {
  // The user id keeps users apart in a shared temporary directory.
  char name[64];
  std::snprintf(name, sizeof name, "ZEFR_EXEC-%lu-%016llx.lock",
                static_cast<unsigned long>(::getuid()),
                static_cast<unsigned long long>(fnv1a(real_game_dir)));
  return name;
}

InstanceLock::~InstanceLock() {
  release();
}

InstanceLock::Result InstanceLock::take(int fd, const std::string& what, std::string& error) {
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return Result::held_elsewhere;
    error = what + ": " + std::strerror(err);
    return Result::failed;
  }
  fd_ = fd;
  return Result::acquired;
}

InstanceLock::Result InstanceLock::acquire(const std::string& game_dir, const std::string& lock_dir,
                                           std::string& error) {
  release();
  std::error_code ec;
  const std::filesystem::path real = std::filesystem::canonical(game_dir, ec);
  if (ec) {
    error = game_dir + ": " + ec.message();
    return Result::failed;
  }
  // The game folder itself carries the lock, so every copy finds it whatever its environment.
  const int fd = ::open(real.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) return take(fd, real.string(), error);
  return acquire_lock_file(real.string(), lock_dir, error);
}

InstanceLock::Result InstanceLock::acquire_lock_file(const std::string& game_dir,
                                                     const std::string& lock_dir,
                                                     std::string& error) {
  release();
  std::error_code ec;
  const std::filesystem::path real = std::filesystem::canonical(game_dir, ec);
  if (ec) {
    error = game_dir + ": " + ec.message();
    return Result::failed;
  }
  const std::string dir = lock_dir.empty() ? default_lock_directory() : lock_dir;
  const std::string path = dir + "/" + lock_file_name(real.string());
  // No symbolic links: in a shared temporary directory someone else could plant one.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    error = path + ": " + std::strerror(errno);
    return Result::failed;
  }
  return take(fd, path, error);
}

void InstanceLock::release() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

}  // namespace zefr
