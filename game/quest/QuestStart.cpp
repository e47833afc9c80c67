#include "quest/QuestStart.h"

#include <string_view>

#include "Catalogue.h"
#include "combat/HitLooks.h"
#include "enemies/Skunk.h"
#include "heroes/HeroFactory.h"
#include "heroes/Reticle.h"
#include "ink/Bindings.h"
#include "ink/EventKeyboard.h"
#include "ink/GameManager.h"
#include "ink/Random.h"
#include "ink/ResourceManager.h"
#include "ink/WorldManager.h"
#include "options/Controls.h"
#include "quest/Areas.h"
#include "quest/EnemyCounter.h"
#include "scenery/Grass.h"
#include "scenery/Tree.h"

namespace {

constexpr const char* kTitleTune = "start music";

}  // namespace

QuestStart::QuestStart() {
  const ink::Box world = ink::world().getBoundary();
  const ink::Vector middle(world.getHorizontal() * 0.5f, world.getVertical() * 0.5f);
  ink::world().setViewPosition(middle);
  setSprite("queststart");
  setType("QuestStart");
  setSolidness(ink::SPECTRAL);
  registerInterest(ink::KEYBOARD_EVENT);
  setPosition(middle);
  ink::bindings().setActiveGroup(stinkbane::kTitleGroup);
  showLand(-1);  // the title keeps its own black
  // Every track an area or end screen may have left playing.
  for (const CatalogueEntry& track : musicCatalogue())
    if (std::string_view(track.label) != kTitleTune) ink::resources().stopMusic(track.label);
  ink::resources().playMusic(kTitleTune, true);
}

int QuestStart::eventHandler(const ink::Event* event) {
  const auto* key = ink::eventAs<ink::EventKeyboard>(event);
  if (!key) return 0;
  // The key alone decides: a press, a held key and a release all act.
  switch (key->getKey()) {
    case ink::Keyboard::P: startQuest(PLAIN_HERO); break;
    case ink::Keyboard::Q: ink::game().setGameOver(true); break;
    case ink::Keyboard::NUM1: startQuest(WIZARD_HERO); break;
    case ink::Keyboard::NUM2: startQuest(CLERIC_HERO); break;
    case ink::Keyboard::NUM3: startQuest(WARRIOR_HERO); break;
    case ink::Keyboard::NUM4: startQuest(ROGUE_HERO); break;
    default: break;
  }
  return 1;
}

void QuestStart::startQuest(int heroType) {
  new EnemyCounter(FOREST, heroType);  // before the first skunk, which counts itself on it
  new Reticle;                    // the aiming mark, before the hero
  if (Player* hero = createHero(heroType)) ink::world().setViewFollowing(hero);
  for (int i = 0; i < 10; ++i) new Skunk;
  const int trees = ink::rand() % 30 + 10;
  for (int i = 0; i < trees; ++i) {
    const ink::Vector at = (new Tree)->getPosition();
    // Two tufts at the tree's foot; near an edge they may lie outside the world.
    (new Grass)->setPosition(at + ink::Vector(6, 4));
    (new Grass)->setPosition(at + ink::Vector(-6, 4));
  }
  const int tufts = ink::rand() % 30 + 40;
  for (int i = 0; i < tufts; ++i) new Grass;
  setActive(false);  // a held or released key cannot start a second forest
  ink::bindings().setActiveGroup(stinkbane::kPlayGroup);
  ink::resources().stopMusic(kTitleTune);
  for (const char* label : area(FOREST).music) ink::resources().playMusic(label, true);
  ink::world().markForDelete(this);
}
