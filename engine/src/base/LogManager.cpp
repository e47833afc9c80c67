#include "ink/LogManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "ink/Config.h"
#include "ink/EchoText.h"
#include "ink/OutputFile.h"

namespace ink {
namespace {

// $XDG_STATE_HOME/<program>, or ~/.local/state/<program>; empty if neither can be named.
std::filesystem::path stateFolder() {
  const std::string program = config().programName();
  if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / program;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "state" / program;
  return {};
}

// Why `name` cannot take a rotated log's place; "" when it is absent or a regular file.
std::string notReplaceable(const std::string& name) {
  struct stat info {};
  if (::lstat(name.c_str(), &info) != 0) return errno == ENOENT ? "" : name + ": " + std::strerror(errno);
  if (S_ISREG(info.st_mode)) return "";
  if (S_ISDIR(info.st_mode)) return name + " is a folder";
  return name + (S_ISLNK(info.st_mode) ? " is a symbolic link" : " is not a regular file");
}

// Opens a log file for writing, as fopen(path, "w") would, but as every output is opened: never
// through a link, never waiting on a FIFO, never into a device but a terminal or the null one.
std::FILE* openLog(const std::string& path, std::string& why) {
  const int fd = openOutputFile(path, OutputMode::TRUNCATE, why, OutputTarget::FILE_OR_STREAM);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "w");
  if (!file) {
    why = std::strerror(errno);
    ::close(fd);
  }
  return file;
}

}  // namespace

LogManager& LogManager::getInstance() {
  static LogManager instance;
  return instance;
}

int LogManager::startUp(const std::string& path, long maxBytes) {
  shutDown();
  path_ = path;
  maxBytes_ = maxBytes > 4096 ? maxBytes : 4096;
  written_ = 0;
  header_.clear();
  headerCut_ = writeFailed_ = false;
  if (path.empty()) {
    toStderr_ = true;
    std::fprintf(stderr, "ink: the log file name is empty (INK_LOG); logging to standard error\n");
    return -1;
  }
  std::string why;
  file_.reset(openLog(path, why));
  std::string fallbackWhy;
  if (!file_ && !std::filesystem::path(path).has_parent_path()) {
    // The working directory is not writable (an installed game started from /, say): use the
    // user's state folder instead, and say so, since the player would not find it otherwise.
    std::filesystem::path state = stateFolder();
    std::error_code ec;
    if (state.empty()) {
      fallbackWhy = "neither XDG_STATE_HOME nor HOME is set";
    } else if (std::filesystem::create_directories(state, ec), ec && !std::filesystem::is_directory(state)) {
      fallbackWhy = printableText(state.string()) + ": " + ec.message();
    } else {
      std::string fallback = (state / path).string(), stateWhy;
      file_.reset(openLog(fallback, stateWhy));
      if (file_) {
        std::fprintf(stderr, "ink: cannot write '%s' here (%s); the log is %s\n", printableText(path).c_str(),
                     why.c_str(), printableText(fallback).c_str());
        path_ = fallback;
      } else {
        fallbackWhy = printableText(fallback) + ": " + stateWhy;
      }
    }
  }
  if (!file_) {
    toStderr_ = true;
    std::string message = "cannot open the log file '" + printableText(path) + "' (" + why + ")";
    if (!fallbackWhy.empty()) message += ", nor in the state folder (" + fallbackWhy + ")";
    std::fprintf(stderr, "ink: %s; logging to standard error\n", message.c_str());
    return -1;
  }
  toStderr_ = false;
  return 0;
}

void LogManager::shutDown() {
  if (file_ && std::fclose(file_.release()) != 0 && !writeFailed_) {
    writeFailed_ = true;
    std::fprintf(stderr, "ink: cannot write the log '%s' (%s); its last lines are lost\n", printableText(path_).c_str(),
                 std::strerror(errno));
  }
  toStderr_ = false;
  frame_ = -1;
}

void LogManager::fallBackToStderr(const std::string& message) {
  file_.reset();
  toStderr_ = true;
  std::fprintf(stderr, "ink: %s; the rest of the log goes to standard error\n", message.c_str());
}

