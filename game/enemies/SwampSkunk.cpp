#include "enemies/SwampSkunk.h"

#include "enemies/StinkCloud.h"
#include "ink/Particles.h"

SwampSkunk::SwampSkunk() {
  health = 15;
  speedFactor = 0.08f;
  faceMotion();  // its own art, now that its sprites are the variant's
}

void SwampSkunk::onStep(int stepCount) {
  if (!roam(stepCount)) return;
  if (stepCount % 90 == 0) {
    new StinkCloud(getPosition());
    ink::addParticles(ink::SPLASH, getPosition(), 1, ink::GREEN);
  }
}
