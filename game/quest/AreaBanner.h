#pragma once
// The picture shown between two areas. Its constructor clears the area being left and
// switches the music; after 150 steps it removes itself and its destructor builds the next
// area. Desert, Swamp, Perculia and BossFight differ only in their BannerRow.
#include <string_view>
#include <vector>

#include "ink/Object.h"

// One banner's differences from the others.
struct BannerRow {
  const char* sprite;
  const char* type;
  bool spectral;  // false leaves the engine's HARD
  int altitude;
  bool overCurrentView;                   // true: view left alone, banner at its centre
  std::vector<std::string_view> removed;  // object types cleared at creation
  const char* sparedReadout;              // a "ViewObject" with this label stays (or null)
  std::vector<const char*> musicStopped;
  std::vector<const char*> musicStarted;  // looped, together
  void (*build)(int heroType);            // the next area, built when the banner runs out
};

class AreaBanner : public ink::Object {
 public:
  static constexpr int kShowSteps = 150;

  int eventHandler(const ink::Event* event) override;  // counts steps
  ~AreaBanner() override;                              // builds the next area if it ran out

  // Takes the banner away without building its area: a run that ended while it counted.
  void cancel();
  int getCountdown() const { return countdown; }
  int getHeroType() const { return heroType; }

  // What every area starts with, in this order: its enemy counter, the reticle and a fresh
  // hero of the chosen class, followed by the view. The Wizard may get its own area number.
  static void startArea(int areaIndex, int heroType, int areaNumber, int wizardAreaNumber);

 protected:
  AreaBanner(const BannerRow& row, int heroType);

 private:
  int countdown = 0;
  int heroType = 0;
  void (*build)(int) = nullptr;
  bool cancelled = false;
};

// True for the type strings of the four banners.
bool isBannerType(std::string_view type);
