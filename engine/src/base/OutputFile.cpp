/*
 * Opens files for writing and hands back a bare descriptor, or -1 with a phrase in error saying
 * why. The path is opened without being emptied, the open descriptor is then inspected with fstat,
 * and only an accepted regular file is truncated, so a refused target keeps its contents. The
 * caller owns the descriptor and closes it.
 */
#include "ink/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ink {
namespace {

// Compares device numbers, so the null device is recognised under other names too; false if
// /dev/null itself cannot be examined.
bool isNullDevice(const struct stat& info) {
  struct stat null {};
  return S_ISCHR(info.st_mode) && ::stat("/dev/null", &null) == 0 && info.st_rdev == null.st_rdev;
}

std::string kindOf(const struct stat& info) {
  if (S_ISDIR(info.st_mode)) return "is a folder";
  if (S_ISFIFO(info.st_mode)) return "is a FIFO (a named pipe), not a file";
  if (S_ISSOCK(info.st_mode)) return "is a socket, not a file";
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "is a device, not a file";
  return "is not a regular file";
}

bool isStream(int fd, const struct stat& info) { return S_ISFIFO(info.st_mode) || ::isatty(fd); }

}  // namespace

int openOutputFile(const std::string& path, OutputMode mode, std::string& error, OutputTarget target) {
  if (path.empty()) {
    error = "the file name is empty";
    return -1;
  }
  const bool streams = target == OutputTarget::FILE_OR_STREAM;
  // mode plays no part in this branch: output redirected to a file is neither emptied nor
  // repositioned, and the duplicate shares its offset.
  if (streams && (path == "/dev/stdout" || path == "/dev/stderr")) {
    // Links into /proc, and what they lead to is this process's own: its descriptor is taken.
    const int fd = ::fcntl(path == "/dev/stdout" ? 1 : 2, F_DUPFD_CLOEXEC, 3);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
      error = std::strerror(errno);
      if (fd >= 0) ::close(fd);
      return -1;
    }
    if (!S_ISREG(info.st_mode) && !isNullDevice(info) && !isStream(fd, info)) {
      error = kindOf(info);
      ::close(fd);
      return -1;
    }
    return fd;
  }
  // Not emptied by the open itself: what is there is looked at first.
  int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  if (mode == OutputMode::APPEND) flags |= O_APPEND;
  // With O_EXCL an existing name, even a dangling link, fails with EEXIST.
  if (mode == OutputMode::CREATE_NEW) flags |= O_EXCL;
  const int fd = ::open(path.c_str(), flags, 0644);
  if (fd < 0) {
    const int why = errno;
    struct stat info {};
    // O_NOFOLLOW reports a link as ELOOP, but so does a loop among the parent folders, hence the
    // lstat.
    if (why == ELOOP && ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) error = "is a symbolic link";
    else if (why == ENXIO && ::lstat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode) && streams)
      error = "is a FIFO nobody reads";
    else if (why == ENXIO && ::lstat(path.c_str(), &info) == 0) error = kindOf(info);  // a FIFO or socket
    else error = std::strerror(why);
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    error = std::strerror(errno);
    ::close(fd);
    return -1;
  }
  if (!S_ISREG(info.st_mode) && !isNullDevice(info) && !(streams && isStream(fd, info))) {
    error = kindOf(info);
    ::close(fd);
    return -1;
  }
  if (S_ISREG(info.st_mode) && mode == OutputMode::TRUNCATE && info.st_size > 0 && ::ftruncate(fd, 0) != 0) {
    // Read before close(), which may change errno.
    error = std::strerror(errno);
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Device and inode decide, so hard and symbolic links to one file match; a name that cannot be
// examined matches nothing.
bool sameFile(const std::string& a, const std::string& b) {
  struct stat x {}, y {};
  return !a.empty() && !b.empty() && ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 &&
         S_ISREG(x.st_mode) && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

}  // namespace ink
