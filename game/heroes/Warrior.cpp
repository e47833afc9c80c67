/*
 * Runs the close-combat hero on step counters, with a strike and a whirlwind as its two attacks.
 * rightClick starts the spin by changing the type and loading whirlwindLeft, stepCountdowns runs
 * it down, arms its hits and ends it, and onCollision spends each armed hit. The type and
 * whirlwindLeft have to change together, because collisions test the type while face tests the
 * counter.
 */
#include "heroes/Warrior.h"

#include "combat/EventDamage.h"
#include "combat/HeroTypes.h"
#include "combat/HitLooks.h"
#include "ink/WorldManager.h"
#include "ink/utility.h"

namespace {

HeroClass warriorClass(int health) {
  return {
      .type = "Warrior",
      .rightSprite = "warrior",
      .leftSprite = "warrior-rev",
      .walkSpeed = 0.2f,
      .health = health,
      .cooldownLabel = "Whirlwind Cooldown:",
      .cooldownColor = ink::RED,
      .fullCooldown = 600,  // the whirlwind's
  };
}

}  // namespace

Warrior::Warrior() : Warrior(0) {}

// Area 0 gives 20 health and area 3 gives 32. The first strike has to wait 30 steps, while the
// whirlwind is ready at once.
Warrior::Warrior(int areaNumber) : ClassHero(warriorClass(4 * areaNumber + 20)) {
  // Collisions reach the objects involved anyway; registering them states the interest.
  registerInterest(ink::COLLISION_EVENT);
  attackTimer = 30;
  attackCooldown = 30;
  whirlwindTimer = 0;
  whirlwindCooldown = look.fullCooldown;
  whirlwindLeft = 0;
  whirlwindDuration = 181;
  whirlwindHitReady = false;
}

void Warrior::stepCountdowns() {
  countDown(invulnerableTimer);
  countDown(attackTimer);
  countDownCooldown(whirlwindTimer);
  // Outside a spin this goes from 0 to -1, which arms nothing (-1 % 60 is -1) and misses the end
  // test, and the last line puts it back to 0.
  const int left = --whirlwindLeft;
  // Armed after 60, 120 and 180 steps of the spin (121, 61 and 1 steps left).
  if (left % 60 == 1) whirlwindHitReady = true;
  if (left == 0) {
    setSprite("warrior");
    setType("Warrior");
  }
  if (left < 0) whirlwindLeft = 0;
}

void Warrior::leftClick(ink::Vector viewPosition) { meleeAttack(viewPosition); }

void Warrior::rightClick(ink::Vector) {
  if (whirlwindTimer > 0) return;
  whirlwindTimer = whirlwindCooldown;
  setSprite("warrior-w");
  setType(std::string(WHIRLING_WARRIOR_TYPE));
  whirlwindLeft = whirlwindDuration;
}

void Warrior::meleeAttack(ink::Vector mousePosition) {
  if (attackTimer > 0) return;
  attackTimer = attackCooldown;  // spent whether or not anything is hit
  strikeAt(mousePosition, 20, 2);
}

bool Warrior::onCollision(const ink::EventCollision& e) {
  // One skunk per arming: the first hit clears the flag.
  for (ink::Object* other : {e.getObject1(), e.getObject2()}) {
    // Either side of the collision may be the skunk, so both are tried.
    if (other && other->getType() == "Skunk" && getType() == WHIRLING_WARRIOR_TYPE && whirlwindHitReady) {
      EventDamage spin(2);
      other->eventHandler(&spin);
      showStrike(other->getPosition());
      whirlwindHitReady = false;
    }
  }
  return true;
}

void Warrior::face(bool left) {
  if (whirlwindLeft <= 0) ClassHero::face(left);
}
