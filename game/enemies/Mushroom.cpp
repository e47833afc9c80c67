/*
 * Counts down to a puff, shows the active sprite, then draws a new random wait.
 */
#include "enemies/Mushroom.h"

#include "ink/EventStep.h"
#include "ink/Particles.h"
#include "ink/Random.h"
#include "scenery/RandomCell.h"

Mushroom::Mushroom() {
  setSprite("shroom");
  setType("Mushroom");
  setAltitude(0);
  setSolidness(ink::SOFT);
  setPosition(randomCell());
  registerInterest(ink::STEP_EVENT);
  puffTimer = ink::rand() % 360;
}

int Mushroom::eventHandler(const ink::Event* event) {
  const auto* stepEvent = ink::eventAs<ink::EventStep>(event);
  if (!stepEvent) return 0;
  const int step = stepEvent->getStepCount();
  if (puffTimer > 0) --puffTimer;
  // Every mushroom rests again on the same beat.
  if (step > 0 && step % 30 == 0 && getAnimation().getName() == "shroom-active") setSprite("shroom");
  // Tested after the return to rest, so a puff on step 30 stays visible until step 60.
  if (puffTimer == 0) {
    setSprite("shroom-active");
    ink::addParticles(ink::RING, getPosition(), 2, ink::GREEN);
    // A draw of 0 puffs again on the next step.
    puffTimer = ink::rand() % 360;
  }
  return 1;
}
