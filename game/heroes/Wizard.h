#pragma once
// The ranged hero: a left click throws a fireball toward the pointer, a right click freezes
// every skunk in the world that can be frozen. Its fireballs grow stronger area by area.
#include "heroes/ClassHero.h"

class Wizard : public ClassHero {
 public:
  Wizard();                         // the forest's Wizard: fireballs of 1
  explicit Wizard(int areaNumber);  // later areas: fireballs of areaNumber + 1

  int getFireballDamage() const { return fireballDamage; }

 protected:
  void stepCountdowns() override;
  void leftClick(ink::Vector viewPosition) override;   // a fireball
  void rightClick(ink::Vector viewPosition) override;  // the freeze spell

 private:
  int freezeSpellCooldown = 0;  // steps from one freeze spell to the next
  int freezeSpellTimer = 0;     // steps until the freeze spell is ready
  int fireballDamage = 0;       // given to each fireball
  int fireballCooldown = 0;     // steps from one fireball to the next
  int fireballTimer = 0;        // steps until the next fireball
};
