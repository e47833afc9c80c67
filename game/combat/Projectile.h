#pragma once
// What the fireball and the holy bolt share: a straight flight at one cell per frame that
// ends on the first skunk touched, after 30 steps, or on leaving the world.
#include "ink/EventCollision.h"
#include "ink/Object.h"
#include "ink/Vector.h"

class Projectile : public ink::Object {
 public:
  int eventHandler(const ink::Event* event) override;  // step, out and collision; 0 for others

 protected:
  // The thrower sets the velocity right after construction; the projectile never changes it.
  Projectile(ink::Vector position, int damage, const char* sprite, const char* type);

 private:
  void hit(const ink::EventCollision& collision);  // damages a skunk on either side, then goes

  int damage = 0;
  int lifetime = 0;
};
