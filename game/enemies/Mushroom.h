#pragma once
// Swamp scenery that now and then puffs a harmless green burst.
#include "ink/Object.h"

class Mushroom : public ink::Object {
 public:
  Mushroom();                                          // at a random cell
  int eventHandler(const ink::Event* event) override;  // steps only
  int getPuffTimer() const { return puffTimer; }

 private:
  int puffTimer = 0;  // steps until the next puff, never below 0
};
