#pragma once
// The Wizard's left-click projectile; its damage grows with the area.
#include "combat/Projectile.h"

class Fireball : public Projectile {
 public:
  Fireball(ink::Vector position, int damage);
};
