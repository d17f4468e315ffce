/*
 * Reads files through open, fstat and read, turning errno into "PATH: reason" strings, and writes
 * them through AtomicFile, which fills a mkstemp temporary beside the resolved target and renames
 * it over that target in commit. resolve_output_path picks the target for AtomicFile::open,
 * following symlinks so that the rename replaces the file a link names and the link stays a link.
 * OutputStream and write_output choose, per path, between writing straight to standard output and
 * an AtomicFile. AtomicFile calls go open, any number of write_at, then commit; a failed write or
 * commit unlinks the temporary.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zefr {
namespace {

// Every errno failure is reported through this, e.g. ENOENT gives "PATH: No such file or
// directory".
std::string describe(const std::string& path, int err) {
  return path + ": " + std::strerror(err);
}

// Writes all of `bytes` to `fd`, retrying short writes and interrupted calls.
bool write_all(int fd, std::span<const uint8_t> bytes) {
  // write may take fewer bytes than asked, so done carries on from where the last call stopped; a
  // zero return adds nothing and the loop asks again.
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

// Makes a rename in the folder of `path` durable, so a power loss after a save cannot bring the
// old file back or leave none.
void sync_folder_of(const std::string& path) {
  // No slash means the current folder; a slash at 0, as in "/save.dat", means the root, since
  // substr(0, 0) would give an empty path.
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : path.substr(0, slash);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The rename has already happened when this runs, so a folder that cannot be opened leaves the
  // new file in place and is not reported.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool read_file(const std::string& path, std::vector<uint8_t>& out, std::string& error) {
  // Cleared first so that every failure below leaves out empty.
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
  // Folders, devices and FIFOs are refused here, before any byte is read.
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
    // When the buffer is full it grows by 4096 and reading goes on, to catch a file that grew
    // since fstat; a read of 0 then ends the loop. An empty file takes this branch at once. Growth
    // stops at kMaxReadFileSize, so a file that keeps growing yields at most that many bytes plus
    // the last step.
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
  // Trims the unused part of the last 4096-byte step, or the tail of a file that shrank.
  bytes.resize(done);
  out = std::move(bytes);
  return true;
}

bool read_file_head(const std::string& path, size_t limit, std::vector<uint8_t>& out,
                    std::string& error) {
  out.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return error = describe(path, errno), false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = path + ": not a regular file";
    ::close(fd);
    return false;
  }
  // The buffer is the smaller of limit and the size fstat reports, e.g. limit 64 on a 10-byte file
  // reads 10; a file that grows meanwhile is still cut at that size.
  out.resize(std::min<uint64_t>(limit, uint64_t(info.st_size)));
  size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = describe(path, errno);
      ::close(fd);
      out.clear();
      return false;
    }
    if (n == 0) break;
    done += size_t(n);
  }
  ::close(fd);
  // Shorter than planned when the file shrank before it was read.
  out.resize(done);
  return true;
}

bool file_readable(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  // The open itself is the readability test; a folder or device that opens still counts as not
  // readable.
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  ::close(fd);
  return regular;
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
    // pread at offset + done needs no file position; a 0 return before out is full means the file
    // ended early and is reported as "shorter than expected".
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

bool resolve_output_path(const std::string& path, std::string& target, std::string& error) {
  std::string at = path;
  // 40 hops bound a cycle of links; past that the ELOOP message is given.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (::lstat(at.c_str(), &info) != 0) {
      if (errno != ENOENT) return error = describe(path, errno), false;
      target = at;  // a new file, or the file a dangling link names
      return true;
    }
    if (S_ISREG(info.st_mode)) {
      target = at;
      return true;
    }
    if (!S_ISLNK(info.st_mode)) {
      error = path + (S_ISDIR(info.st_mode) ? ": is a folder, not a file"
                                            : ": is a device or FIFO, not a regular file");
      return false;
    }
    // The buffer is the link's reported length plus one, or 256 when that is 0; readlink's return
    // value, not a terminator, gives the length.
    std::string link(size_t(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(at.c_str(), link.data(), link.size());
    if (n < 0) return error = describe(path, errno), false;
    link.resize(size_t(n));
    // An absolute target replaces the path; a relative one is read from the link's own folder,
    // e.g. "saves/cur" linking to "a.dat" becomes "saves/a.dat".
    const size_t slash = at.rfind('/');
    at =
        link.starts_with('/') || slash == std::string::npos ? link : at.substr(0, slash + 1) + link;
  }
  error = describe(path, ELOOP);
  return false;
}

bool same_file(const std::string& a, const std::string& b) {
  struct stat x {
  }, y{};
  // stat follows links at both ends; equal device and inode numbers mean one file.
  return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev &&
         x.st_ino == y.st_ino;
}

bool is_standard_output(const std::string& path) {
  // "-" always means standard output; any other path must reach the same device and inode as
  // descriptor 1, as /dev/stdout does.
  if (path == "-") return true;
  struct stat out {
  }, named{};
  return ::fstat(STDOUT_FILENO, &out) == 0 && ::stat(path.c_str(), &named) == 0 &&
         out.st_dev == named.st_dev && out.st_ino == named.st_ino;
}

bool write_output(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
  OutputStream out;
  // && stops at the first failure; the AtomicFile inside out is then left uncommitted and its
  // destructor unlinks the temporary.
  return out.open(path, error) && out.append(bytes, error) && out.commit(error);
}

bool OutputStream::open(const std::string& path, std::string& error) {
  path_ = path;
  written_ = 0;
  // standard_ chooses the branch for append and commit; standard output needs no opening and no
  // commit.
  standard_ = is_standard_output(path);
  return standard_ || file_.open(path, error);
}

bool OutputStream::append(std::span<const uint8_t> bytes, std::string& error) {
  if (!standard_) {
    // written_ is the next offset, so appends land front to back in the temporary.
    if (!file_.write_at(written_, bytes, error)) return false;
  } else if (!write_all(STDOUT_FILENO, bytes)) {
    return error = describe(path_, errno), false;
  }
  written_ += bytes.size();
  return true;
}

bool OutputStream::commit(std::string& error) {
  return standard_ || file_.commit(error);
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
  // fd_ below 0 means no temporary is open, so discard does nothing after commit or a failed open.
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(temp_.c_str());
  fd_ = -1;
}

bool AtomicFile::open(const std::string& requested, std::string& error) {
  // Lets one AtomicFile be opened again: an earlier uncommitted temporary is unlinked first.
  discard();
  requested_ = requested;
  if (!resolve_output_path(requested, path_, error)) return false;
  // The temporary sits beside the resolved target so that the rename in commit stays within one
  // filesystem; mkstemp fills in the six X's and creates the file.
  temp_ = path_ + ".tmp.XXXXXX";
  fd_ = ::mkstemp(temp_.data());
  if (fd_ < 0) {
    error = describe(requested, errno);
    return false;
  }
  return true;
}

bool AtomicFile::write_at(uint64_t offset, std::span<const uint8_t> bytes, std::string& error) {
  if (fd_ < 0) {
    error = requested_ + ": not open for writing";
    return false;
  }
  // After a failed write the temporary is discarded, so later write_at and commit calls report
  // "not open for writing".
  if (::lseek(fd_, off_t(offset), SEEK_SET) < 0 || !write_all(fd_, bytes)) {
    error = describe(requested_, errno);
    discard();
    return false;
  }
  return true;
}

bool AtomicFile::commit(std::string& error) {
  if (fd_ < 0) {
    error = requested_ + ": not open for writing";
    return false;
  }
  bool ok = ::fsync(fd_) == 0;
  // fsync's errno is saved before fchmod and stat can overwrite it.
  int err = errno;
  // mkstemp makes the file 0600: keep the mode of the file being replaced, else rw-r--r--.
  struct stat old {};
  ::fchmod(fd_, ::stat(path_.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
  // A close failure is recorded only when fsync succeeded, so the first error is the one reported.
  if (::close(fd_) != 0 && ok) {
    ok = false;
    err = errno;
  }
  // From here discard and the destructor do nothing; a failure below unlinks the temporary itself.
  fd_ = -1;
  if (ok && ::rename(temp_.c_str(), path_.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp_.c_str());
    error = describe(requested_, err);
    return false;
  }
  // The folder is synced only after a successful rename.
  sync_folder_of(path_);
  return true;
}

bool file_exists(const std::string& path) {
  struct stat info {};
  // stat follows links, so a link to a regular file counts as one.
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace zefr
