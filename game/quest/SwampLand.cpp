#include "quest/Swamp.h"

#include "enemies/Mushroom.h"
#include "enemies/Skunk.h"
#include "enemies/SwampSkunk.h"
#include "ink/Random.h"
#include "scenery/Grass.h"

namespace {

void buildSwamp(int heroType) {
  AreaBanner::startArea(2, heroType, 2, 2);
  int mushrooms = ink::rand() % 30 + 50;
  for (int i = 0; i < mushrooms; ++i) new Mushroom();
  int grass = ink::rand() % 30 + 80;
  for (int i = 0; i < grass; ++i) new Grass();
  for (int i = 0; i < 10; ++i) new Skunk();
  for (int i = 0; i < 6; ++i) new SwampSkunk();
}

// The swamp banner alone stays HARD: it blocks the middle of the world while it shows.
const BannerRow kSwamp = {
    .sprite = "swamp",
    .type = "Swamp",
    .spectral = false,
    .altitude = 2,
    .overCurrentView = false,
    .removed = {"Player", "Reticle", "Warrior", "Warrior-w", "Wizard", "Cleric", "Rogue", "Cactus", "Sand", "Weather",
                "ViewObject"},
    .sparedReadout = nullptr,
    .musicStopped = {"desert bgm", "desert ambience"},
    .musicStarted = {"swamp bgm", "swamp ambience"},
    .build = buildSwamp,
};

}  // namespace

Swamp::Swamp(int heroType) : AreaBanner(kSwamp, heroType) {}
