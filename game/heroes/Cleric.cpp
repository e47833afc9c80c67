#include "heroes/Cleric.h"

#include <algorithm>

#include "combat/HolyBolt.h"
#include "ink/EventView.h"
#include "ink/Particles.h"
#include "ink/WorldManager.h"

namespace {

const HeroClass kCleric = {
    .type = "Cleric",
    .rightSprite = "cleric",
    .leftSprite = "cleric-rev",
    .walkSpeed = 0.2f,
    .health = 10,  // also the most a heal restores to
    .cooldownLabel = "Heal Cooldown:",
    .cooldownColor = ink::YELLOW,
    .fullCooldown = 450,  // the heal's
};

}  // namespace

Cleric::Cleric() : Cleric(0) {}

Cleric::Cleric(int areaNumber) : ClassHero(kCleric) {
  holyBoltCooldown = 60;
  holyBoltTimer = 60;
  healCooldown = look.fullCooldown;
  healTimer = healCooldown;
  healAmount = areaNumber + 2;
  maxHealth = look.health;
}

void Cleric::stepCountdowns() {
  countDownCooldown(healTimer);
  countDown(holyBoltTimer);
  countDown(invulnerableTimer);
}

void Cleric::leftClick(ink::Vector viewPosition) {
  if (holyBoltTimer > 0) return;
  holyBoltTimer = holyBoltCooldown;
  auto* bolt = new HolyBolt(getPosition());
  bolt->setVelocity(aimAt(viewPosition));
}

void Cleric::rightClick(ink::Vector) {
  if (healTimer > 0) return;
  healTimer = healCooldown;
  // Spent even at full health.
  health = std::min(health + healAmount, maxHealth);
  ink::addParticles(ink::SPLASH, getPosition(), 3.0f, ink::YELLOW);
  // Set, not changed by a difference: the readout shows the capped health.
  ink::EventView update(kHealthReadout, health, false);
  ink::world().onEvent(&update);
}
