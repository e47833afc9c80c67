/*
 * Aims once, at construction, and keeps that velocity for the whole flight. Steps run down its
 * lifetime, and a collision hurts a hero on either side without ending the flight.
 */
#include "combat/Snowball.h"

#include "combat/EventDamage.h"
#include "combat/HeroTypes.h"
#include "ink/EventCollision.h"
#include "ink/WorldManager.h"

Snowball::Snowball(ink::Vector from, ink::Vector toward) {
  setSprite("snowball");
  lifetime = 180;
  setType("Snowball");
  setAltitude(0);
  setSolidness(ink::SOFT);
  registerInterest(ink::STEP_EVENT);
  setSpeed(2);
  setPosition(from);
  ink::Vector direction = toward - getPosition();
  // Normalising first makes the target's distance irrelevant: an offset of (30, 40) becomes (0.6,
  // 0.8), then (1.2, 1.6) at speed 2.
  direction.normalize();
  direction.scale(getSpeed());
  setVelocity(direction);
}

int Snowball::eventHandler(const ink::Event* event) {
  const std::string& type = event->getType();
  if (type == ink::STEP_EVENT) {
    if (--lifetime < 1) ink::world().markForDelete(this);
    return 1;
  }
  if (const auto* c = ink::eventAs<ink::EventCollision>(event)) {
    ink::Object* hero = isHeroType(c->getObject1()->getType())   ? c->getObject1()
                        : isHeroType(c->getObject2()->getType()) ? c->getObject2()
                                                                 : nullptr;
    if (hero) {
      EventDamage damage(1);
      hero->eventHandler(&damage);
    }
    return 1;
  }
  return 0;  // leaving the world does not end it
}
