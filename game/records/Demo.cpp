/*
 * Replays a kept run by feeding its recorded actions to the engine's input playback, while a Demo
 * object counts the steps and shows a notice. play() stores the run's seed and first step, and
 * runBegins() puts them back when the replayed run starts. The replay ends in titleIsBack(), when
 * the run's own end has already led to a title, or in backToTitle(), which clears the world and
 * builds a title itself.
 */
#include "records/Demo.h"

#include "ink/BoundedFile.h"
#include "ink/EventStep.h"
#include "ink/GameManager.h"
#include "ink/InputManager.h"
#include "ink/LogManager.h"
#include "ink/Random.h"
#include "ink/ResourceManager.h"
#include "ink/WorldManager.h"
#include "quest/Interlude.h"
#include "quest/QuestStart.h"
#include "records/RunStats.h"
#include "records/ScreenText.h"

namespace {

constexpr const char* kDemoType = "Demo";
constexpr const char* kShippedDemo = "demo/forest.script";
// Past the run's own length: its end screen, and a replay that went another way is cut short.
constexpr int kTailSteps = 150;
constexpr int kHeroes = 5;

ink::Handle current;
bool clearing = false;
// The played run's start, handed to its title key.
std::uint32_t playedSeed = 0;
std::int64_t playedStep = 0;
// Shared by both choosers; -1 makes the first search start at hero 0.
int lastWatched = -1;

// The handle may outlive its engine session (tests restart it): the type says it is still ours.
Demo* showing() {
  ink::Object* o = ink::world().find(current);
  return o && o->getType() == kDemoType ? static_cast<Demo*>(o) : nullptr;
}

}  // namespace

Demo::Demo(std::int64_t steps, std::string text, bool pointer)
    : length(steps + kTailSteps), notice(std::move(text)), endsOnPointer(pointer) {
  setType(kDemoType);
  setSolidness(ink::SPECTRAL);
  setAltitude(4);
  registerInterest(ink::STEP_EVENT);
  current = getHandle();
}

// The flag raised by backToTitle() stays up until this object is destroyed, so objects removed
// before it can still ask clearingRun().
Demo::~Demo() { clearing = false; }

void Demo::play(KeptRun run, std::string notice, bool endsOnPointer) {
  if (Demo* old = showing()) ink::world().markForDelete(old);
  playedSeed = run.seed;
  playedStep = run.firstStep;
  ink::input().startPlayback(std::move(run.actions));
  new Demo(run.steps, std::move(notice), endsOnPointer);
  ink::logger().writeLog("demo: playing the %s's run of %s", runstats::heroName(run.heroType),
                         runstats::formatTime(run.steps).c_str());
}

bool Demo::playing() { return showing() != nullptr && ink::input().isPlayingBack(); }

void Demo::runBegins() {
  ink::srand(playedSeed);
  ink::game().setStepCount(playedStep);
}

bool Demo::clearingRun() { return clearing; }

void Demo::titleIsBack() {
  // A title built by backToTitle() arrives while the flag is up, and that path does its own
  // tidying.
  if (clearing) return;
  Demo* demo = showing();
  if (!demo) return;
  ink::input().stopPlayback();
  runstats::forget();
  ink::world().markForDelete(demo);
  // Emptied at once, so showing() finds nothing even while the marked object still exists.
  current = ink::Handle();
}

int Demo::eventHandler(const ink::Event* event) {
  if (event->getType() != ink::STEP_EVENT) return 0;
  const bool pointer = endsOnPointer && ink::input().pointerMovedDuringPlayback();
  // With the tail of 150 steps, a run of 3000 steps is cut off at step 3151 if nothing has ended
  // it earlier.
  if (++elapsed > length || ink::input().playbackInterrupted() || pointer) backToTitle();
  return 1;
}

// Everything of the played run goes, and nothing it leaves leads on: banners and end screens
// are cancelled, a hero removed at 0 health brings no game-over screen.
void Demo::backToTitle() {
  if (clearing) return;
  clearing = true;
  ink::input().stopPlayback();
  runstats::forget();
  for (ink::Object* o : ink::world().getAllObjects(true)) {
    if (o == this || o->getType() == "Pause") continue;
    if (auto* interlude = dynamic_cast<Interlude*>(o)) interlude->cancel();
    else ink::world().markForDelete(o);
  }
  // Built after the loop, so the sweep does not remove the new title along with the played run.
  new QuestStart;
  ink::world().markForDelete(this);
  current = ink::Handle();
}

int Demo::draw() {
  drawViewTextCentred(2, notice, ink::Rgb{255, 230, 90});
  return 0;
}

bool Demo::anyBestRun() {
  for (int h = 0; h < kHeroes; ++h)
    if (records().hero(h).fastestVictory > 0) return true;
  return false;
}

bool Demo::playBestRun() {
  for (int i = 1; i <= kHeroes; ++i) {
    // Starts after the last hero watched and wraps round: after hero 3 the order is 4, 0, 1, 2, 3,
    // so the same hero comes again when no other has a run.
    const int hero = (lastWatched + i + kHeroes) % kHeroes;
    if (std::optional<KeptRun> run = records().bestRun(hero)) {
      lastWatched = hero;
      const std::string notice = std::string("the ") + runstats::heroName(hero) + "'s best run, " +
                                 runstats::formatTime(run->steps) + "  —  press any key to stop";
      play(std::move(*run), notice);
      return true;
    }
  }
  return false;
}

bool Demo::playIdleDemo() {
  for (int i = 1; i <= kHeroes; ++i) {
    const int hero = (lastWatched + i + kHeroes) % kHeroes;
    if (std::optional<KeptRun> run = records().bestRun(hero)) {
      lastWatched = hero;
      play(std::move(*run), "DEMO  —  press any key", true);
      return true;
    }
  }
  // No hero has a playable best run, so the demo script among the game's resources is used;
  // lastWatched stays as it was.
  const std::string file = ink::resources().resolve(kShippedDemo);
  std::string bytes, why;
  KeptRun run;
  if (!ink::readBounded(file, ink::kMaxInputScriptBytes, bytes, why) || !Records::parseKeptRun(bytes, run, why)) {
    ink::logger().writeLog("demo: %s cannot be played: %s", file.c_str(), why.c_str());
    return false;
  }
  play(std::move(run), "DEMO  —  press any key", true);
  return true;
}
