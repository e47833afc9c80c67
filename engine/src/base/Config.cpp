/*
 * Finds the value of each setting and reports the ones it cannot use. A value comes from the first
 * source that has the key: an override from set, then an INK_ environment variable, then a
 * configuration file, then the default in the key table. load fills the file values, raw makes the
 * choice, and the typed getters check what raw returns. Mistakes do not stop the program: they
 * collect in problems_ and a fallback is used. saveSettings goes the other way and writes changed
 * values back into a file, keeping its other lines.
 */
#include "ink/Config.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "FileReader.h"
#include "ink/AtomicFile.h"
#include "TextLines.h"
#include "ink/EchoText.h"
#include "platform/Backends.h"

namespace ink {

// The table decides which keys a file may use, and its second column is the text raw returns when
// no source has the key. A key missing here is reported as unknown by readText, unless it is a
// binding key.
const std::vector<Config::Key>& Config::keys() {
  // The screens are the backends' own list; the first is the default.
  static const std::string videoMeaning = videoModesDescribed();
  static const std::vector<Key> table = {
      {"config", "", "read only this configuration file (environment only)"},
      {"log", "ink.log", "path of the log file; standard error when it cannot be opened"},
      {"log_max_bytes", "8388608", "size at which the log rotates to <log>.1"},
      {"video", videoModes().front().name, videoMeaning.c_str()},
      {"audio", "on", "on, or off for silence"},
      {"frame_ms", "33", "milliseconds per frame; 0 runs unpaced"},
      {"seed", "", "seed of the game's random numbers (default: from the clock)"},
      {"frames", "0", "stop after this many frames; 0 = no limit"},
      {"splash", "1", "0 skips the splash screen"},
      {"input", "", "replay this input script"},
      {"record", "", "write the live input of this run as an input script"},
      {"dump", "", "write snapshots (JSON lines) to this file"},
      {"dump_at", "", "comma-separated frames to snapshot; the last frame always is"},
      {"scale", "0", "cap on the window's cells, in base cells; 0: as large as fits the desktop"},
      {"fullscreen", "0", "1 starts in fullscreen"},
      {"font", "DejaVu Sans Mono", "font file or fontconfig name"},
      {"font_size", "16", "the base cell's row in pixels"},
      {"volume", "80", "sound volume, 0 to 100"},
      {"mute", "0", "1 starts muted"},
      {"particles", "on", "off draws no particle bursts, hit flashes, blinks or arrows"},
      {"music_volume", "100", "the music's own volume, 0 to 100, under volume"},
      {"effects_volume", "100", "the sound effects' own volume, 0 to 100, under volume"},
      {"mouse_swap", "0", "1 swaps the mouse buttons' actions"},
      {"pad_aim_speed", "100", "speed of the aim keys and the pad's aim stick, 25 to 400 percent"},
      {"game_speed", "100", "game speed in percent of the normal (100, 90, 75, 60, 50): the frame time is stretched"},
      {"reduced_motion", "0", "1: no screen shake, no flashes, a steady hero after a hit"},
      {"demo", "on", "off: an idle title screen plays no demo"},
  };
  return table;
}

bool Config::isBindingKey(std::string_view key) {
  // At least one character must follow the prefix, so "bind_" alone is not a binding key.
  return key.size() > 5 && key.substr(0, 5) == "bind_";
}

// "frame_ms" becomes "INK_FRAME_MS". The cast to unsigned char is needed because toupper is
// undefined for negative char values.
std::string Config::envName(std::string_view key) {
  std::string name = "INK_";
  for (char c : key) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

Config& Config::getInstance() {
  static Config instance;
  return instance;
}

// Unlike load, this drops the overrides too, so nothing from an earlier run is left.
void Config::clear() {
  file_.clear();
  overrides_.clear();
  filesRead_.clear();
  filesLookedFor_.clear();
  problems_.clear();
}

// The values go in as overrides, so neither the environment nor a file can turn the screen, the
// sound or the frame pacing back on. The clear must come first, or it would wipe them.
void Config::clearForHeadless(int seed, std::string logPath) {
  clear();
  set("video", "none");
  set("audio", "off");
  set("frame_ms", "0");
  set("splash", "0");
  set("seed", std::to_string(seed));
  set("log", std::move(logPath));
}

// The key is not checked against the table, and a second call for the same key replaces the first
// value.
void Config::set(std::string key, std::string value) { overrides_[std::move(key)] = std::move(value); }

// Replaces the values of earlier files, while overrides and the problems already collected stay.
void Config::setText(std::string_view text, std::string_view fileName, bool workingFolder) {
  file_.clear();
  readText(text, std::string(fileName), workingFolder);
}

bool Config::isOutputKey(std::string_view key) { return key == "log" || key == "dump" || key == "record"; }

// Returns an empty string when the path stays inside the working folder, otherwise the end of a
// sentence that readText puts after the quoted value. The cheap checks on the text of the path
// come before those that ask the file system.
std::string Config::outsideFolder(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path p(path);
  if (p.is_absolute()) return "is an absolute path";
  for (const fs::path& part : p)
    if (part == "..") return "leaves the folder (..)";
  // A folder on the way may itself be a link out of it (a downloaded archive can hold one).
  std::error_code ec;
  const fs::path here = fs::canonical(fs::current_path(ec), ec);
  // The weak form accepts a path whose last parts do not exist yet, as is usual for a file still
  // to be written.
  const fs::path there = fs::weakly_canonical(fs::absolute(p, ec), ec);
  if (ec) return "cannot be resolved (" + ec.message() + ")";
  // Compares whole path parts, not characters: from /a/b, the path /a/bc/log differs at the second
  // part, though its text starts with /a/b. The path is inside only if every part of the working
  // folder was matched.
  const auto [mismatch, rest] = std::mismatch(here.begin(), here.end(), there.begin(), there.end());
  if (mismatch != here.end()) return "leads out of the folder through a link";
  return "";
}

// Adds to file_ without clearing it, so a second file read after the first overrides single keys
// and leaves the rest. A bad line is reported with its file and line number, and reading goes on.
void Config::readText(std::string_view text, const std::string& fileName, bool workingFolder) {
  const std::string name = printableText(fileName);
  std::map<std::string, int, std::less<>> lineOf;  // this file's keys, for repeats
  TextLines lines(withoutByteOrderMark(text));
  std::string_view line;
  while (lines.next(line)) {
    const int number = lines.number();
    line = trimSpace(withoutComment(line));
    if (line.empty()) continue;
    std::string where = name + ":" + std::to_string(number);
    // Only the first '=' divides the line, so a value may contain more of them.
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      addProblem(where + ": expected 'key = value'");
    } else {
      std::string key(trimSpace(line.substr(0, eq)));
      std::string value(trimSpace(line.substr(eq + 1)));
      bool known = false;
      for (const Key& k : keys()) known |= key == k.name;
      known |= isBindingKey(key);
      if (!known) {
        addProblem(where + ": unknown key " + quoteText(key) + " ignored");
      } else if (key == "config") {
        // Which file is read is decided before any file is: only INK_CONFIG can name one.
        addProblem(where + ": 'config' is ignored inside a configuration file (INK_CONFIG names the file to read)");
      } else {
        if (auto seen = lineOf.find(key); seen != lineOf.end())
          addProblem(where + ": '" + key + "' given again (first on line " + std::to_string(seen->second) +
                     "); the later value is used");
        lineOf[key] = number;
        // A file found where the game was started (a downloaded folder, say) is not the user's
        // word: the files it makes the game write stay inside that folder.
        std::string outside = workingFolder && isOutputKey(key) && !value.empty() ? outsideFolder(value) : "";
        if (!outside.empty()) {
          addProblem(where + ": " + key + ": " + quoteText(value) + " " + outside +
                     "; a configuration file in the working folder may only name files inside it (" +
                     envName(key) + " or the user's own ink.cfg may name any); using the default");
          // Also removes a value that the user's own file gave earlier; otherwise that one would
          // apply, and not the default the message speaks of.
          file_.erase(key);
        } else {
          file_[key] = FileValue{value, where};
        }
      }
    }
  }
}

std::string Config::programName() const {
  if (!programName_.empty()) return programName_;
  char exe[4096];
  // readlink writes no closing zero, so one byte of the buffer is held back for the one added
  // below.
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return "ink";
  exe[n] = 0;
  return std::filesystem::path(exe).filename().string();
}

std::string Config::userConfigPath() const {
  // The XDG rule: a relative XDG_CONFIG_HOME is ignored, as if it were not set.
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home) base = std::filesystem::path(home) / ".config";
  else return "";
  // With HOME=/home/me, no XDG_CONFIG_HOME and a program called ink, this is
  // /home/me/.config/ink/ink.cfg. The program name is part of the path, so differently named
  // programs keep separate settings.
  return (base / programName() / "ink.cfg").string();
}

