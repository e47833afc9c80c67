#include "enemies/DesertSkunk.h"

#include "ink/LogManager.h"

DesertSkunk::DesertSkunk() {
  health = 10;
  speedFactor = 0.2f;
  faceMotion();  // its own art, now that its sprites are the variant's
  burrowTimer = 210;
  buriedTimer = 60;
  buried = false;
}

void DesertSkunk::onStep(int stepCount) {
  if (burrowTimer > 0 && --burrowTimer == 0) {
    buried = true;
    burrowTimer = 210;
    buriedTimer = 60;
  }
  if (buriedTimer > 0 && --buriedTimer == 0) buried = false;
  if (!roam(stepCount)) return;
  // Nothing turns the sand back: the skunk shows again on its next change of direction.
  if (buried) setSprite("sand");
}

void DesertSkunk::onDamage(int amount) {
  ink::logger().writeLog("Received dmg event\n");
  if (!buried) loseHealth(amount);
}
