/*
 * Resolves named settings from three layers: values set in code win over INK_ environment
 * variables, which win over the configuration file, and the key table supplies a default when none
 * of them has the key. load finds and parses the file, raw does the layered lookup, and the typed
 * getters convert what it returns. Bad input does not stop the program: it is noted in a list of
 * problems and then skipped or replaced by a default. The environment is read afresh at each
 * lookup, while file values stay as last parsed.
 */
#include "ink/Config.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ink {
namespace {

// The result is a view into the caller's buffer and must not outlive it. The casts matter because
// isspace is undefined for negative char values, which UTF-8 bytes can be. A carriage return
// counts as space, so files with CRLF line ends parse the same.
std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

const std::vector<Config::Key>& Config::keys() {
  // A key must be listed here before a configuration file may set it. Fallbacks are text that the
  // getters convert: getInt turns "33" into 33, while an empty one, as for seed, gives 0.
  static const std::vector<Key> table = {
      {"config", "ink.cfg", "path of the configuration file (environment only)"},
      {"log", "ink.log", "path of the log file; standard error when it cannot be opened"},
      {"log_max_bytes", "8388608", "size at which the log rotates to <log>.1"},
      {"video", "window", "window, terminal (the one the game runs in), or none for a headless run"},
      {"audio", "on", "on, or off for silence"},
      {"frame_ms", "33", "milliseconds per frame; 0 runs unpaced"},
      {"seed", "", "seed of the game's random numbers (default: from the clock)"},
      {"frames", "0", "stop after this many frames; 0 = no limit"},
      {"splash", "1", "0 skips the splash screen"},
      {"input", "", "replay this input script"},
      {"record", "", "write the live input of this run as an input script"},
      {"dump", "", "write snapshots (JSON lines) to this file"},
      {"dump_at", "", "comma-separated frames to snapshot; the last frame always is"},
      {"scale", "0", "window scale (whole multiple of the cell grid); 0 fits the desktop"},
      {"fullscreen", "0", "1 starts in fullscreen"},
      {"font", "DejaVu Sans Mono", "font file or fontconfig name"},
      {"font_size", "16", "font size in pixels at scale 1"},
      {"volume", "80", "sound volume, 0 to 100"},
      {"mute", "0", "1 starts muted"},
      {"particles", "on", "off draws no particle bursts"},
  };
  return table;
}

// For example, dump_at becomes INK_DUMP_AT.
std::string Config::envName(std::string_view key) {
  std::string name = "INK_";
  for (char c : key) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

Config& Config::getInstance() {
  static Config instance;
  return instance;
}

void Config::clear() {
  file_.clear();
  fileLine_.clear();
  overrides_.clear();
  problems_.clear();
}

// The key is not checked against the table. load leaves these values alone, so they can be set
// before it, and "config" has to be if it is to choose the file.
void Config::set(std::string key, std::string value) { overrides_[std::move(key)] = std::move(value); }

// Replaces the values of an earlier file rather than merging with them; problems already noted
// stay.
void Config::setText(std::string_view text, std::string_view fileName) {
  file_.clear();
  fileLine_.clear();
  fileName_ = fileName;
  int number = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    // A # starts a comment anywhere in the line, even inside a value.
    if (std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = trim(line);
    if (line.empty()) {
      if (end == text.size()) break;
      continue;
    }
    std::string where = std::string(fileName) + ":" + std::to_string(number) + ": ";
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      addProblem(where + "expected 'key = value'");
    } else {
      // Only the first = splits the line, so "font = a=b" gives the value "a=b". A repeated key
      // keeps its last value and line number.
      std::string key(trim(line.substr(0, eq)));
      std::string value(trim(line.substr(eq + 1)));
      bool known = false;
      for (const Key& k : keys()) known |= key == k.name;
      if (!known) addProblem(where + "unknown key '" + key + "' ignored");
      else {
        file_[key] = value;
        fileLine_[key] = number;
      }
    }
    if (end == text.size()) break;
  }
}

void Config::load() {
  problems_.clear();
  file_.clear();
  fileLine_.clear();
  std::string path = "ink.cfg";
  // An empty INK_CONFIG counts as unset here, whereas raw takes an empty variable as a value.
  if (const char* env = std::getenv("INK_CONFIG"); env && *env) path = env;
  if (auto it = overrides_.find("config"); it != overrides_.end()) path = it->second;
  std::ifstream in(path, std::ios::binary);
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    // Opening a folder succeeds and reads as empty: say so rather than quietly using defaults.
    addProblem(path + ": cannot read the configuration (it is a folder); using defaults");
  } else if (in) {
    std::ostringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    if (text.size() > 1024 * 1024) addProblem(path + ": configuration file too large; ignored");
    else setText(text, path);
  } else if (errno != ENOENT) {
    addProblem(path + ": cannot read the configuration (" + std::strerror(errno) + "); using defaults");
  } else if (path != "ink.cfg") {
    // A missing file is reported only when its path differs from the default, since running
    // without ink.cfg is normal.
    addProblem(path + ": no such configuration file; using defaults");
  }
}

