#include "quest/BossFight.h"

#include "enemies/Mephitidae.h"
#include "heroes/HeroFactory.h"
#include "heroes/Player.h"
#include "ink/ViewObject.h"
#include "quest/EnemyCounter.h"

namespace {

// Played in the frost area: its hero, reticle, scenery and snow stay.
void buildBossFight(int) {
  new EnemyCounter(4, PLAIN_HERO);  // nothing follows the king but the victory
  auto* bar = new ink::ViewObject();
  bar->setLocation(ink::TOP_LEFT);
  bar->setViewString(Mephitidae::kBar);
  bar->setValue(Mephitidae::kFullHealth);
  bar->setColor(ink::CYAN);
  new Mephitidae();
}

// Drawn on top where the player is looking; only the readouts but "Health" go, and the
// frost ambience plays on under the boss music.
const BannerRow kBossFight = {
    .sprite = "boss fight",
    .type = "BossFight",
    .spectral = true,
    .altitude = 4,
    .overCurrentView = true,
    .removed = {"ViewObject"},
    .sparedReadout = Player::kHealthReadout,
    .musicStopped = {"perculia bgm"},
    .musicStarted = {"boss music"},
    .build = buildBossFight,
};

}  // namespace

BossFight::BossFight() : AreaBanner(kBossFight, PLAIN_HERO) {}
