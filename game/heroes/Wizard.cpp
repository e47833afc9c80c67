#include "heroes/Wizard.h"

#include "combat/EventFreeze.h"
#include "combat/Fireball.h"
#include "ink/Particles.h"
#include "ink/WorldManager.h"

namespace {

const HeroClass kWizard = {
    .type = "Wizard",
    .rightSprite = "wizard",
    .leftSprite = "wizard-rev",
    .walkSpeed = 0.2f,
    .health = 10,
    .cooldownLabel = "Freeze Cooldown:",
    .cooldownColor = ink::CYAN,
    .fullCooldown = 300,  // the freeze spell's
};

}  // namespace

Wizard::Wizard() : Wizard(0) {}

Wizard::Wizard(int areaNumber) : ClassHero(kWizard) {
  freezeSpellCooldown = look.fullCooldown;
  freezeSpellTimer = freezeSpellCooldown;  // neither spell is ready at the start
  fireballDamage = areaNumber + 1;
  fireballCooldown = 90;
  fireballTimer = 90;
}

void Wizard::stepCountdowns() {
  countDown(fireballTimer);
  countDownCooldown(freezeSpellTimer);
  countDown(invulnerableTimer);
}

void Wizard::leftClick(ink::Vector viewPosition) {
  if (fireballTimer > 0) return;
  fireballTimer = fireballCooldown;
  auto* fireball = new Fireball(getPosition(), fireballDamage);
  fireball->setVelocity(aimAt(viewPosition));  // a click on the Wizard itself: the fireball stays
}

void Wizard::rightClick(ink::Vector) {
  if (freezeSpellTimer > 0) return;
  freezeSpellTimer = freezeSpellCooldown;
  ink::addParticles(ink::RING, getPosition(), 2.0f, ink::CYAN);
  // Broadcast: it reaches every skunk (they register "freeze"), never a hero.
  EventFreeze freeze;
  ink::world().onEvent(&freeze);
}
