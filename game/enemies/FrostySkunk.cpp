#include "enemies/FrostySkunk.h"

#include "combat/EventFreeze.h"
#include "ink/Particles.h"
#include "ink/utility.h"

FrostySkunk::FrostySkunk() {
  health = 7;
  speedFactor = 0.15f;
  faceMotion();  // its own art, now that its sprites are the variant's
}

void FrostySkunk::onStep(int stepCount) {
  countFreeze();  // never frozen, so no frozen check follows
  chaseOrWander(stepCount);
  if (stepCount % 120 == 0) {
    ink::addParticles(ink::RING, getPosition(), 3, ink::WHITE);
    ink::Object* hero = targetObject();
    if (hero && hero->isActive() && ink::distance(getPosition(), hero->getPosition()) <= kPulseReach) {
      EventFreeze freeze;
      hero->eventHandler(&freeze);
    }
  }
}
