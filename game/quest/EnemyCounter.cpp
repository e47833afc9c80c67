#include "quest/EnemyCounter.h"

EnemyCounter::EnemyCounter(int area, int hero) {
  setLocation(ink::TOP_RIGHT);
  setViewString("Skunks Remaining:");
  setColor(ink::MAGENTA);
  areaIndex = area;
  heroType = hero;
}

int EnemyCounter::eventHandler(const ink::Event* event) {
  if (ink::ViewObject::eventHandler(event) == 0) return 0;  // not our tag: nothing counts
  if (getValue() > 0) return 1;
  nextStep();  // 0 or below
  return 1;
}

void EnemyCounter::nextStep() {
  // TODO(quest): the next step of the run, by the area this counter counts:
  //   0 forest -> new Desert(heroType);   1 desert -> new Swamp(heroType);
  //   2 swamp  -> new Perculia(heroType); 3 frost  -> new BossFight();
  //   4 boss fight -> new Win();          any other -> nothing.
  // Until those classes exist, reaching zero does nothing.
  switch (areaIndex) {
    default: break;
  }
}
