#include "quest/EnemyCounter.h"

#include "combat/HitLooks.h"
#include "enemies/Skunk.h"
#include "quest/BossFight.h"
#include "quest/Desert.h"
#include "quest/Perculia.h"
#include "quest/Swamp.h"
#include "quest/Win.h"

EnemyCounter::EnemyCounter(int area, int hero) {
  setLocation(ink::TOP_RIGHT);
  setViewString(Skunk::kTally);
  setColor(ink::MAGENTA);
  areaIndex = area;
  heroType = hero;
  showLand(area);  // every area starts with its counter
}

int EnemyCounter::eventHandler(const ink::Event* event) {
  if (ink::ViewObject::eventHandler(event) == 0) return 0;  // not our tag: nothing counts
  if (getValue() > 0) return 1;
  nextStep();  // 0 or below
  return 1;
}

void EnemyCounter::nextStep() {
  switch (areaIndex) {
    case 0: new Desert(heroType); break;
    case 1: new Swamp(heroType); break;
    case 2: new Perculia(heroType); break;
    case 3: new BossFight(); break;
    case 4: new Win(); break;
    default: break;  // no such area: nothing follows
  }
}
