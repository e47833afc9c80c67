#pragma once
// The records kept per hero across runs, in $XDG_DATA_HOME/stinkbane/records.cfg (by default
// ~/.local/share/stinkbane/), as key = value lines: runs, victories, the fastest victory (in
// steps), the furthest land and the most skunks in a run. Each hero's fastest victory is kept
// beside it as an input script (best-<hero>.script) that replays it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ink/InputScript.h"
#include "records/RunStats.h"

struct HeroRecord {
  int runs = 0;
  int victories = 0;
  std::int64_t fastestVictory = 0;  // steps; 0: none yet
  int furthestArea = -1;            // -1: no run yet
  int mostSkunks = 0;
};

class Records {
 public:
  static constexpr std::size_t kMaxFileBytes = 64 * 1024;

  // Reads the records file of the folder (the user's by default). A file that cannot be read or
  // parsed is moved aside as records.cfg.bad (said in the log and by problem()); a new one is
  // started.
  void load();
  void load(const std::string& folder);
  const HeroRecord& hero(int heroType) const;
  // A finished run that counts: the figures it beats are updated and written at once, the run
  // kept when it is the hero's fastest victory. Returns what it beat, in words; a write
  // that fails keeps the old file and says why in `problem`.
  std::vector<std::string> add(const RunSummary& summary, const KeptRun& run, std::string& problem);
  // The hero's kept fastest victory, if its file is there and sound.
  std::optional<KeptRun> bestRun(int heroType) const;
  const std::string& problem() const { return problem_; }  // what happened to a bad file, for the title
  const std::string& folder() const { return folder_; }
  std::string path() const;
  std::string bestRunPath(int heroType) const;

  static std::string defaultFolder();  // $XDG_DATA_HOME/stinkbane or ~/.local/share/stinkbane
  static std::string formatKeptRun(const KeptRun& run);
  // Reads a kept run's text; false with the reason when it is not one.
  static bool parseKeptRun(const std::string& text, KeptRun& run, std::string& why);

 private:
  bool parse(const std::string& text, std::string& why);
  void setLine(const std::string& key, const std::string& value);  // replaces its own line only
  std::string text() const;

  std::string folder_;
  std::string problem_;
  std::array<HeroRecord, 5> heroes_{};
  std::vector<std::string> lines_;  // the file as read, so a change touches only its line
  bool writable_ = true;            // false: a bad file could not be moved aside; it is left alone
};

Records& records();
