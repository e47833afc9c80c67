/*
 * Writes printf-style log lines to a file and moves that file aside when it grows too large.
 * startUp opens it, trying the user's state folder for a bare file name, and turns to standard
 * error if nothing opens. writeLog builds one line, writes it and calls rotate once the size limit
 * is reached. After shutDown, lines are dropped until the next startUp.
 */
#include "ink/LogManager.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <cstdarg>
#include <cstring>
#include <vector>

namespace ink {
namespace {

// $XDG_STATE_HOME/<program>, or ~/.local/state/<program>; empty if neither can be named.
std::filesystem::path stateFolder() {
  char exe[4096];
  // readlink adds no terminating zero, so one byte is held back for it.
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  std::string program = "ink";
  if (n > 0) {
    exe[n] = 0;
    program = std::filesystem::path(exe).filename().string();
  }
  if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / program;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "state" / program;
  return {};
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
  file_ = std::fopen(path.c_str(), "w");
  if (!file_ && !std::filesystem::path(path).has_parent_path()) {
    // The working directory is not writable (an installed game started from /, say): use the
    // user's state folder instead, and say so, since the player would not find it otherwise.
    std::string why = std::strerror(errno);
    std::filesystem::path state = stateFolder();
    std::error_code ec;
    // create_directories also returns false when the folder already exists, so its result is
    // discarded and ec is tested instead.
    if (!state.empty() && (std::filesystem::create_directories(state, ec), !ec || std::filesystem::is_directory(state))) {
      std::string fallback = (state / path).string();
      file_ = std::fopen(fallback.c_str(), "w");
      if (file_) {
        std::fprintf(stderr, "ink: cannot write '%s' here (%s); the log is %s\n", path.c_str(), why.c_str(),
                     fallback.c_str());
        path_ = fallback;
      }
    }
  }
  if (!file_) {
    toStderr_ = true;
    std::fprintf(stderr, "ink: cannot open the log file '%s' (%s); logging to standard error\n", path.c_str(),
                 std::strerror(errno));
    // Logging still works after this -1, because writeLog sends its lines to standard error.
    return -1;
  }
  toStderr_ = false;
  return 0;
}

void LogManager::shutDown() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  toStderr_ = false;
  frame_ = -1;
}

// On POSIX the rename replaces an older .1 file, so one previous log is kept.
void LogManager::rotate() {
  std::fclose(file_);
  std::string previous = path_ + ".1";
  std::rename(path_.c_str(), previous.c_str());
  file_ = std::fopen(path_.c_str(), "w");
  written_ = 0;
  if (!file_) toStderr_ = true;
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
    // n leaves out the terminating zero, so a text of 1024 characters already comes here and gets
    // 1025 bytes. The first pass used up args, which must be started again.
    std::vector<char> big(n + 1);
    va_start(args, format);
    std::vsnprintf(big.data(), big.size(), format, args);
    va_end(args);
    line.append(big.data(), n);
  }
  if (line.empty() || line.back() != '\n') line += '\n';
  std::FILE* out = file_;
  if (!out) {
    if (!toStderr_) return 0;  // not started: nowhere to write
    out = stderr;
  }
  std::fwrite(line.data(), 1, line.size(), out);
  if (flush_) std::fflush(out);
  if (out == file_) {
    // The size is tested after the write, so a line is not split between files: with a limit of
    // 4096, 4090 bytes plus a 10-byte line make 4100, and then the log rotates.
    written_ += static_cast<long>(line.size());
    if (written_ >= maxBytes_) rotate();
  }
  return static_cast<int>(line.size());
}

}  // namespace ink
