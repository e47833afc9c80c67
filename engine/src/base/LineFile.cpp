#include "ink/LineFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "ink/EchoText.h"
#include "ink/LogManager.h"
#include "ink/OutputFile.h"

namespace ink {

bool LineFile::open(const std::string& path, std::string& error) {
  close();
  path_ = path;
  failed_ = failureShown_ = false;
  failure_.clear();
  size_ = 0;
  fd_ = openOutputFile(path, OutputMode::TRUNCATE, error);
  return fd_ >= 0;
}

bool LineFile::write(std::string_view lines) {
  if (fd_ < 0 || failed_) return false;
  std::size_t done = 0;
  while (done < lines.size()) {
    const ssize_t n = ::write(fd_, lines.data() + done, lines.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    const int why = n < 0 ? errno : ENOSPC;  // a write of 0 bytes is a full device
    // Take back the part that went in, so the file ends on a whole line (a pipe cannot).
    if (done > 0 && ::ftruncate(fd_, static_cast<off_t>(size_)) == 0) ::lseek(fd_, static_cast<off_t>(size_), SEEK_SET);
    fail(why);
    return false;
  }
  size_ += static_cast<std::int64_t>(done);
  return true;
}

void LineFile::close() {
  if (fd_ < 0) return;
  // A network file system may only say at the close that the data did not get there.
  if (::close(fd_) != 0 && errno != EINTR && !failed_) fail(errno);
  fd_ = -1;
}

void LineFile::fail(int why) {
  failed_ = true;
  const std::string& message = failure_ =
      "cannot write " + what_ + " to " + quoteText(path_) + " (" + std::strerror(why) + "); nothing more is written there";
  logger().writeLog("ink: %s", message.c_str());
  std::fprintf(stderr, "ink: %s\n", message.c_str());
}

}  // namespace ink
