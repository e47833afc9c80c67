/*
 * Builds the frost area for its banner, with startArea first so that the counter exists before any
 * skunk.
 */
#include "enemies/FrostySkunk.h"
#include "ink/Particles.h"
#include "ink/Random.h"
#include "quest/AreaBanner.h"
#include "quest/Lands.h"
#include "scenery/Castle.h"
#include "scenery/ChristmasTree.h"
#include "scenery/Grass.h"
#include "scenery/Weather.h"

void buildPerculia(int heroType) {
  AreaBanner::startArea(area(PERCULIA), heroType);
  // A remainder of 0 to 29 gives 20 to 49 trees.
  int trees = ink::rand() % 30 + 20;
  for (int i = 0; i < trees; ++i) new ChristmasTree();
  int grass = ink::rand() % 30 + 70;
  for (int i = 0; i < grass; ++i) new Grass();
  new Castle();
  for (int i = 0; i < 5; ++i) new FrostySkunk();
  new Weather(ink::SNOW, 1.0f, ink::FALLING);
}
