#pragma once
// A kept run played again through the engine's playback: a hero's best run asked for on the
// title screen, or the demo an idle title plays. The player's input changes nothing while it
// plays; any key or button ends it and brings back a fresh title screen, and so does the
// pointer moving, for the idle title's demo. Nothing of it counts for the records.
#include <string>

#include "ink/Object.h"
#include "records/Records.h"

class Demo : public ink::Object {
 public:
  // endsOnPointer: the pointer moving ends it too (the idle demo; a watched run goes on).
  static void play(KeptRun run, std::string notice, bool endsOnPointer = false);
  static bool playing();     // a kept run is being played now
  static void runBegins();   // its hero key: the recorded run's random sequence and step
  static void titleIsBack(); // a title screen that the played run's own end built: it is over
  static bool clearingRun(); // a demo's run is being cleared away: nothing it leaves leads on

  // The idle title's choice: a best run (each hero's in turn), else the game's own demo.
  static bool playIdleDemo();
  // The best run to watch from the title: the next hero's after the last one watched.
  static bool playBestRun();
  static bool anyBestRun();

  int eventHandler(const ink::Event* event) override;  // steps: its end, or the player's key
  int draw() override;                                 // the notice over the view
  ~Demo() override;

 private:
  Demo(std::int64_t steps, std::string notice, bool endsOnPointer);
  void backToTitle();

  std::int64_t length = 0;  // the played run's steps, and a while for its end
  std::int64_t elapsed = 0;
  std::string notice;
  bool endsOnPointer = false;
};
