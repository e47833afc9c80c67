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
    if (row.sparedReadout && o->getType() == "ViewObject" &&
        static_cast<ink::ViewObject*>(o)->getViewString() == row.sparedReadout)
      continue;
    ink::world().markForDelete(o);
  }
}

// The music of the area being left stops (all but its ambience when the new area is played
// within it); the new area's starts.
void switchMusic(const Area& area) {
  if (const Area* left = areaBefore(area)) {
    const std::size_t stopped = area.withinLast ? 1 : left->music.size();
    for (std::size_t i = 0; i < stopped && i < left->music.size(); ++i) ink::resources().stopMusic(left->music[i]);
  }
  // A run that has just been lost or won keeps its end screen's tune alone.
  if (EndScreen::showing()) return;
  for (const char* label : area.music) ink::resources().playMusic(label, true);
}

}  // namespace

AreaBanner::AreaBanner(const Area& area, int heroType) : shown(&area) {
  const BannerRow& row = area.banner;
  if (!row.overCurrentView) ink::world().setViewPosition(worldMiddle());
  setSprite(row.sprite);
  countdown = kShowSteps;
  setType(row.type);
  if (row.spectral) setSolidness(ink::SPECTRAL);
  if (row.altitude != getAltitude()) setAltitude(row.altitude);
  clearArea(row, this);
  registerInterest(ink::STEP_EVENT);
  setPosition(row.overCurrentView ? viewMiddle() : worldMiddle());
  this->heroType = area.newHero ? heroType : PLAIN_HERO;
  switchMusic(area);
}

int AreaBanner::eventHandler(const ink::Event* event) {
  if (event->getType() != ink::STEP_EVENT) return 0;
  if (--countdown <= 0) ink::world().markForDelete(this);
  return 1;
}

AreaBanner::~AreaBanner() {
  // Only a banner that showed its full time leads on; one removed early is a run that ended.
  if (!isCancelled() && countdown <= 0 && shown->build) shown->build(heroType);
}

void AreaBanner::startArea(const Area& area, int heroType) {
  new EnemyCounter(area.index, heroType);  // first, so every skunk's +1 reaches it
  new Reticle();
  Player* hero = createAreaHero(heroType, heroType == WIZARD_HERO ? area.wizardLevel : area.heroLevel);
  if (hero) ink::world().setViewFollowing(hero);
}
