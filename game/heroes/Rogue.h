#pragma once
// The fast melee hero: a left click stabs a close skunk under the pointer; a right click is
// the shadowstep, which puts the Rogue beside the skunk under the pointer, however far, on the
// side away from its heading, and strikes it.
#include "heroes/ClassHero.h"

class Rogue : public ClassHero {
 public:
  Rogue();                           // the forest's Rogue
  explicit Rogue(float areaNumber);  // later areas: faster, and a quicker shadowstep

  int getShadowstepCooldown() const { return shadowstepCooldown; }

 protected:
  void stepCountdowns() override;
  void leftClick(ink::Vector viewPosition) override;   // the stab
  void rightClick(ink::Vector viewPosition) override;  // the shadowstep

 private:
  void meleeAttack(ink::Vector mousePosition);
  void shadowstep(ink::Vector mousePosition);

  int attackCooldown = 0;      // steps between two stabs
  int attackTimer = 0;         // steps until the next stab
  int shadowstepCooldown = 0;  // steps between two shadowsteps
  int shadowstepTimer = 0;     // steps until the shadowstep is ready; 0 = ready
};
