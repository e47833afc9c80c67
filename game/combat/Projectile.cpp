#include "combat/Projectile.h"

#include "combat/EventDamage.h"
#include "ink/WorldManager.h"

Projectile::Projectile(ink::Vector position, int damage, const char* sprite, const char* type) {
  setSprite(sprite);
  setType(type);
  lifetime = 30;
  this->damage = damage;
  setPosition(position);
  setSpeed(1.0f);
  // SOFT: never stopped by what it crosses, so only hit() decides where the flight ends.
  setSolidness(ink::SOFT);
  registerInterest(ink::STEP_EVENT);
}

int Projectile::eventHandler(const ink::Event* event) {
  const std::string& type = event->getType();
  if (type == ink::STEP_EVENT) {
    if (--lifetime > 0) return 1;
    ink::world().markForDelete(this);
    return 1;
  }
  if (type == ink::OUT_EVENT) {
    ink::world().markForDelete(this);
    return 1;
  }
  if (const auto* collision = ink::eventAs<ink::EventCollision>(event)) {
    hit(*collision);
    return 1;
  }
  return 0;
}

void Projectile::hit(const ink::EventCollision& collision) {
  // The skunk is object 2 when the projectile flies into it, object 1 when it walks into a
  // projectile standing still.
  for (ink::Object* other : {collision.getObject1(), collision.getObject2()}) {
    if (other && other->getType() == "Skunk") {
      EventDamage damageEvent(damage);
      other->eventHandler(&damageEvent);
      ink::world().markForDelete(this);
      return;
    }
  }
}
