#pragma once
// The frost area's skunk: it cannot be frozen, and every 120 steps (all of them on the same
// beat) it sends out a frost pulse that freezes an active hero within 18 cells.
#include "enemies/Skunk.h"

class FrostySkunk : public Skunk {
 public:
  static constexpr float kPulseReach = 18;

  FrostySkunk();

 protected:
  const char* rightSprite() const override { return "frost-skunk"; }
  const char* leftSprite() const override { return "frost-skunk-rev"; }
  float chaseDistance() const override { return 60; }
  int wanderPeriod() const override { return 60; }
  void onStep(int stepCount) override;  // chaseOrWander(), then the pulse on its beat
  void onFreeze() override {}           // cold-proof
};
