#include "enemies/FrostySkunk.h"

#include "combat/EventFreeze.h"
#include "ink/EventStep.h"
#include "ink/Particles.h"
#include "ink/utility.h"

FrostySkunk::FrostySkunk() {
  health = 7;
  speedFactor = 0.15f;
  if (getVelocity().getX() < 0) setSprite(leftSprite());
  else if (getVelocity().getX() > 0) setSprite(rightSprite());
}

int FrostySkunk::eventHandler(const ink::Event* event) {
  const std::string& type = event->getType();
  if (type == ink::STEP_EVENT) {
    stepRule(static_cast<const ink::EventStep*>(event)->getStepCount());
    return 1;
  }
  if (type == FREEZE_EVENT) return 1;  // cold-proof
  return Skunk::eventHandler(event) ? 1 : 0;
}

void FrostySkunk::stepRule(int stepCount) {
  countFreeze();  // never frozen, so no frozen check follows
  chaseOrWander(stepCount);
  if (stepCount % 120 == 0) {
    ink::addParticles(2, getPosition(), 3, ink::WHITE);
    ink::Object* hero = targetObject();
    if (hero && hero->isActive() && ink::distance(getPosition(), hero->getPosition()) <= kPulseReach) {
      EventFreeze freeze;
      hero->eventHandler(&freeze);
    }
  }
}