// Returns true only if the text was read; mistakes inside it do not change that. The path is noted
// before the attempt, so describeFiles can also name the places where nothing was found.
bool Config::readFile(const std::string& path, bool mustExist, bool workingFolder) {
  filesLookedFor_.push_back(path);
  std::string text, why;
  if (!readBoundedFile(path, kMaxFileBytes, text, why)) {
    std::error_code ec;
    // symlink_status does not follow the link, so a link to a missing file counts as present and
    // is reported, where a plain missing file may be passed over in silence.
    const bool missing = !std::filesystem::exists(std::filesystem::symlink_status(path, ec));
    if (missing && !mustExist) return false;  // no file there is the usual case
    if (missing) addProblem(printableText(path) + ": no such configuration file; using defaults");
    else if (why.rfind("file too large", 0) == 0)
      addProblem(printableText(path) + ": configuration " + why + "; ignored");
    else addProblem(printableText(path) + ": cannot read the configuration (" + why + "); using defaults");
    return false;
  }
  filesRead_.push_back(path);
  readText(text, path, workingFolder);
  return true;
}

// Starts afresh on every call except for the overrides, which therefore may be set before it,
// "config" among them.
void Config::load() {
  problems_.clear();
  file_.clear();
  filesRead_.clear();
  filesLookedFor_.clear();
  std::string named;
  if (const char* env = std::getenv("INK_CONFIG"); env && *env) named = env;
  // An override beats INK_CONFIG even when it is empty; the empty one leads back to the usual two
  // files.
  if (auto it = overrides_.find("config"); it != overrides_.end()) named = it->second;
  if (!named.empty()) {
    readFile(named, true);  // named on purpose: that file alone
    return;
  }
  // The user's settings first, then the working directory's on top, so a folder of its own
  // (a test, a second profile) can change a few keys and keep the rest.
  const std::string user = userConfigPath();
  if (!user.empty()) readFile(user, false);
  std::error_code ec;
  // When the game is started in the user's own configuration folder, both paths are one file. It
  // is then read once, as the user's, without the limits on output paths. If either file is
  // missing, equivalent gives false and the second read is still tried.
  if (user.empty() || !std::filesystem::equivalent(user, "ink.cfg", ec)) readFile("ink.cfg", false, true);
}