void Config::addProblem(std::string message) const {
  // A value read again and again is still reported once; a file of nothing but mistakes
  // gives a screenful, not a log of its own size.
  constexpr std::size_t kMaxProblems = 50;
  // The 51st distinct problem is stored as the closing notice, which brings the size to 51, and
  // from then on this test drops the rest.
  if (problems_.size() > kMaxProblems) return;
  for (const std::string& p : problems_)
    if (p == message) return;
  if (problems_.size() == kMaxProblems) message = "too many configuration problems; the rest are not reported";
  problems_.push_back(std::move(message));
}

// found must not be null, but source may be. An override or variable that is set but empty still
// counts as found and hides the file's value. source receives the origin for problem messages,
// such as "ink.cfg:12: scale".
std::string Config::raw(std::string_view key, bool* found, std::string* source) const {
  *found = true;
  if (auto it = overrides_.find(key); it != overrides_.end()) {
    if (source) *source = "setting " + std::string(key);
    return it->second;
  }
  if (const char* env = std::getenv(envName(key).c_str())) {
    if (source) *source = envName(key);
    return env;
  }
  if (auto it = file_.find(key); it != file_.end()) {
    if (source) {
      auto line = fileLine_.find(key);
      *source = fileName_ + ":" + std::to_string(line == fileLine_.end() ? 0 : line->second) + ": " + std::string(key);
    }
    return it->second;
  }
  *found = false;
  for (const Key& k : keys())
    if (key == k.name) return k.fallback;
  return "";
}

// A key set to nothing counts as not set: an empty INK_SEED gives false even if the file has a
// seed.
bool Config::isSet(std::string_view key) const {
  bool found = false;
  std::string v = raw(key, &found);
  return found && !v.empty();
}

std::string Config::getString(std::string_view key) const {
  bool found = false;
  return raw(key, &found);
}

int Config::getInt(std::string_view key, int min, int max) const {
  bool found = false;
  std::string source;
  std::string v = raw(key, &found, &source);
  int fallback = 0;
  for (const Key& k : keys())
    if (key == k.name) std::from_chars(k.fallback, k.fallback + std::strlen(k.fallback), fallback);
  if (!found) return fallback;
  int n = 0;
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  // Requiring p to reach the end rejects "33ms", and a number too large for int comes back as an
  // error code. Both bounds are allowed: for 0 to 1000, 1000 passes, while 2000 is reported and
  // replaced by the default.
  if (ec != std::errc() || p != v.data() + v.size() || n < min || n > max) {
    addProblem(source + ": '" + v + "' is not a whole number from " +
                                          std::to_string(min) + " to " + std::to_string(max) + "; using " +
                                          std::to_string(fallback));
    return fallback;
  }
  return n;
}

bool Config::getBool(std::string_view key) const {
  bool found = false;
  std::string source;
  std::string v = raw(key, &found, &source);
  // Case matters in both lists: "On" matches neither, so it is reported and the default is used.
  if (v == "1" || v == "on" || v == "true" || v == "yes") return true;
  if (v == "0" || v == "off" || v == "false" || v == "no") return false;
  std::string fallback;
  for (const Key& k : keys())
    if (key == k.name) fallback = k.fallback;
  addProblem(source + ": '" + v + "' is not on or off; using " + fallback);
  return fallback == "1" || fallback == "on";
}

}  // namespace ink
