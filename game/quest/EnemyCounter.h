#pragma once
// The "Skunks Remaining:" readout, and the switch that moves the run on: when the area's last
// skunk is gone it creates what comes next. It keeps the readout's type "ViewObject", by which
// the next banner removes it.
#include "ink/ViewObject.h"

class EnemyCounter : public ink::ViewObject {
 public:
  // areaIndex: a row of the areas' table (AreaIndex).
  EnemyCounter(int areaIndex, int heroType);
  int eventHandler(const ink::Event* event) override;

  int getAreaIndex() const { return areaIndex; }
  int getHeroType() const { return heroType; }

 protected:
  virtual void nextStep();  // the banner of the area that follows, or the victory screen

 private:
  int areaIndex = 0;
  int heroType = 0;  // handed on to the next banner
};
