#pragma once
// The melee hero: a left-click strike at every skunk under the pointer within reach, and a
// right-click whirlwind during which it is typed "Warrior-w" (so skunks cannot hurt it by
// touch) and hurts the skunks it touches at three moments of the spin.
#include "heroes/ClassHero.h"
#include "ink/EventCollision.h"

class Warrior : public ClassHero {
 public:
  Warrior();                         // the forest's Warrior
  explicit Warrior(int areaNumber);  // later areas: 4 more health per area

 protected:
  void stepCountdowns() override;
  void leftClick(ink::Vector viewPosition) override;        // the strike
  void rightClick(ink::Vector viewPosition) override;       // starts a whirlwind when ready
  bool onCollision(const ink::EventCollision& e) override;  // the whirlwind's hits
  void face(bool left) override;                            // the spin keeps its sprite

 private:
  void meleeAttack(ink::Vector mousePosition);

  int attackTimer = 0;             // steps until the next strike
  int attackCooldown = 0;          // steps from one strike to the next
  int whirlwindTimer = 0;          // steps until the whirlwind is ready; 0 = ready
  int whirlwindCooldown = 0;       // steps from one whirlwind to the next, counted from its start
  int whirlwindLeft = 0;           // steps of the running whirlwind left; 0 when not whirling
  int whirlwindDuration = 0;       // length of a whirlwind
  bool whirlwindHitReady = false;  // the whirlwind may land its next hit
};
