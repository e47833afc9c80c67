#include "FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace ink {
namespace {

// Why a file of this kind is not read: what it is, in the player's words.
const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder";
  if (S_ISFIFO(mode)) return "it is a named pipe (FIFO)";
  if (S_ISCHR(mode)) return "it is a character device";
  if (S_ISBLK(mode)) return "it is a block device";
  if (S_ISSOCK(mode)) return "it is a socket";
  return "it is not a regular file";
}

std::string errnoText(int error) { return error == ENOENT ? "no such file" : std::strerror(error); }

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::string describeBytes(std::size_t bytes) {
  if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0) return std::to_string(bytes / (1024 * 1024)) + " MB";
  return std::to_string(bytes) + " bytes";
}

bool readBoundedFile(const std::string& path, std::size_t limit, std::string& bytes, std::string& why) {
  bytes.clear();
  if (path.empty()) {
    why = "no file name given";
    return false;
  }
  // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer; the
  // kind of file is then checked on the open descriptor itself, which cannot be swapped.
  Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (file.fd < 0) {
    // A folder opens fine for reading on Linux; anything that fails here is a real error.
    why = errnoText(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) {
    why = errnoText(errno);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    why = std::string(kindOf(info.st_mode)) + ", not a regular file";
    return false;
  }
  if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > limit) {
    why = "file too large (" + std::to_string(info.st_size) + " bytes; the limit is " + describeBytes(limit) + ")";
    return false;
  }
  // The size can lie (a file in /proc says 0, a log may grow meanwhile): read up to one byte
  // past the limit to tell "exactly the limit" from "more", and no further.
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[65536];
  while (bytes.size() <= limit) {
    const std::size_t want = std::min(sizeof chunk, limit + 1 - bytes.size());
    const ssize_t got = ::read(file.fd, chunk, want);
    if (got < 0) {
      if (errno == EINTR) continue;
      why = errnoText(errno);
      bytes.clear();
      return false;
    }
    if (got == 0) return true;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  why = "file too large (it grew past the limit of " + describeBytes(limit) + " while being read)";
  bytes.clear();
  bytes.shrink_to_fit();
  return false;
}

}  // namespace ink

#include "ink/BoundedFile.h"

namespace ink {

bool readBounded(const std::string& path, std::size_t limit, std::string& bytes, std::string& why) {
  return readBoundedFile(path, limit, bytes, why);
}

}  // namespace ink
