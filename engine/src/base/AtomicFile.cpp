#include "ink/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace ink {
namespace {

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool replaceFile(const std::string& path, const std::string& contents, std::string& error) {
  // Beside the target, so the rename never crosses file systems.
  std::string name = path + ".tmp-XXXXXX";
  std::vector<char> pattern(name.begin(), name.end());
  pattern.push_back('\0');
  auto fail = [&](const char* step, int why) {
    error = "cannot " + std::string(step) + " " + path + ": " + std::strerror(why);
    return false;
  };
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return fail("write", errno);
  const std::string temp(pattern.data());
  auto dropTemp = [&](const char* step) {
    const int why = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return fail(step, why);
  };
  // mkstemp gives 0600; records and settings are the user's own, readable as any file they save,
  // and a file the user made private stays so.
  struct stat old {};
  ::fchmod(fd, ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
  if (!writeAll(fd, contents)) return dropTemp("write");
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) return dropTemp("write");
  if (::close(fd) != 0) {
    const int why = errno;
    ::unlink(temp.c_str());
    return fail("write", why);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int why = errno;
    ::unlink(temp.c_str());
    return fail("replace", why);
  }
  // The rename itself lasts once the folder is on the disk; a folder that cannot be synced
  // still holds the new file.
  if (const int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  error.clear();
  return true;
}

}  // namespace ink
