#include "heroes/HeroFactory.h"

Player* createHero(int heroType) {
  switch (heroType) {
    case 0: return new Player;
    // TODO(heroes): case 1: return new Wizard;  case 2: return new Cleric;
    //               case 3: return new Warrior; case 4: return new Rogue;
    default: return nullptr;
  }
}

Player* createAreaHero(int heroType, int areaNumber) {
  (void)areaNumber;  // TODO(heroes): used by the class heroes below
  switch (heroType) {
    case 0: return new Player;
    // TODO(heroes): case 1: return new Wizard(areaNumber);  case 2: return new Cleric(areaNumber);
    //               case 3: return new Warrior(areaNumber);
    //               case 4: return new Rogue(static_cast<float>(areaNumber));
    default: return nullptr;
  }
}
