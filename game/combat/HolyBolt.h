#pragma once
// The Cleric's left-click projectile. It deals 1 itself; a skunk that touches one takes a
// second point by its own rule, so a bolt costs an ordinary skunk 2.
#include "combat/Projectile.h"

class HolyBolt : public Projectile {
 public:
  explicit HolyBolt(ink::Vector position);
};
