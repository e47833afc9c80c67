#include "heroes/Rogue.h"

#include "combat/EventDamage.h"
#include "combat/HitLooks.h"
#include "ink/WorldManager.h"
#include "ink/utility.h"

namespace {

HeroClass rogueClass(float walkSpeed, int shadowstepCooldown) {
  return {
      .type = "Rogue",
      .rightSprite = "rogue",
      .leftSprite = "rogue-rev",
      .walkSpeed = walkSpeed,
      .health = 15,
      .cooldownLabel = "Shadowstep Cooldown:",
      .cooldownColor = ink::MAGENTA,
      .fullCooldown = shadowstepCooldown,
  };
}

// The shadowstep's cooldown (600 in the forest): computed in single precision, cut toward zero.
int areaShadowstepCooldown(float areaNumber) { return static_cast<int>(600.0f - areaNumber * 10.0f); }
// The walking speed (0.35 in the forest): computed in double precision, stored as a float.
float areaWalkSpeed(float areaNumber) { return static_cast<float>(areaNumber / 10.0 + 0.35); }

}  // namespace

Rogue::Rogue() : Rogue(0.0f) {}

Rogue::Rogue(float areaNumber) : ClassHero(rogueClass(areaWalkSpeed(areaNumber), areaShadowstepCooldown(areaNumber))) {
  attackCooldown = 15;
  attackTimer = 15;
  shadowstepCooldown = look.fullCooldown;
  shadowstepTimer = 0;  // ready at once, though the readout shows the full cooldown
}

void Rogue::stepCountdowns() {
  countDown(attackTimer);
  countDownCooldown(shadowstepTimer);
  countDown(invulnerableTimer);
}

void Rogue::leftClick(ink::Vector viewPosition) { meleeAttack(viewPosition); }

void Rogue::rightClick(ink::Vector viewPosition) { shadowstep(viewPosition); }

void Rogue::meleeAttack(ink::Vector mousePosition) {
  if (attackTimer > 0) return;
  attackTimer = attackCooldown;  // spent whether or not it hits
  strikeAt(mousePosition, 19, 1);  // a stab
}

void Rogue::shadowstep(ink::Vector mousePosition) {
  if (shadowstepTimer > 0) return;
  const ink::Vector p = ink::viewToWorld(mousePosition);
  // No early stop: every skunk under the point is stepped to in turn.
  for (ink::Object* s : ink::world().objectsOfType("Skunk")) {
    if (!ink::boxContainsPosition(s->getWorldBox(), p)) continue;
    const int sx = static_cast<int>(s->getPosition().getX());
    const int sy = static_cast<int>(s->getPosition().getY());
    // Two rows above the skunk, or the nearest row where the whole Rogue is in the world (a
    // skunk in the top rows); the column, once it passes the edge tests, likewise.
    const int row = insideRow(sy - 2);
    const float ws = s->getBox().getHorizontal();
    const float wr = getBox().getHorizontal();
    // Moving right or standing: come out on its left, behind it.
    if (s->getVelocity().getX() >= 0) {
      const int x = static_cast<int>(sx - ws / 2 - wr / 2 - 2);
      if (x > 0 && ink::world().moveObject(this, ink::Vector(insideColumn(x), row)) == 0) {
        EventDamage strike(4);
        s->eventHandler(&strike);
        showStrike(s->getPosition());
        shadowstepTimer = shadowstepCooldown;
      }
    }
    // Read again: the strike may have changed the skunk's heading.
    if (s->getVelocity().getX() < 0) {
      const int x = static_cast<int>(ws / 2 + sx + wr / 2 + 2);
      if (x < ink::world().getBoundary().getHorizontal() &&
          ink::world().moveObject(this, ink::Vector(insideColumn(x), row)) == 0) {
        EventDamage strike(2);
        s->eventHandler(&strike);
        showStrike(s->getPosition());
        shadowstepTimer = shadowstepCooldown;
      }
    }
  }
}
