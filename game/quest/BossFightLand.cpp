#include "enemies/Mephitidae.h"
#include "heroes/HeroFactory.h"
#include "ink/ViewObject.h"
#include "quest/Areas.h"
#include "quest/EnemyCounter.h"
#include "quest/Lands.h"

// The frost area's hero, reticle, scenery and snow stay: only the king and its bar come.
void buildBossFight(int) {
  new EnemyCounter(BOSS_FIGHT, PLAIN_HERO);
  auto* bar = new ink::ViewObject();
  bar->setLocation(ink::TOP_LEFT);
  bar->setViewString(Mephitidae::kBar);
  bar->setValue(Mephitidae::kFullHealth);
  bar->setColor(ink::CYAN);
  new Mephitidae();
}
