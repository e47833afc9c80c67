#pragma once
// The healing hero: a left click casts a holy bolt toward the pointer, a right click heals a
// few health points, up to its maximum, on a long recharge.
#include "heroes/ClassHero.h"

class Cleric : public ClassHero {
 public:
  Cleric();                         // the forest's Cleric: heals 2
  explicit Cleric(int areaNumber);  // later areas: heals areaNumber + 2

  int getHealAmount() const { return healAmount; }

 protected:
  void stepCountdowns() override;
  void leftClick(ink::Vector viewPosition) override;   // a holy bolt
  void rightClick(ink::Vector viewPosition) override;  // the heal

 private:
  int holyBoltCooldown = 0;  // steps between two holy bolts
  int holyBoltTimer = 0;     // steps until the next holy bolt
  int healCooldown = 0;      // steps between two heals
  int healTimer = 0;         // steps until the heal is ready; 0 = ready
  int healAmount = 0;        // health restored by one heal
  int maxHealth = 0;         // upper bound of a heal
};
