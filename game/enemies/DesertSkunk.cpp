#include "enemies/DesertSkunk.h"

#include "combat/EventDamage.h"
#include "combat/HitLooks.h"
#include "ink/EventStep.h"
#include "ink/LogManager.h"
#include "ink/ResourceManager.h"
#include "ink/WorldManager.h"

DesertSkunk::DesertSkunk() {
  health = 10;
  speedFactor = 0.2f;
  if (getVelocity().getX() < 0) setSprite(leftSprite());
  else if (getVelocity().getX() > 0) setSprite(rightSprite());
  burrowTimer = 210;
  buriedTimer = 60;
  buried = false;
}

int DesertSkunk::eventHandler(const ink::Event* event) {
  const std::string& type = event->getType();
  if (type == ink::STEP_EVENT) {
    stepRule(static_cast<const ink::EventStep*>(event)->getStepCount());
    return 1;
  }
  if (type == DAMAGE_EVENT) {
    damageRule(event);
    return 1;
  }
  return Skunk::eventHandler(event) ? 1 : 0;
}

void DesertSkunk::stepRule(int stepCount) {
  if (burrowTimer > 0 && --burrowTimer == 0) {
    buried = true;
    burrowTimer = 210;
    buriedTimer = 60;
  }
  if (buriedTimer > 0 && --buriedTimer == 0) buried = false;
  countFreeze();
  if (frozen) return;
  chaseOrWander(stepCount);
  // Nothing turns the sand back: the skunk shows again on its next change of direction.
  if (buried) setSprite("sand");
}

void DesertSkunk::damageRule(const ink::Event* event) {
  ink::logger().writeLog("Received dmg event\n");
  if (buried) return;
  if (const auto* damage = dynamic_cast<const EventDamage*>(event)) health -= damage->getDamage();
  showSkunkHit(*this);
  ink::resources().playSound("skunk hurt");
  if (health <= 0) ink::world().markForDelete(this);
}
