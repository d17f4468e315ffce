// One running copy per game: an advisory lock (flock) on the game folder itself, so no
// environment (another XDG_RUNTIME_DIR, none at all) lets a second copy past it. A folder that
// cannot be opened is locked through a lock file named from "ZEFR_EXEC" and a hash of its real
// path in the lock directory instead. The operating system drops the lock when the process
// ends, however it ends, so a crash never leaves a game locked out.
#pragma once

#include <string>

namespace zefr {

class InstanceLock {
 public:
  enum class Result { acquired, held_elsewhere, failed };

  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Takes the lock for `game_dir`: on the folder, else through a lock file in `lock_dir`
  // (empty: the default below). On failed, `error` says why; on held_elsewhere another copy
  // runs the same game.
  Result acquire(const std::string& game_dir, const std::string& lock_dir, std::string& error);
  // The lock file alone: what acquire falls back to when the folder cannot be opened.
  Result acquire_lock_file(const std::string& game_dir, const std::string& lock_dir,
                           std::string& error);
  void release();
  bool held() const { return fd_ >= 0; }

 private:
  Result take(int fd, const std::string& what, std::string& error);
  int fd_ = -1;
};

// Where lock files live: $XDG_RUNTIME_DIR when it is set to an absolute path, otherwise the
// temporary directory.
std::string default_lock_directory();

// The lock file's name for a game directory whose real path is `real_game_dir`.
std::string lock_file_name(const std::string& real_game_dir);

}  // namespace zefr
