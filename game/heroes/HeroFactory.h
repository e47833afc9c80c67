#pragma once
// Creates the hero of a heroType: 0 plain hero, 1 Wizard, 2 Cleric, 3 Warrior, 4 Rogue.
// Null for any other number (then no hero is created).
#include "heroes/Player.h"

// The title screen's hero: each class's first constructor.
Player* createHero(int heroType);
// An area's hero: each class's second constructor with the area number (1 desert, 2 swamp,
// 3 frost; the frost area passes the Wizard 2); the plain hero is Player() everywhere.
Player* createAreaHero(int heroType, int areaNumber);