bool LogManager::put(const std::string& text) {
  errno = 0;
  bool ok = std::fwrite(text.data(), 1, text.size(), file_.get()) == text.size();
  // Flushed while the header is written too, so a start-up that dies still leaves it behind.
  if (ok && (flush_ || frame_ < 0)) ok = std::fflush(file_.get()) == 0;
  if (ok) return true;
  writeFailed_ = true;
  fallBackToStderr("cannot write the log '" + printableText(path_) + "' (" +
                   (errno ? std::strerror(errno) : "write error") + ")");
  return false;
}

void LogManager::keepForHeader(const std::string& line) {
  // Bounded, so that a start-up of endless complaints cannot fill every rotated file with them.
  const std::size_t cap = static_cast<std::size_t>(std::min(maxBytes_ / 4, 64L * 1024));
  if (headerCut_) return;
  if (header_.size() + line.size() > cap) {
    header_ += "(the run's header goes on in the first log file; the rest is not repeated)\n";
    headerCut_ = true;
    return;
  }
  header_ += line;
}

void LogManager::rotate() {
  if (std::fflush(file_.get()) != 0) {
    writeFailed_ = true;
    fallBackToStderr("cannot write the log '" + printableText(path_) + "' (" + std::strerror(errno) + ")");
    return;
  }
  // Only a file is rotated: a device or a pipe (/dev/null, a reader's FIFO) is written on, never
  // renamed.
  struct stat live {};
  if (::fstat(::fileno(file_.get()), &live) == 0 && !S_ISREG(live.st_mode)) {
    written_ = 0;
    return;
  }
  const std::string previous = path_ + ".1";
  std::string why;
  for (int k = 1; k <= kKeptFiles && why.empty(); ++k) why = notReplaceable(path_ + "." + std::to_string(k));
  // Oldest first, each file one place on; the oldest kept is replaced by the next.
  for (int k = kKeptFiles - 1; k >= 1 && why.empty(); --k) {
    const std::string from = path_ + "." + std::to_string(k), to = path_ + "." + std::to_string(k + 1);
    if (std::rename(from.c_str(), to.c_str()) != 0 && errno != ENOENT)
      why = "renaming " + from + " to " + to + ": " + std::strerror(errno);
  }
  if (why.empty() && std::rename(path_.c_str(), previous.c_str()) != 0)
    why = "renaming it to " + previous + ": " + std::strerror(errno);
  if (!why.empty()) {
    // The live file is left as it is: never truncated, only no longer written.
    fallBackToStderr("cannot rotate the log '" + printableText(path_) + "' (" + printableText(why) +
                     "); it is kept as it is");
    return;
  }
  file_.reset();  // closed before the same name is opened again
  std::string openWhy;
  file_.reset(openLog(path_, openWhy));
  written_ = 0;
  if (!file_) {
    fallBackToStderr("cannot open the log '" + printableText(path_) + "' again after rotating it (" + openWhy + ")");
    return;
  }
  const std::string resumed = header_ + "(the run's header, repeated; the log goes on from " + previous + ")\n";
  if (put(resumed)) written_ = static_cast<long>(resumed.size());
}

int LogManager::writeLog(const char* format, ...) {
  char stack[1024];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(stack, sizeof stack, format, args);
  va_end(args);
  if (n < 0) return -1;
  std::string line;
  if (frame_ >= 0) {
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "%6d ", frame_);
    line = prefix;
  }
  if (static_cast<std::size_t>(n) < sizeof stack) {
    line.append(stack, n);
  } else {
    std::vector<char> big(n + 1);
    va_start(args, format);
    std::vsnprintf(big.data(), big.size(), format, args);
    va_end(args);
    line.append(big.data(), n);
  }
  if (line.empty() || line.back() != '\n') line += '\n';
  if (frame_ < 0) keepForHeader(line);
  if (file_) {
    if (put(line)) {
      written_ += static_cast<long>(line.size());
      if (written_ >= maxBytes_) rotate();
      return static_cast<int>(line.size());
    }
    // The line that failed is not lost: it goes where the rest now goes.
  }
  if (!toStderr_) return 0;  // not started: nowhere to write
  std::fwrite(line.data(), 1, line.size(), stderr);
  if (flush_) std::fflush(stderr);
  return static_cast<int>(line.size());
}

}  // namespace ink