std::string Config::describeFiles() const {
  auto list = [](const std::vector<std::string>& files, const char* joint) {
    std::string text;
    for (std::size_t i = 0; i < files.size(); ++i) text += (i ? joint : "") + printableText(files[i]);
    return text;
  };
  if (!filesRead_.empty()) return "read " + list(filesRead_, ", then ");
  if (filesLookedFor_.empty()) return "no configuration file read";
  return "no configuration file read (looked for " + list(filesLookedFor_, " and ") + ")";
}

void Config::addProblem(std::string message) const {
  // A value read again and again is still reported once; a file of nothing but mistakes
  // gives a screenful, not a log of its own size.
  constexpr std::size_t kMaxProblems = 50;
  // The list ends at 51 entries: 50 problems and the closing line that takes the place of the next
  // new one. A repeat of a known problem does not bring that line on.
  if (problems_.size() > kMaxProblems) return;
  for (const std::string& p : problems_)
    if (p == message) return;
  if (problems_.size() == kMaxProblems) message = "too many configuration problems; the rest are not reported";
  problems_.push_back(std::move(message));
}

std::string Config::raw(std::string_view key, bool* found, std::string* source) const {
  *found = true;
  if (auto it = overrides_.find(key); it != overrides_.end()) {
    if (source) *source = "setting " + std::string(key);
    return it->second;
  }
  // A variable that is set but empty still counts as found and hides the file's value; isSet then
  // reports the key as not set.
  if (const char* env = std::getenv(envName(key).c_str())) {
    if (source) *source = envName(key);
    return env;
  }
  if (auto it = file_.find(key); it != file_.end()) {
    if (source) *source = it->second.where + ": " + std::string(key);
    return it->second.value;
  }
  *found = false;
  for (const Key& k : keys())
    if (key == k.name) return k.fallback;
  return "";
}

std::string Config::sourceOf(std::string_view key) const {
  bool found = false;
  std::string source;
  raw(key, &found, &source);
  return found ? source : std::string(key) + " (the default)";
}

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
  int fallback = 0;
  // A default that is no number, such as the empty one of "seed", leaves the fallback at 0.
  for (const Key& k : keys())
    if (key == k.name) std::from_chars(k.fallback, k.fallback + std::strlen(k.fallback), fallback);
  return getInt(key, min, max, fallback);
}

