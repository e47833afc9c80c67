#pragma once
// The title screen. P or 1..4 chooses the hero and sets up the forest; Q quits.
#include "ink/Object.h"

class QuestStart : public ink::Object {
 public:
  QuestStart();
  int eventHandler(const ink::Event* event) override;  // keyboard events only

 private:
  void startQuest(int heroType);  // the forest, then the title screen removes itself
};
