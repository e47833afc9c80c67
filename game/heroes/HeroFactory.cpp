/*
 * Maps a hero number to a newly allocated hero, built with or without an area number.
 */
#include "heroes/HeroFactory.h"

#include "heroes/Cleric.h"
#include "heroes/Rogue.h"
#include "heroes/Warrior.h"
#include "heroes/Wizard.h"

// The raw pointer comes straight from new, and a caller must allow for null.
Player* createHero(int heroType) {
  switch (heroType) {
    case PLAIN_HERO: return new Player;
    case WIZARD_HERO: return new Wizard;
    case CLERIC_HERO: return new Cleric;
    case WARRIOR_HERO: return new Warrior;
    case ROGUE_HERO: return new Rogue;
    default: return nullptr;
  }
}

// The number scales the hero: a Cleric for area 2 heals 4, against 2 from createHero().
Player* createAreaHero(int heroType, int areaNumber) {
  switch (heroType) {
    case PLAIN_HERO: return new Player;
    case WIZARD_HERO: return new Wizard(areaNumber);
    case CLERIC_HERO: return new Cleric(areaNumber);
    case WARRIOR_HERO: return new Warrior(areaNumber);
    case ROGUE_HERO: return new Rogue(static_cast<float>(areaNumber));  // the Rogue scales by a float
    default: return nullptr;
  }
}
