#pragma once
// The log file. It never grows without bound: past its size limit it rotates to one previous
// file (name.1). If it cannot be opened, lines go to standard error.
#include <cstdio>
#include <string>

namespace ink {

class LogManager {
 public:
  static LogManager& getInstance();

  int startUp(const std::string& path, long maxBytes);  // 0; -1 if it fell back to stderr
  void shutDown();

  // Writes one printf-style line (a newline is added if missing); returns the bytes written.
  int writeLog(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void setFlush(bool flush) { flush_ = flush; }  // flush after every line
  void setFrame(int frame) { frame_ = frame; }   // the frame number written before each line
  const std::string& path() const { return path_; }

 private:
  LogManager() = default;
  void rotate();
  std::FILE* file_ = nullptr;
  std::string path_;
  long maxBytes_ = 8L * 1024 * 1024;
  long written_ = 0;
  bool flush_ = false;
  bool toStderr_ = false;
  int frame_ = -1;
};

inline LogManager& logger() { return LogManager::getInstance(); }

}  // namespace ink
