#include "quest/EnemyCounter.h"

#include "combat/HitLooks.h"
#include "enemies/Skunk.h"
#include "quest/AreaBanner.h"
#include "quest/Areas.h"
#include "quest/Win.h"
#include "records/RunStats.h"

EnemyCounter::EnemyCounter(int area, int hero) {
  setLocation(ink::TOP_RIGHT);
  setViewString(Skunk::kTally);
  setColor(ink::MAGENTA);
  areaIndex = area;
  heroType = hero;
  showLand(area);  // every area starts with its counter
  runstats::reachedArea(area);
}

int EnemyCounter::eventHandler(const ink::Event* event) {
  if (ink::ViewObject::eventHandler(event) == 0) return 0;  // not our tag: nothing counts
  if (getValue() > 0) return 1;
  nextStep();  // 0 or below
  return 1;
}

void EnemyCounter::nextStep() {
  const Area* here = findArea(areaIndex);
  if (!here) return;  // no such area: nothing follows
  if (const Area* next = findArea(here->next)) new AreaBanner(*next, heroType);
  else new Win();
}
