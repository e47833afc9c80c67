#pragma once
// What one run did, from the hero key on the title screen to its end screen: its time in steps
// (30 a second, so neither the machine nor the game speed changes it), the furthest land, the
// skunks defeated and the hits taken, and whether it may set a record.
#include <cstdint>
#include <string>
#include <vector>

#include "ink/InputScript.h"

struct RunSummary {
  int heroType = 0;
  bool won = false;
  std::int64_t steps = 0;
  int furthestArea = 0;  // a row of the areas' table
  int skunks = 0;
  int hits = 0;
  bool counts = true;               // false: F6 was used, the game ran slower, or it was a playback
  std::string whyNotCounted;        // said on the end screen when it does not count
  std::vector<std::string> records;  // "fastest victory with the Rogue!", ...
  std::string recordsProblem;        // the records could not be written: why
};

// A run as kept: what it takes to play it again exactly.
struct KeptRun {
  int heroType = 0;
  std::uint32_t seed = 0;       // the game's random sequence as it began
  std::int64_t firstStep = 0;   // the step it began at
  std::int64_t steps = 0;       // how long it lasted
  std::vector<ink::InputAction> actions;  // its input, frame 0 the state before its first frame
};

// The run now played: where it began (for a best run's replay) and its counts so far.
struct RunInProgress {
  int heroType = 0;
  std::uint32_t seed = 0;       // the game's random sequence as the run began
  std::int64_t firstStep = 0;   // the step the run began at
  int furthestArea = 0;
  int skunks = 0;
  int hits = 0;
  bool skunksRemovedByKey = false;
  bool slowed = false;  // seen below full speed
  bool playback = false;
};

namespace runstats {

// The title's hero key: a new run begins (a playback's run goes on from its recorded start).
void begin(int heroType);
bool active();
const RunInProgress* current();  // or null between runs
void reachedArea(int areaIndex);
void skunkDefeated();
void heroHit();
void skunksRemovedByKey();  // F6
void noteSpeed();           // a game speed below full marks the run
// The run ends on its end screen: the summary, with the records updated when it counts. Once
// per run; a second end screen in the same run gets the same summary.
const RunSummary* finish(bool won);
const RunSummary* lastSummary();  // the last finished run's, or null
const KeptRun* lastRun();         // the last finished run as kept (a playback's is not), or null
void forget();                    // no run, no summary (a new title after a demo, tests)

// The summary's words.
std::string formatTime(std::int64_t steps);  // "3:42.1"
const char* heroName(int heroType);          // "Rogue", "Hero" for the plain hero
std::vector<std::string> summaryLines(const RunSummary& summary);

}  // namespace runstats
