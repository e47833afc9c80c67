#pragma once
// The run's areas, one row each, in the order they are played: what the counter, the looks and
// the banners know of a land. Adding an area is adding a row (and its build function).
#include <span>
#include <string_view>
#include <vector>

#include "ink/Color.h"

enum AreaIndex : int { FOREST = 0, DESERT = 1, SWAMP = 2, PERCULIA = 3, BOSS_FIGHT = 4 };

// The picture shown on the way into an area: it clears the area being left and switches the
// music, then builds its land.
struct BannerRow {
  const char* sprite;
  const char* type;  // the banner object's type string
  bool spectral;     // false leaves the engine's HARD
  int altitude;
  bool overCurrentView;                   // true: view left alone, banner at its centre
  std::vector<std::string_view> removed;  // object types cleared at creation
  const char* sparedReadout;              // a "ViewObject" with this label stays (or null)
};

struct Area {
  int index;
  const char* name;
  ink::Rgb ground;  // dark enough that every sprite and readout stands out on it
  BannerRow banner;  // the forest has none: the title screen leads into it
  void (*build)(int heroType);  // the land, built when its banner runs out
  std::vector<const char*> music;  // looped together while the area is played
  // The area's music stops when the next begins; an area played within the last one (the boss
  // fight) leaves its ambience on.
  bool withinLast;
  // The class heroes' strength here (their second constructor's area number); the Wizard's may differ.
  int heroLevel, wizardLevel;
  bool newHero;  // false: the hero of the last area stays and no hero type is handed on
  int next;      // the area that follows; -1: the victory
};

std::span<const Area> areas();
const Area& area(int index);        // one of the table's rows
const Area* findArea(int index);    // or null when there is no such area (the title: -1)
const Area* areaBefore(const Area& area);  // the area whose next it is, or null for the first
bool isBannerType(std::string_view type);  // true for the type strings of the areas' banners
