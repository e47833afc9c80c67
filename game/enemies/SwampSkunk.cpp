#include "enemies/SwampSkunk.h"

#include "enemies/StinkCloud.h"
#include "ink/EventStep.h"
#include "ink/Particles.h"

SwampSkunk::SwampSkunk() {
  health = 15;
  speedFactor = 0.08f;
  if (getVelocity().getX() < 0) setSprite(leftSprite());
  else if (getVelocity().getX() > 0) setSprite(rightSprite());
}

int SwampSkunk::eventHandler(const ink::Event* event) {
  if (event->getType() == ink::STEP_EVENT) {
    stepRule(static_cast<const ink::EventStep*>(event)->getStepCount());
    return 1;
  }
  return Skunk::eventHandler(event) ? 1 : 0;
}

void SwampSkunk::stepRule(int stepCount) {
  countFreeze();
  if (frozen) return;
  chaseOrWander(stepCount);
  if (stepCount % 90 == 0) {
    new StinkCloud(getPosition());
    ink::addParticles(1, getPosition(), 1, ink::GREEN);
  }
}
