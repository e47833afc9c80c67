/*
 * Starts the swamp area for the given hero, then fills it with 50 to 79 mushrooms, 80 to 109 grass
 * objects, ten skunks and six swamp skunks.
 */
#include "enemies/Mushroom.h"
#include "enemies/Skunk.h"
#include "enemies/SwampSkunk.h"
#include "ink/Random.h"
#include "quest/AreaBanner.h"
#include "quest/Lands.h"
#include "scenery/Grass.h"

void buildSwamp(int heroType) {
  AreaBanner::startArea(area(SWAMP), heroType);
  int mushrooms = ink::rand() % 30 + 50;
  for (int i = 0; i < mushrooms; ++i) new Mushroom();
  int grass = ink::rand() % 30 + 80;
  for (int i = 0; i < grass; ++i) new Grass();
  for (int i = 0; i < 10; ++i) new Skunk();
  for (int i = 0; i < 6; ++i) new SwampSkunk();
}
