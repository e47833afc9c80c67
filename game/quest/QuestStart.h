#pragma once
// The title screen. P or 1..4 chooses the hero and sets up the forest; R watches a kept best
// run; Q quits. Left alone for 40 seconds, it plays a demo. Each hero's best time shows beside it.
#include <cstdint>

#include "ink/Object.h"

class QuestStart : public ink::Object {
 public:
  static constexpr int kIdleSteps = 40 * 30;  // 40 seconds at 30 steps a second

  QuestStart();
  int eventHandler(const ink::Event* event) override;  // keyboard and mouse input, steps for the idle time
  int draw() override;                                 // the picture, the best times, the records' news

 private:
  void startQuest(int heroType);  // the forest, then the title screen removes itself
  std::int64_t idleSteps = 0;
};
