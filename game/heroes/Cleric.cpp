#include "heroes/Cleric.h"

#include <algorithm>

#include "combat/HolyBolt.h"
#include "ink/EventView.h"
#include "ink/Particles.h"
#include "ink/WorldManager.h"
#include "ink/utility.h"

namespace {

const HeroClass kCleric = {"Cleric", "cleric", "cleric-rev", 0.2f, 10, "Heal Cooldown:", ink::YELLOW, 450};

}  // namespace

Cleric::Cleric() : Cleric(0) {}

Cleric::Cleric(int areaNumber) : ClassHero(kCleric) {
  holyBoltCooldown = 60;
  holyBoltTimer = 60;
  healCooldown = 450;
  healTimer = 450;
  healAmount = areaNumber + 2;
  maxHealth = 10;
}

void Cleric::stepCountdowns() {
  countDownCooldown(healTimer);
  countDown(holyBoltTimer);
  countDown(invulnerableTimer);
}

void Cleric::leftClick(ink::Vector viewPosition) {
  const ink::Vector target = ink::viewToWorld(viewPosition);
  if (holyBoltTimer > 0) return;
  holyBoltTimer = holyBoltCooldown;
  ink::Vector direction = target - getPosition();
  direction.normalize();
  direction.scale(1.0f);
  auto* bolt = new HolyBolt(getPosition());
  bolt->setVelocity(direction);
}

void Cleric::rightClick(ink::Vector) {
  if (healTimer > 0) return;
  healTimer = healCooldown;
  // Spent even at full health.
  health = std::min(health + healAmount, maxHealth);
  ink::addParticles(1, getPosition(), 3.0f, ink::YELLOW);
  // Set, not changed by a difference: the readout shows the capped health.
  ink::EventView update("Health", health, false);
  ink::world().onEvent(&update);
}
