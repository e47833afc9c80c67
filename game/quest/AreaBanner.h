#pragma once
// The picture shown on the way into an area, drawn from the area's BannerRow. Its constructor
// clears the area being left and switches the music; after 150 steps it removes itself and its
// destructor builds the area's land.
#include "quest/Areas.h"
#include "quest/Interlude.h"

class AreaBanner : public Interlude {
 public:
  static constexpr int kShowSteps = 150;

  // The banner of `area`; the hero type is handed on to its land if the area brings a new hero.
  AreaBanner(const Area& area, int heroType);
  int eventHandler(const ink::Event* event) override;  // counts steps
  ~AreaBanner() override;                              // builds the land if it ran out

  int getCountdown() const { return countdown; }
  int getHeroType() const { return heroType; }

  // What every land starts with, in this order: its enemy counter, the reticle and a fresh
  // hero of the chosen class at the area's strength, followed by the view.
  static void startArea(const Area& area, int heroType);

 private:
  const Area* shown = nullptr;
  int countdown = 0;
  int heroType = 0;
};
