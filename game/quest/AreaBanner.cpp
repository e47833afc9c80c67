#include "quest/AreaBanner.h"

#include <algorithm>

#include "heroes/HeroFactory.h"
#include "heroes/Reticle.h"
#include "ink/ResourceManager.h"
#include "ink/ViewObject.h"
#include "ink/WorldManager.h"
#include "quest/EndScreen.h"
#include "quest/EnemyCounter.h"

namespace {

constexpr std::string_view kBannerTypes[] = {"Desert", "Swamp", "Perculia", "BossFight"};

ink::Vector worldMiddle() {
  ink::Box b = ink::world().getBoundary();
  return ink::Vector(b.getHorizontal() * 0.5f, b.getVertical() * 0.5f);
}

ink::Vector viewMiddle() {
  ink::Box v = ink::world().getView();
  return ink::Vector(v.getCorner().getX() + v.getHorizontal() * 0.5f, v.getCorner().getY() + v.getVertical() * 0.5f);
}

bool listed(const BannerRow& row, std::string_view type) {
  return std::find(row.removed.begin(), row.removed.end(), type) != row.removed.end();
}

// The old area goes at the end of this frame; projectiles, clouds and other banners stay.
void clearArea(const BannerRow& row, const ink::Object* self) {
  for (ink::Object* o : ink::world().getAllObjects(true)) {
    if (o == self || !listed(row, o->getType())) continue;
    if (row.sparedReadout) {
      auto* readout = dynamic_cast<ink::ViewObject*>(o);
      if (readout && readout->getViewString() == row.sparedReadout) continue;
    }
    ink::world().markForDelete(o);
  }
}

}  // namespace

bool isBannerType(std::string_view type) {
  return std::find(std::begin(kBannerTypes), std::end(kBannerTypes), type) != std::end(kBannerTypes);
}

AreaBanner::AreaBanner(const BannerRow& row, int heroType) {
  if (!row.overCurrentView) ink::world().setViewPosition(worldMiddle());
  setSprite(row.sprite);
  countdown = kShowSteps;
  setType(row.type);
  if (row.spectral) setSolidness(ink::SPECTRAL);
  if (row.altitude != getAltitude()) setAltitude(row.altitude);
  clearArea(row, this);
  registerInterest(ink::STEP_EVENT);
  setPosition(row.overCurrentView ? viewMiddle() : worldMiddle());
  this->heroType = heroType;
  build = row.build;
  for (const char* label : row.musicStopped) ink::resources().stopMusic(label);
  // A run that has just been lost or won keeps its end screen's tune alone.
  if (EndScreen::showing()) return;
  for (const char* label : row.musicStarted) ink::resources().playMusic(label, true);
}

int AreaBanner::eventHandler(const ink::Event* event) {
  if (event->getType() != ink::STEP_EVENT) return 0;
  if (--countdown <= 0) ink::world().markForDelete(this);
  return 1;
}

void AreaBanner::cancel() {
  cancelled = true;
  ink::world().markForDelete(this);
}

AreaBanner::~AreaBanner() {
  // Only a banner that showed its full time leads on; one removed early is a run that ended.
  if (!cancelled && countdown <= 0 && build) build(heroType);
}

void AreaBanner::startArea(int areaIndex, int heroType, int areaNumber, int wizardAreaNumber) {
  new EnemyCounter(areaIndex, heroType);  // first, so every skunk's +1 reaches it
  new Reticle();
  Player* hero = createAreaHero(heroType, heroType == WIZARD_HERO ? wizardAreaNumber : areaNumber);
  if (hero) ink::world().setViewFollowing(hero);
}