// The fallback is returned as it is, without a check against min and max.
int Config::getInt(std::string_view key, int min, int max, int fallback) const {
  int n = fallback;
  std::string why;
  if (!readInt(key, min, max, n, why)) {
    addProblem(why + "; using " + std::to_string(fallback));
    return fallback;
  }
  return n;
}

bool Config::readInt(std::string_view key, int min, int max, int& value, std::string& why) const {
  bool found = false;
  std::string source;
  std::string v = raw(key, &found, &source);
  // True here means "no mistake", not "a value was read"; value changes only when a source has the
  // key and its number is in range.
  if (!found) return true;  // not given: the caller's value stands
  int n = 0;
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  // The number must fill the whole text: "33ms" stops at the 'm' and is refused, as are an empty
  // value, a leading '+' and a number too big for int.
  if (ec != std::errc() || p != v.data() + v.size() || n < min || n > max) {
    why = source + ": " + quoteText(v) + " is not a whole number from " + std::to_string(min) + " to " +
          std::to_string(max);
    return false;
  }
  value = n;
  return true;
}

bool Config::getBool(std::string_view key) const {
  bool found = false;
  std::string source;
  std::string v = raw(key, &found, &source);
  // The words are compared exactly, so "On" is reported as a mistake. An unset key passes through
  // the same comparison with its default.
  if (v == "1" || v == "on" || v == "true" || v == "yes") return true;
  if (v == "0" || v == "off" || v == "false" || v == "no") return false;
  std::string fallback;
  for (const Key& k : keys())
    if (key == k.name) fallback = k.fallback;
  addProblem(source + ": " + quoteText(v) + " is not on or off; using " + fallback);
  return fallback == "1" || fallback == "on";
}

// Changes the text line by line and leaves lines without a matching key as they were, line endings
// included. A last line without a newline gets one, so that added settings start on their own
// line.
std::string Config::withSettings(std::string_view text,
                                 const std::vector<std::pair<std::string, std::string>>& settings) {
  std::vector<bool> written(settings.size(), false);
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    at = end == std::string_view::npos ? text.size() : end + 1;
    const bool crlf = !line.empty() && line.back() == '\r';
    if (crlf) line.remove_suffix(1);
    std::string replaced(line);
    const std::string_view body = withoutComment(line);
    if (const std::size_t eq = body.find('='); eq != std::string_view::npos) {
      const std::string_view key = trimSpace(body.substr(0, eq));
      for (std::size_t i = 0; i < settings.size(); ++i) {
        if (key != settings[i].first) continue;
        // The key as it stood and its comment stay; only the value changes.
        const std::string_view comment = line.substr(body.size());
        // Setting volume to 50 turns "volume = 80   # quiet" into "volume = 50 # quiet".
        replaced = std::string(line.substr(0, eq)) + "= " + settings[i].second + (comment.empty() ? "" : " ") +
                   std::string(trimSpace(comment));
        // The search goes on to later lines, so each repeat of a key is changed; the reader uses
        // the last one, and an old value there would win.
        written[i] = true;
      }
    }
    out += replaced + (crlf ? "\r\n" : "\n");
  }
  bool header = false;
  for (std::size_t i = 0; i < settings.size(); ++i) {
    // Keys that no line held are added at the end, under a single heading.
    if (written[i]) continue;
    if (!header) out += "# set in the game's options\n";
    header = true;
    out += settings[i].first + " = " + settings[i].second + "\n";
  }
  return out;
}

// Reads the old text first and hands the complete new text to replaceFile. A missing file counts
// as empty, and its folder is made if needed.
bool Config::saveSettings(const std::string& path, const std::vector<std::pair<std::string, std::string>>& settings,
                          std::string& error) {
  std::string old;
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    // What cannot be read cannot be kept: then nothing is written.
    if (std::string why; !readBoundedFile(path, kMaxFileBytes, old, why)) {
      error = "cannot read " + path + " to keep its other lines: " + why;
      return false;
    }
  } else if (const std::filesystem::path folder = std::filesystem::path(path).parent_path(); !folder.empty()) {
    std::filesystem::create_directories(folder, ec);
    if (ec) {
      error = path + ": cannot make its folder " + folder.string() + ": " + ec.message();
      return false;
    }
  }
  return replaceFile(path, withSettings(old, settings), error);  // its message names the file
}

}  // namespace ink
