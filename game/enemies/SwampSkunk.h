#pragma once
// The swamp's skunk: slow and tough, and every 90 steps (all of them on the same beat) it
// leaves a stink cloud where it stands, unless frozen.
#include "enemies/Skunk.h"

class SwampSkunk : public Skunk {
 public:
  SwampSkunk();

 protected:
  const char* rightSprite() const override { return "swamp-skunk"; }
  const char* leftSprite() const override { return "swamp-skunk-rev"; }
  float chaseDistance() const override { return 60; }
  int wanderPeriod() const override { return 60; }
  void onStep(int stepCount) override;  // roam(), then the cloud on its beat
};
