#pragma once
// The log file. It never grows without bound: past its size limit it rotates, keeping three
// previous files (name.1 the newest, name.3 the oldest), and each new file starts again with
// the run's header (what was written before the first frame: the seed, the window, the
// configuration's problems), so every file can be replayed from. If it cannot be opened,
// rotated or written, lines go to standard error, after one line saying why.
#include <cstdio>
#include <memory>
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
  // True once a write to the log file failed (a full disk, say): lines were lost, and the run
  // should not end as if all were well. Reported once on standard error when it happens.
  bool writeFailed() const { return writeFailed_; }
  bool writesToFile() const { return file_ != nullptr; }  // else standard error, or nowhere yet

  static constexpr int kKeptFiles = 3;  // previous files kept by rotation

 private:
  LogManager() = default;
  void rotate();
  void fallBackToStderr(const std::string& message);  // says why once; the rest goes to stderr
  bool put(const std::string& text);                  // to the file; false on a write error
  void keepForHeader(const std::string& line);
  struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, CloseFile> file_;  // null: the log goes to standard error
  std::string path_;
  std::string header_;  // lines before the first frame, written again atop each rotated file
  long maxBytes_ = 8L * 1024 * 1024;
  long written_ = 0;
  bool flush_ = false;
  bool toStderr_ = false;
  bool writeFailed_ = false;
  bool headerCut_ = false;
  int frame_ = -1;
};

inline LogManager& logger() { return LogManager::getInstance(); }

}  // namespace ink
