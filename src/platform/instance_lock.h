// One running copy per game: an advisory lock (flock) on a lock file named from "ZEFR_EXEC"
// and a hash of the game directory's real path. The operating system drops the lock when the
// process ends, however it ends, so a crash never leaves a game locked out.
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

  // Takes the lock for `game_dir` in `lock_dir` (empty: the default below). On failed,
  // `error` says why; on held_elsewhere another copy runs the same game.
  Result acquire(const std::string& game_dir, const std::string& lock_dir, std::string& error);
  void release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Where lock files live: $XDG_RUNTIME_DIR when it is set to an absolute path, otherwise the
// temporary directory.
std::string default_lock_directory();

// The lock file's name for a game directory whose real path is `real_game_dir`.
std::string lock_file_name(const std::string& real_game_dir);

}  // namespace zefr
