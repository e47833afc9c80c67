#include "quest/BossFight.h"

#include "enemies/Mephitidae.h"
#include "ink/ViewObject.h"
#include "quest/EnemyCounter.h"

namespace {

// Played in the frost area: its hero, reticle, scenery and snow stay.
void buildBossFight(int) {
  new EnemyCounter(4, 0);
  auto* bar = new ink::ViewObject();
  bar->setLocation(ink::TOP_LEFT);
  bar->setViewString("Mephitidae:");
  bar->setValue(50);
  bar->setColor(ink::CYAN);
  new Mephitidae();
}

// Drawn on top where the player is looking; only the readouts but "Health" go, and the
// frost ambience plays on under the boss music.
const BannerRow kBossFight = {
    "boss fight", "BossFight", true, 4, true,
    {"ViewObject"},
    "Health",
    {"perculia bgm"},
    {"boss music"},
    buildBossFight,
};

}  // namespace

BossFight::BossFight() : AreaBanner(kBossFight, 0) {}
