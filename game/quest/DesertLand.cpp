/*
 * Builds the desert for its banner: startArea comes first, so the counter stands before the skunks
 * that report to it.
 */
#include "enemies/DesertSkunk.h"
#include "enemies/Skunk.h"
#include "ink/Random.h"
#include "quest/AreaBanner.h"
#include "quest/Lands.h"
#include "scenery/Cactus.h"
#include "scenery/Sand.h"

void buildDesert(int heroType) {
  AreaBanner::startArea(area(DESERT), heroType);
  // 10 to 39 cacti, each with sand at both sides of its foot.
  int cacti = ink::rand() % 30 + 10;
  for (int i = 0; i < cacti; ++i) {
    ink::Vector at = (new Cactus())->getPosition();
    (new Sand())->setPosition(at + ink::Vector(6, 4));
    (new Sand())->setPosition(at + ink::Vector(-6, 4));
  }
  int looseSand = ink::rand() % 30 + 70;
  for (int i = 0; i < looseSand; ++i) new Sand();
  for (int i = 0; i < 10; ++i) new Skunk();
  for (int i = 0; i < 5; ++i) new DesertSkunk();
}
