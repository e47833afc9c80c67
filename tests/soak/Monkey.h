#pragma once
// A seeded random player that plays the whole game in-process, headless: it picks a hero on the
// title screen, walks, aims at and clicks on skunks, gives up, clears areas with F6, pauses,
// and now and then loses the window's focus or closes it, so that long runs pass through every
// area, end screen and back to the title.
// Each frame it checks what must always hold: the game keeps moving on (no scene stuck while
// skunks are left) and the world stays bounded; now and then, that a snapshot of the whole game
// is well-formed JSON. Same seed, same run.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ink/Keyboard.h"
#include "ink/Object.h"

namespace soak {

struct MonkeyOptions {
  std::uint32_t seed = 1;
  long frames = 10000;    // frames to play in all, over as many sessions as it takes
  int stuckSteps = 5455;  // three minutes of game time at 33 ms a step
  int maxObjects = 4000;  // a world larger than this is a leak of objects
  bool particles = true;
  bool devices = false;                        // an SDL window and audio device (offscreen and dummy drivers)
  std::string recordDir;                       // when set, each session's input is kept here as a script
  std::function<void(long frame)> afterFrame;  // called after every frame, to look at the world
  bool digest = false;                         // chain every frame's worldDigest() into the report
};

// One number for the whole world now: every object's type, position and velocity (FNV-1a).
std::uint64_t worldDigest();

struct MonkeyReport {
  long frames = 0;
  int sessions = 0;  // engine start-ups (Q on the title, the plain hero's Q, a closed window)
  int titles = 0, banners = 0, areas = 0, gameOvers = 0, wins = 0, pauses = 0;
  int heroChoices[5] = {};   // by heroType
  int areasReached[5] = {};  // by area index, 0 forest .. 4 boss fight
  int maxObjects = 0;
  int longestSceneSteps = 0;
  std::string failure;       // empty when every check held
  std::string failedScript;  // the failing session's input, when recorded
  std::uint64_t digest = 0;  // of every frame's world, when asked for
  bool ok() const { return failure.empty(); }
  std::string summary() const;
};

class Monkey {
 public:
  explicit Monkey(MonkeyOptions options);
  MonkeyReport run();

 private:
  // The game's own start-up, as the program does it (without the splash).
  void startSession();
  void endSession();
  void playFrame();
  void title();
  void play();
  void walk(const ink::Object* hero, const ink::Object* target);
  void tapKey(ink::Keyboard::Key key);
  void hold(ink::Keyboard::Key key, bool down);
  bool check();
  std::vector<std::int64_t> sceneIds(int* skunks);  // the scene objects now, and the skunks

  std::uint32_t next();  // the monkey's own generator, apart from the game's
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
  bool chance(int oneIn) { return below(oneIn) == 0; }

  MonkeyOptions opt_;
  MonkeyReport rep_;
  std::uint64_t state_;
  std::uint32_t sessionSeed_ = 0;
  std::string recordPath_;
  std::vector<ink::Keyboard::Key> held_;
  int titleWait_ = 0;
  int walkFrames_ = 0;
  int pausedFor_ = 0;
  int mouseCol_ = 80, mouseRow_ = 24;
  std::vector<std::int64_t> scene_;
  int sceneStep_ = 0;
  int patience_ = 0;  // steps in one scene before this player reaches for F6
};

}  // namespace soak
