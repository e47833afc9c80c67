#include "quest/Desert.h"

#include "enemies/DesertSkunk.h"
#include "enemies/Skunk.h"
#include "ink/Random.h"
#include "scenery/Cactus.h"
#include "scenery/Sand.h"

namespace {

void buildDesert(int heroType) {
  AreaBanner::startArea(1, heroType, 1, 1);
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

const BannerRow kDesert = {
    .sprite = "desert",
    .type = "Desert",
    .spectral = true,
    .altitude = 2,
    .overCurrentView = false,
    .removed = {"Player", "Reticle", "Warrior", "Warrior-w", "Wizard", "Cleric", "Rogue", "Tree", "Grass", "Weather",
                "ViewObject"},
    .sparedReadout = nullptr,
    .musicStopped = {"forest bgm"},
    .musicStarted = {"desert bgm", "desert ambience"},
    .build = buildDesert,
};

}  // namespace

Desert::Desert(int heroType) : AreaBanner(kDesert, heroType) {}
