#include "ink/LogManager.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <vector>

namespace ink {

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
  if (!file_) {
    toStderr_ = true;
    std::fprintf(stderr, "ink: cannot open the log file '%s' (%s); logging to standard error\n", path.c_str(),
                 std::strerror(errno));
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
    written_ += static_cast<long>(line.size());
    if (written_ >= maxBytes_) rotate();
  }
  return static_cast<int>(line.size());
}

}  // namespace ink
