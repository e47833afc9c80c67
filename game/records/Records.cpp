/*
 * Holds each hero's figures in memory beside the lines of the records file, and keeps the two in
 * step. load() chooses the folder, parses the file and sets a bad one aside; add() merges a
 * finished run into figures and lines, then replaces the files on disk; bestRun() reads a kept
 * script back for a replay. Because the lines are held as text, the owner's own comments and their
 * order survive a rewrite.
 */
#include "records/Records.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ink/AtomicFile.h"
#include "ink/LogManager.h"
#include "quest/Areas.h"
#include "ink/BoundedFile.h"

namespace {

constexpr const char* kFileName = "records.cfg";
constexpr const char* kHeader = "# Stinkbane's records, per hero; written at the end of every run that counts.";
constexpr int kHeroes = 5;

// The lower-case name is both the prefix of the keys in the records file and part of the script's
// file name, so changing a name in heroName() orphans what is already on disk.
std::string heroKey(int heroType) {
  std::string name = runstats::heroName(heroType);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// For text that is all white space the first erase empties the string, and the second then has
// nothing to remove. base() turns the reverse position into the one just after the last character
// kept.
std::string trim(std::string s) {
  const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
  s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
  return s;
}

// Takes plain digits alone: a sign, a space or a point is refused. The limit of 12 digits keeps
// std::stoll from overflowing and throwing, and makes 999999999999 the largest figure accepted,
// whatever `max` allows. `value` may have been changed even when the result is false.
bool readCount(const std::string& text, std::int64_t max, std::int64_t& value) {
  if (text.empty() || text.size() > 12) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  value = std::stoll(text);
  return value <= max;
}

// An unknown name gives -2, which the caller refuses like any other negative index.
int areaNamed(const std::string& name) {
  for (const Area& a : areas())
    if (name == a.name) return a.index;
  return -2;
}

// The first free name beside the file: records.cfg.bad, then records.cfg.bad.1, ...
std::string asideName(const std::string& path) {
  // symlink_status looks at the name itself, so a link that points nowhere still counts as taken.
  std::error_code ec;
  std::string name = path + ".bad";
  for (int n = 1; std::filesystem::symlink_status(name, ec).type() != std::filesystem::file_type::not_found; ++n)
    name = path + ".bad." + std::to_string(n);
  return name;
}

}  // namespace

Records& records() {
  static Records instance;
  return instance;
}

// A variable that holds a relative path is passed over as if it were unset. An empty result means
// there is nowhere to keep records, and load() then turns writing off.
std::string Records::defaultFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && data[0] == '/') return std::string(data) + "/stinkbane";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/share/stinkbane";
  return "";
}

std::string Records::path() const { return folder_.empty() ? "" : folder_ + "/" + kFileName; }
std::string Records::bestRunPath(int heroType) const {
  return folder_.empty() ? "" : folder_ + "/best-" + heroKey(heroType) + ".script";
}

// An index out of range gets a shared blank record, so callers can read figures without checking
// the index first.
const HeroRecord& Records::hero(int heroType) const {
  static const HeroRecord none;
  return heroType >= 0 && heroType < kHeroes ? heroes_[heroType] : none;
}

void Records::load() { load(defaultFolder()); }

void Records::load(const std::string& folder) {
  folder_ = folder;
  problem_.clear();
  // Figures and lines from an earlier load are dropped, so two folders' records do not mix.
  heroes_ = {};
  lines_.clear();
  writable_ = !folder_.empty();
  if (folder_.empty()) {
    problem_ = "records: no home folder to keep them in; they are not kept";
    ink::logger().writeLog("%s", problem_.c_str());
    return;
  }
  const std::string file = path();
  std::error_code ec;
  // Lines stay empty here, and the header is put in by setLine() when the first figure is stored.
  if (std::filesystem::symlink_status(file, ec).type() == std::filesystem::file_type::not_found) return;  // a first run
  std::string bytes, why;
  bool read = ink::readBounded(file, kMaxFileBytes, bytes, why);
  // The file's name is added for a read failure alone, because parse() already puts it in its own
  // reasons.
  if (!read) why = std::string(kFileName) + ": " + why;
  if (read && parse(bytes, why)) {
    ink::logger().writeLog("records: read %s", file.c_str());
    return;
  }
  // Never written over in silence: the bad file is kept aside for its owner to look at.
  heroes_ = {};
  // parse() stops at the first bad line with the earlier ones already stored, so both figures and
  // lines are emptied again.
  lines_.clear();
  const std::string aside = asideName(file);
  if (std::rename(file.c_str(), aside.c_str()) == 0) {
    problem_ = "records: " + why + "; kept as " + std::filesystem::path(aside).filename().string() +
               ", a new records file is started";
  } else {
    problem_ = "records: " + why + "; it cannot be moved aside (" + std::strerror(errno) +
               "), so no records are written";
    // Makes add() return before it writes, so the bad file that stayed in place is not replaced.
    writable_ = false;
  }
  ink::logger().writeLog("%s (%s)", problem_.c_str(), file.c_str());
}

