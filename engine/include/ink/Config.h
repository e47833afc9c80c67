#pragma once
// The engine's settings: ink.cfg files (key = value, # comments), the user's first, then the
// working directory's on top, each key overridden by its environment variable INK_<KEY>. Bad
// values are logged and the default is used.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ink {

class Config {
 public:
  static Config& getInstance();

  // Reads $XDG_CONFIG_HOME/<program>/ink.cfg (or ~/.config/<program>/ink.cfg), then ./ink.cfg
  // on top, or only the file named by INK_CONFIG; the environment beats them all. Problems are
  // collected as messages (file:line: reason) for the log, which opens later. The working
  // directory's file may name output files only inside that directory.
  void load();
  void clear();  // back to defaults, no overrides
  // Back to defaults, then a run with no screen, no sound and no pacing: what tests, benchmarks
  // and soak runs start with.
  void clearForHeadless(int seed, std::string logPath);
  void set(std::string key, std::string value);                        // an override that beats file and env
  // Parses text as the file; workingFolder: as the working folder's ink.cfg, whose output paths
  // must stay inside the folder.
  void setText(std::string_view fileText, std::string_view fileName, bool workingFolder = false);

  std::string getString(std::string_view key) const;                       // value or the default
  int getInt(std::string_view key, int min, int max) const;                // default when bad
  int getInt(std::string_view key, int min, int max, int fallback) const;  // fallback when bad
  // The value when it is a whole number in range; else false and the message in `why`.
  bool readInt(std::string_view key, int min, int max, int& value, std::string& why) const;
  bool getBool(std::string_view key) const;  // on/off, 1/0, true/false
  bool isSet(std::string_view key) const;    // given anywhere
  // Where the value comes from, as every setting's message names it: "INK_VIDEO",
  // "ink.cfg:3: video", "setting video".
  std::string sourceOf(std::string_view key) const;
  const std::vector<std::string>& problems() const { return problems_; }
  void addProblem(std::string message) const;                               // once: a repeated message is dropped
  const std::vector<std::string>& filesRead() const { return filesRead_; }  // in reading order
  std::string describeFiles() const;  // for the log: which files were read, or looked for

  // The folder name under ~/.config (and the log's fallback under ~/.local/state); by default
  // the program's file name. A game sets its own before start-up.
  void setProgramName(std::string name) { programName_ = std::move(name); }
  std::string programName() const;
  std::string userConfigPath() const;  // where the user's ink.cfg is looked for; "" if no home

  // Writes these settings into the configuration file at `path` (the folder made if need be):
  // each key's line gets the new value, every other line and comment stays as it was, keys the
  // file lacks are added at its end. The file is replaced whole (replaceFile) or not at all;
  // false, with the reason, when it cannot be (the old file then stays as it was).
  bool saveSettings(const std::string& path, const std::vector<std::pair<std::string, std::string>>& settings,
                    std::string& error);
  // The text of a configuration file with these settings written into it, as saveSettings does.
  static std::string withSettings(std::string_view text,
                                  const std::vector<std::pair<std::string, std::string>>& settings);

  // The known keys with their defaults and meaning, for the docs and the checks.
  struct Key {
    const char* name;
    const char* fallback;
    const char* meaning;
  };
  static const std::vector<Key>& keys();
  static std::string envName(std::string_view key);  // "frame_ms" -> "INK_FRAME_MS"
  // bind_<action>: the keys of one of the game's actions (see Bindings.h), a family of keys
  // the engine cannot list.
  static bool isBindingKey(std::string_view key);
  static bool isOutputKey(std::string_view key);  // a key that names a file the run writes
  // Why a path from the working folder's file leaves that folder (absolute, "..", a link on the
  // way); "" when it stays inside.
  static std::string outsideFolder(const std::string& path);

  static constexpr std::size_t kMaxFileBytes = 1024 * 1024;  // a configuration file, at most

 private:
  Config() = default;
  // A value from a file and, for messages, where it stands ("ink.cfg:3").
  struct FileValue {
    std::string value;
    std::string where;
  };
  void readText(std::string_view text, const std::string& fileName, bool workingFolder);  // on top of what is read
  bool readFile(const std::string& path, bool mustExist, bool workingFolder = false);     // false if not read
  // The value and, for messages, where it came from ("ink.cfg:3: frame_ms", "INK_FRAME_MS").
  std::string raw(std::string_view key, bool* found, std::string* source = nullptr) const;
  std::map<std::string, std::string, std::less<>> overrides_;
  std::map<std::string, FileValue, std::less<>> file_;
  std::vector<std::string> filesRead_, filesLookedFor_;
  std::string programName_;
  mutable std::vector<std::string> problems_;  // diagnostics, gathered by const reads too
};

inline Config& config() { return Config::getInstance(); }

}  // namespace ink
