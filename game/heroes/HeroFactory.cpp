#include "heroes/HeroFactory.h"

#include "heroes/Cleric.h"
#include "heroes/Rogue.h"
#include "heroes/Warrior.h"
#include "heroes/Wizard.h"

Player* createHero(int heroType) {
  switch (heroType) {
    case 0: return new Player;
    case 1: return new Wizard;
    case 2: return new Cleric;
    case 3: return new Warrior;
    case 4: return new Rogue;
    default: return nullptr;
  }
}

Player* createAreaHero(int heroType, int areaNumber) {
  switch (heroType) {
    case 0: return new Player;
    case 1: return new Wizard(areaNumber);
    case 2: return new Cleric(areaNumber);
    case 3: return new Warrior(areaNumber);
    case 4: return new Rogue(static_cast<float>(areaNumber));  // the Rogue scales by a float
    default: return nullptr;
  }
}