// Splits each line at its first '=' and the key at its first dot: "wizard.runs = 12" gives the
// hero "wizard", the figure "runs" and the count 12. One line that does not fit refuses the whole
// file, and the figures read up to there are left for load() to clear.
bool Records::parse(const std::string& bytes, std::string& why) {
  const std::string name = kFileName;
  if (trim(bytes).empty()) {
    why = name + " is empty";
    return false;
  }
  std::istringstream in(bytes);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // A file with CRLF line ends loses the '\r' here, and text() writes it back with plain '\n'.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Stored before the line is judged, so blank lines and comments are kept for the next write.
    lines_.push_back(line);
    const std::string body = trim(line);
    if (body.empty() || body[0] == '#') continue;
    // Returns false so that a caller can set the reason and leave in one statement; the reason
    // reads like "records.cfg:3: not a 'key = value' line".
    auto bad = [&](const std::string& reason) {
      why = name + ":" + std::to_string(number) + ": " + reason;
      return false;
    };
    const std::size_t eq = body.find('=');
    if (eq == std::string::npos) return bad("not a 'key = value' line");
    const std::string key = trim(body.substr(0, eq)), value = trim(body.substr(eq + 1));
    const std::size_t dot = key.find('.');
    int heroType = -1;
    for (int h = 0; h < kHeroes; ++h)
      if (dot != std::string::npos && key.substr(0, dot) == heroKey(h)) heroType = h;
    if (heroType < 0) return bad("'" + key + "' names no hero");
    HeroRecord& r = heroes_[heroType];
    // A hero was matched above, which needs a dot in the key, so `dot` is a real position here.
    const std::string figure = key.substr(dot + 1);
    std::int64_t n = 0;
    if (figure == "furthest_land") {
      r.furthestArea = areaNamed(value);
      if (r.furthestArea < 0) return bad("'" + value + "' is not a land");
      continue;
    }
    if (!readCount(value, 1'000'000'000'000, n)) return bad("'" + value + "' is not a count");
    // Clipped to a thousand million before the cast, so the figure fits an int and later runs can
    // still be added to it.
    if (figure == "runs") r.runs = static_cast<int>(std::min<std::int64_t>(n, 1'000'000'000));
    else if (figure == "victories") r.victories = static_cast<int>(std::min<std::int64_t>(n, 1'000'000'000));
    else if (figure == "fastest_victory") r.fastestVictory = n;
    else if (figure == "most_skunks") r.mostSkunks = static_cast<int>(std::min<std::int64_t>(n, 1'000'000'000));
    else return bad("'" + figure + "' is not a record");
  }
  return true;
}

// Compares trimmed keys, so "wizard.runs=3" is found and becomes "wizard.runs = 4" in its old
// place. A key not yet there goes at the end.
void Records::setLine(const std::string& key, const std::string& value) {
  const std::string line = key + " = " + value;
  for (std::string& l : lines_) {
    const std::string body = trim(l);
    const std::size_t eq = body.find('=');
    if (body.empty() || body[0] == '#' || eq == std::string::npos) continue;
    if (trim(body.substr(0, eq)) == key) {
      l = line;
      return;
    }
  }
  if (lines_.empty()) lines_.push_back(kHeader);
  lines_.push_back(line);
}

std::string Records::text() const {
  std::string out;
  for (const std::string& l : lines_) out += l + "\n";
  return out;
}

// Figures and lines change first and the disk follows, so a failed write leaves the new figures in
// memory, where the next run's write includes them.
std::vector<std::string> Records::add(const RunSummary& s, const KeptRun& run, std::string& problem) {
  std::vector<std::string> beaten;
  if (s.heroType < 0 || s.heroType >= kHeroes) return beaten;
  HeroRecord& r = heroes_[s.heroType];
  // A copy, because `r` changes below while the comparisons need the figures from before this run.
  const HeroRecord before = r;
  const std::string with = std::string(" with the ") + runstats::heroName(s.heroType) + "!";
  const std::string key = heroKey(s.heroType);
  r.runs = before.runs + 1;
  setLine(key + ".runs", std::to_string(r.runs));
  bool fastest = false;
  if (s.won) {
    r.victories = before.victories + 1;
    setLine(key + ".victories", std::to_string(r.victories));
    // Zero stands for no victory yet, so a first win is taken whatever its time. An equal time
    // does not replace the old one: against 5400 steps, 5399 is a new best and 5400 is not.
    if (before.fastestVictory == 0 || s.steps < before.fastestVictory) {
      fastest = true;
      r.fastestVictory = s.steps;
      setLine(key + ".fastest_victory", std::to_string(s.steps));
      beaten.push_back((before.fastestVictory == 0 ? "first victory" : "fastest victory") + with);
    }
  }
  if (s.furthestArea > before.furthestArea) {
    r.furthestArea = s.furthestArea;
    setLine(key + ".furthest_land", area(s.furthestArea).name);
    // A hero's first run would beat the blank record anyway, so it is stored without being
    // announced.
    if (before.runs > 0) beaten.push_back("furthest land" + with);
  }
  if (s.skunks > before.mostSkunks) {
    r.mostSkunks = s.skunks;
    setLine(key + ".most_skunks", std::to_string(s.skunks));
    if (before.runs > 0) beaten.push_back("most skunks in a run" + with);
  }
  if (!writable_) {
    problem = "records not saved: the old records file is left as it was";
    return beaten;
  }
  std::error_code ec;
  // The error code is not looked at: if the folder cannot be made, replacing the files in it fails
  // and gives the reason.
  std::filesystem::create_directories(folder_, ec);
  std::string why;
  if (fastest) {
    // The run first, so the records never name a fastest victory whose run is not kept.
    if (!ink::replaceFile(bestRunPath(s.heroType), formatKeptRun(run), why)) {
      problem = "best run not saved: " + why;
      ink::logger().writeLog("records: %s", problem.c_str());
    }
  }
  if (!ink::replaceFile(path(), text(), why)) {
    problem = "records not saved: " + why;
    ink::logger().writeLog("records: %s; the old file is kept", problem.c_str());
  }
  return beaten;
}

// The figures go into '#' lines ahead of the actions; parseKeptRun() finds them by the exact text
// "# name: ", so both must change together.
std::string Records::formatKeptRun(const KeptRun& run) {
  std::string out = std::string("# Stinkbane: the ") + runstats::heroName(run.heroType) + "'s fastest victory, " +
                    runstats::formatTime(run.steps) + "\n";
  out += "# hero: " + std::to_string(run.heroType) + "\n";
  out += "# seed: " + std::to_string(run.seed) + "\n";
  out += "# step: " + std::to_string(run.firstStep) + "\n";
  out += "# steps: " + std::to_string(run.steps) + "\n";
  for (const ink::InputAction& a : run.actions) out += ink::formatInputAction(a) + "\n";
  return out;
}

// Goes through the text twice: the engine's parser takes the actions, then the loop picks the four
// figures out of the '#' lines, in whatever order they stand. On false, `run` may be partly filled
// and should not be used.
bool Records::parseKeptRun(const std::string& text, KeptRun& run, std::string& why) {
  ink::InputScript script = ink::parseInputScript(text);
  if (!script.ok()) {
    why = "line " + std::to_string(script.errorLine) + ": " + script.error;
    return false;
  }
  bool hero = false, seed = false, step = false, steps = false;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::int64_t n = 0;
    auto field = [&](const char* name, std::int64_t max, bool& seen) {
      // The colon belongs to the match, which keeps "# step: " from also catching "# steps: ".
      const std::string head = std::string("# ") + name + ": ";
      if (line.rfind(head, 0) != 0) return false;
      // A bad value leaves `seen` false, so the check after the loop refuses the script.
      seen = readCount(trim(line.substr(head.size())), max, n);
      return seen;
    };
    if (field("hero", kHeroes - 1, hero)) run.heroType = static_cast<int>(n);
    else if (field("seed", 0xFFFFFFFFll, seed)) run.seed = static_cast<std::uint32_t>(n);
    else if (field("step", 1ll << 62, step)) run.firstStep = n;
    else if (field("steps", 1ll << 40, steps)) run.steps = n;
  }
  if (!hero || !seed || !step || !steps) {
    why = "its heading lacks the hero, the seed, the step or the steps";
    return false;
  }
  run.actions = std::move(script.actions);
  return true;
}

std::optional<KeptRun> Records::bestRun(int heroType) const {
  // The records decide: without a victory on record, a script left in the folder is not played.
  if (folder_.empty() || hero(heroType).fastestVictory == 0) return std::nullopt;
  const std::string file = bestRunPath(heroType);
  std::string bytes, why;
  KeptRun run;
  if (!ink::readBounded(file, ink::kMaxInputScriptBytes, bytes, why) || !parseKeptRun(bytes, run, why) ||
      run.heroType != heroType) {
    // Still empty when the file was read and parsed, which leaves the hero's number as the reason
    // for refusing it.
    if (why.empty()) why = "it is another hero's";
    ink::logger().writeLog("records: %s is not played: %s", file.c_str(), why.c_str());
    return std::nullopt;
  }
  return run;
}
