/*
 * Counts what happens in the run being played and turns it into a summary when it ends. begin()
 * opens a run, the event functions add to it and do nothing when none is open, and finish() closes
 * it, decides whether it counts and passes one that does to records(). A single run is open at a
 * time, and its result stays available until the next begin() or forget().
 */
#include "records/RunStats.h"

#include <cstdio>
#include <optional>

#include "heroes/HeroFactory.h"
#include "ink/GameManager.h"
#include "ink/InputManager.h"
#include "ink/Random.h"
#include "quest/Areas.h"
#include "records/Demo.h"
#include "records/Records.h"

namespace {

constexpr int kFullSpeed = 100;  // per cent

std::optional<RunInProgress> running;
std::optional<RunSummary> finished;
std::optional<KeptRun> finishedRun;

}  // namespace

namespace runstats {

// The speed may be changed in the middle of a run (the pause menu): looked at as it begins, at
// each land and at its end.
void noteSpeed() {
  // Once set, the mark stays for the rest of the run, even if the speed goes up again.
  if (running && ink::game().getGameSpeed() < kFullSpeed) running->slowed = true;
}

void begin(int heroType) {
  running.emplace();
  finished.reset();
  finishedRun.reset();
  RunInProgress& run = *running;
  run.heroType = heroType;
  if (Demo::playing()) {
    Demo::runBegins();  // the recorded run's random sequence and step
    run.playback = true;
  } else {
    ink::input().startCapture();  // a victory keeps it as the hero's best run
  }
  // Read after Demo::runBegins(), so a replay starts from the recorded seed and step.
  run.seed = ink::randState();
  run.firstStep = ink::game().getStepCount();
  noteSpeed();
}

bool active() { return running.has_value(); }
// The pointer leads into `running`, so it is not to be kept past finish(), forget() or the next
// begin().
const RunInProgress* current() { return running ? &*running : nullptr; }

void reachedArea(int areaIndex) {
  noteSpeed();
  if (running && areaIndex > running->furthestArea) running->furthestArea = areaIndex;
}
void skunkDefeated() {
  if (running) ++running->skunks;
}
void heroHit() {
  if (running) ++running->hits;
}
void skunksRemovedByKey() {
  if (running) running->skunksRemovedByKey = true;
}

// A second call for the same run returns the summary already made and does not add it to the
// records again; with no run at all the result is null.
const RunSummary* finish(bool won) {
  if (!running) return finished ? &*finished : nullptr;
  const RunInProgress run = *running;
  running.reset();
  std::vector<ink::InputAction> input = ink::input().takeCapture();
  RunSummary& s = finished.emplace();
  s.heroType = run.heroType;
  s.won = won;
  s.steps = ink::game().getStepCount() - run.firstStep;
  s.furthestArea = run.furthestArea;
  s.skunks = run.skunks;
  s.hits = run.hits;
  if (run.playback) {
    s.counts = false;  // its screen says nothing of records: the run it replays set them
  } else if (run.skunksRemovedByKey) {
    s.counts = false;
    s.whyNotCounted = "F6 cleared skunks: no record is set";
  } else if (run.slowed || ink::game().getGameSpeed() < kFullSpeed) {
    // The speed is looked at again here because the last noteSpeed() may have been on entering the
    // final land, before it was lowered.
    s.counts = false;
    s.whyNotCounted = "played below full speed: no record is set";
  }
  // A replay leaves finishedRun empty. The dereference below relies on this, since a replay's
  // summary has `counts` set to false.
  if (!run.playback)
    finishedRun = KeptRun{.heroType = run.heroType, .seed = run.seed, .firstStep = run.firstStep, .steps = s.steps,
                          .actions = std::move(input)};
  if (s.counts) s.records = records().add(s, *finishedRun, s.recordsProblem);
  return &s;
}

const RunSummary* lastSummary() { return finished ? &*finished : nullptr; }
const KeptRun* lastRun() { return finishedRun ? &*finishedRun : nullptr; }

void forget() {
  running.reset();
  finished.reset();
  finishedRun.reset();
  // The result is dropped, so input captured for the abandoned run is not kept.
  ink::input().takeCapture();
}

// Cuts down to whole tenths: 2345 steps are 781 tenths, shown as "1:18.1". Negative input shows as
// "0:00.0".
std::string formatTime(std::int64_t steps) {
  if (steps < 0) steps = 0;
  const std::int64_t tenths = steps / 3;  // 30 steps a second
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld.%lld", static_cast<long long>(tenths / 600),
                static_cast<long long>(tenths / 10 % 60), static_cast<long long>(tenths % 10));
  return text;
}

const char* heroName(int heroType) {
  switch (heroType) {
    case WIZARD_HERO: return "Wizard";
    case CLERIC_HERO: return "Cleric";
    case WARRIOR_HERO: return "Warrior";
    case ROGUE_HERO: return "Rogue";
    default: return "Hero";
  }
}

std::vector<std::string> summaryLines(const RunSummary& s) {
  // Null when the index matches no area; the line then shows "?" for the land.
  const Area* land = findArea(s.furthestArea);
  std::vector<std::string> lines;
  lines.push_back(std::string("the ") + heroName(s.heroType) + "   time " + formatTime(s.steps) + "   furthest land: " +
                  (land ? land->name : "?") + "   skunks defeated: " + std::to_string(s.skunks) + "   hits taken: " +
                  std::to_string(s.hits));
  for (const std::string& r : s.records) lines.push_back(r);
  if (!s.whyNotCounted.empty()) lines.push_back(s.whyNotCounted);
  if (!s.recordsProblem.empty()) lines.push_back(s.recordsProblem);
  return lines;
}

}  // namespace runstats
