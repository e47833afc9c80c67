/*
 * Turns a collision into one point of damage for a hero: the handler unpacks the event, and
 * hitHero() picks the hero out of the two objects and hands it an EventDamage directly.
 */
#include "enemies/StinkCloud.h"

#include <string_view>

#include "combat/EventDamage.h"
#include "combat/HeroTypes.h"

namespace {

// The hero types a cloud hurts: every hero but the Cleric (and not a whirling Warrior).
bool chokes(const ink::Object* o) {
  const std::string_view t = o->getType();
  return isHeroType(t) && t != "Cleric";
}

}  // namespace

StinkCloud::StinkCloud(ink::Vector where) {
  setSprite("cloud");
  setType("StinkCloud");
  setAltitude(2);
  setSolidness(ink::SOFT);
  setPosition(where);
}

int StinkCloud::eventHandler(const ink::Event* event) {
  const auto* collision = ink::eventAs<ink::EventCollision>(event);
  if (!collision) return 0;
  hitHero(*collision);
  return 1;
}

void StinkCloud::hitHero(const ink::EventCollision& collision) {
  ink::Object* first = collision.getObject1();
  ink::Object* second = collision.getObject2();
  // Either object may be the hero, so both are tested; when neither qualifies, as with a Cleric,
  // nothing is hurt.
  ink::Object* hero = chokes(first) ? first : chokes(second) ? second : nullptr;
  if (!hero) return;
  EventDamage damage(1);
  hero->eventHandler(&damage);
}
