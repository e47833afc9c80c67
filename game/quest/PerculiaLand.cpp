#include "quest/Perculia.h"

#include "enemies/FrostySkunk.h"
#include "ink/Particles.h"
#include "ink/Random.h"
#include "ink/WorldManager.h"
#include "scenery/Castle.h"
#include "scenery/ChristmasTree.h"
#include "scenery/Grass.h"
#include "scenery/Weather.h"

namespace {

void buildPerculia(int heroType) {
  // The Wizard keeps its swamp strength here.
  AreaBanner::startArea(3, heroType, 3, 2);
  int trees = ink::rand() % 30 + 20;
  for (int i = 0; i < trees; ++i) new ChristmasTree();
  int grass = ink::rand() % 30 + 70;
  for (int i = 0; i < grass; ++i) new Grass();
  new Castle();
  for (int i = 0; i < 5; ++i) new FrostySkunk();
  new Weather(ink::SNOW, 1.0f, ink::FALLING);
}

const BannerRow kPerculia = {
    .sprite = "perculia",
    .type = "Perculia",
    .spectral = true,
    .altitude = 2,
    .overCurrentView = false,
    .removed = {"Player", "Reticle", "Warrior", "Warrior-w", "Wizard", "Cleric", "Rogue", "Mushroom", "Grass",
                "StinkCloud", "Weather", "ViewObject"},
    .sparedReadout = nullptr,
    .musicStopped = {"swamp bgm", "swamp ambience"},
    .musicStarted = {"perculia bgm", "perculia ambience"},
    .build = buildPerculia,
};

}  // namespace

Perculia::Perculia(int heroType) : AreaBanner(kPerculia, heroType) {}
