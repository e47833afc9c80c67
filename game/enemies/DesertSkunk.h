#pragma once
// The desert's skunk: tougher and faster, and every 210 steps it burrows for 60, immune to
// damage and shown as a patch of sand while under.
#include "enemies/Skunk.h"

class DesertSkunk : public Skunk {
 public:
  DesertSkunk();
  bool isBuried() const { return buried; }

 protected:
  const char* rightSprite() const override { return "desert-skunk"; }
  const char* leftSprite() const override { return "desert-skunk-rev"; }
  float chaseDistance() const override { return 60; }
  int wanderPeriod() const override { return 60; }
  void onStep(int stepCount) override;  // the burrow's timers, then roam()
  void onDamage(int amount) override;   // none while buried

 private:
  int burrowTimer = 0;  // steps until the next burrow
  int buriedTimer = 0;  // steps left under the sand
  bool buried = false;
};
