#pragma once
// The engine's settings: the file ink.cfg (key = value, # comments), each key overridden by
// its environment variable INK_<KEY>. Bad values are logged and the default is used.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ink {

class Config {
 public:
  static Config& getInstance();

  // Reads the file named by INK_CONFIG (default ink.cfg) and the environment. Problems are
  // collected as messages (file:line: reason) for the log, which opens later.
  void load();
  void clear();                                          // back to defaults, no overrides
  void set(std::string key, std::string value);         // an override that beats file and env
  void setText(std::string_view fileText, std::string_view fileName);  // parse text as the file

  std::string getString(std::string_view key) const;                // value or the default
  int getInt(std::string_view key, int min, int max) const;          // default when bad
  bool getBool(std::string_view key) const;                          // on/off, 1/0, true/false
  bool isSet(std::string_view key) const;                            // given anywhere
  const std::vector<std::string>& problems() const { return problems_; }
  void addProblem(std::string message) const;              // once: a repeated message is dropped

  // The known keys with their defaults and meaning, for the docs and the checks.
  struct Key {
    const char* name;
    const char* fallback;
    const char* meaning;
  };
  static const std::vector<Key>& keys();
  static std::string envName(std::string_view key);  // "frame_ms" -> "INK_FRAME_MS"

 private:
  Config() = default;
  // The value and, for messages, where it came from ("ink.cfg:3: frame_ms", "INK_FRAME_MS").
  std::string raw(std::string_view key, bool* found, std::string* source = nullptr) const;
  std::map<std::string, std::string, std::less<>> file_, overrides_;
  std::map<std::string, int, std::less<>> fileLine_;
  std::string fileName_;
  mutable std::vector<std::string> problems_;  // diagnostics, gathered by const reads too
};

inline Config& config() { return Config::getInstance(); }

}  // namespace ink
