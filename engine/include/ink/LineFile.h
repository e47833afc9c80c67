#pragma once
// A file the engine writes in whole lines: snapshots and the recording. Every write goes
// straight to the file (no buffer a crash or a kill could lose) and is checked; a write that
// fails leaves no half line behind, is reported once (standard error and the log), and nothing
// more is written to that file, so what is there can be trusted.
#include <cstdint>
#include <string>
#include <string_view>

namespace ink {

class LineFile {
 public:
  explicit LineFile(std::string what) : what_(std::move(what)) {}  // what: "snapshots", "the recording"
  ~LineFile() { close(); }
  LineFile(const LineFile&) = delete;
  LineFile& operator=(const LineFile&) = delete;

  // Creates or empties it (a regular file, or the null device: never a link, a FIFO or another
  // device, see openOutputFile); false with the reason.
  bool open(const std::string& path, std::string& error);
  bool write(std::string_view lines);  // one or more whole lines; false (and nothing of them kept) on failure
  void close();
  bool isOpen() const { return fd_ >= 0; }
  bool failed() const { return failed_; }  // a write failed: the file holds what came before it
  const std::string& path() const { return path_; }
  const std::string& failureMessage() const { return failure_; }  // what was said when it failed
  bool failureShown() const { return failureShown_; }              // the player has been shown it
  void setFailureShown() { failureShown_ = true; }

 private:
  void fail(int why);  // marks it failed and says so, once
  std::string what_;
  std::string path_;
  int fd_ = -1;
  bool failed_ = false;
  bool failureShown_ = false;
  std::string failure_;
  std::int64_t size_ = 0;  // bytes of whole lines written so far
};

}  // namespace ink
