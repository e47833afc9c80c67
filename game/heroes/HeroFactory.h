#pragma once
// Creates the hero of a heroType. Null for any other number (then no hero is created).
#include "heroes/Player.h"

// The hero types, as the title screen's keys choose them (P, 1 .. 4) and areas hand them on.
enum HeroType { PLAIN_HERO = 0, WIZARD_HERO = 1, CLERIC_HERO = 2, WARRIOR_HERO = 3, ROGUE_HERO = 4 };

// The title screen's hero: each class's first constructor.
Player* createHero(int heroType);
// An area's hero: each class's second constructor with the area number (1 desert, 2 swamp,
// 3 frost; the frost area passes the Wizard 2); the plain hero is Player() everywhere.
Player* createAreaHero(int heroType, int areaNumber);
