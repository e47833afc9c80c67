#include "enemies/Mephitidae.h"

#include "combat/EventDamage.h"
#include "combat/EventFreeze.h"
#include "combat/HitLooks.h"
#include "combat/Snowball.h"
#include "enemies/StinkCloud.h"
#include "ink/DisplayManager.h"
#include "ink/EventStep.h"
#include "ink/EventView.h"
#include "ink/Particles.h"
#include "ink/Random.h"
#include "ink/ResourceManager.h"
#include "ink/WorldManager.h"
#include "ink/utility.h"

namespace {
constexpr float kRoamSpeed = 0.3f;
constexpr float kDisguiseSpeed = 0.6f;
constexpr float kDashSpeed = 4.0f;
}  // namespace

Mephitidae::Mephitidae() {
  health = 50;
  speedFactor = kRoamSpeed;
  faceVelocity();
  setPosition(ink::Vector(ink::world().getBoundary().getHorizontal() - 35, 35));
  charging = false;
  chargeTimer = 0;
  snowTimer = 0;
}

Mephitidae::~Mephitidae() {
  // Only a killed king goes out with a bang; F6 or a cleared world removes it quietly.
  if (health <= 0) {
    ink::display().shake(10, 10, 10, false);
    ink::addParticles(1, getPosition(), 2, ink::BLUE);
    ink::addParticles(1, getPosition(), 2, ink::YELLOW);
    ink::addParticles(1, getPosition(), 3, ink::RED);
    ink::addParticles(1, getPosition(), 3, ink::RED);
  }
}

int Mephitidae::eventHandler(const ink::Event* event) {
  const std::string& type = event->getType();
  if (type == ink::STEP_EVENT) {
    stepRule(static_cast<const ink::EventStep*>(event)->getStepCount());
    return 1;
  }
  if (type == DAMAGE_EVENT) {
    damageRule(event);
    return 1;
  }
  if (type == FREEZE_EVENT) return 1;  // the king cannot be frozen
  return Skunk::eventHandler(event) ? 1 : 0;
}

void Mephitidae::faceVelocity() {
  float vx = getVelocity().getX();
  if (vx < 0) setSprite(leftSprite());
  else if (vx > 0) setSprite(rightSprite());
}

void Mephitidae::stepRule(int stepCount) {
  updateTimers();
  if (charging) {
    speedFactor = 0;
    getAnimation().setSlowdownCount(-1);  // the king freezes in place while it winds up
    return;
  }
  ink::Object* hero = targetObject();
  if (!hero || ink::distance(getPosition(), hero->getPosition()) > kReach) return;
  chase(hero->getPosition());
  if (disguised) setSprite("snow");
  if (stepCount <= 0 || stepCount % (health + kAttackBase) != 0) return;
  attack();
}

void Mephitidae::attack() {
  ink::Object* hero = targetObject();
  switch (ink::rand() % 5) {
    case 0:  // charge: wind up, then dash at the hero
      ink::addParticles(0, getPosition(), 2, ink::RED);
      charging = true;
      chargeTimer = 45;
      chargeTarget = hero->getPosition();
      break;
    case 1:
      stinkBurst();
      break;
    case 2:  // frost nova
      ink::addParticles(2, getPosition(), 4, ink::CYAN);
      if (hero->isActive() && ink::distance(getPosition(), hero->getPosition()) <= kNovaReach) {
        EventFreeze freeze;
        hero->eventHandler(&freeze);
      }
      break;
    case 3:  // snow disguise
      snowTimer = 60;
      disguised = true;
      speedFactor = kDisguiseSpeed;
      break;
    case 4:  // snowball volley
      ink::addParticles(1, getPosition(), 2, ink::WHITE);
      snowballsLeft = 4;
      volleyTimer = 30;
      break;
  }
}

void Mephitidae::updateTimers() {
  countFreeze();
  if (chargeTimer > 0 && --chargeTimer == 0) {
    charging = false;
    speedFactor = kDashSpeed;
    getAnimation().setSlowdownCount(0);
    chase(chargeTarget);
    dashTimer = 10;
  }
  if (dashTimer > 0 && --dashTimer == 0) speedFactor = kRoamSpeed;
  if (snowTimer > 0 && --snowTimer == 0) {
    disguised = false;
    speedFactor = kRoamSpeed;
    faceVelocity();
  }
  if (volleyTimer > 0 && --volleyTimer == 0 && snowballsLeft > 0) {
    // Each snowball is aimed anew; with the hero gone it is still spent.
    if (ink::Object* hero = targetObject()) new Snowball(getPosition(), hero->getPosition());
    --snowballsLeft;
    volleyTimer = 30;
  }
}

void Mephitidae::stinkBurst() {
  ink::addParticles(2, getPosition(), 6, ink::GREEN);
  for (int i = 0; i < 10; ++i) {
    int dx = ink::rand() % 30 - 15;
    int dy = ink::rand() % 30 - 15;
    new StinkCloud(getPosition() + ink::Vector(dx, dy));
  }
}

void Mephitidae::damageRule(const ink::Event* event) {
  if (disguised) return;
  const auto* damage = dynamic_cast<const EventDamage*>(event);
  int amount = damage ? damage->getDamage() : 0;
  health -= amount;
  showSkunkHit(*this);
  ink::EventView bar("Mephitidae:", -amount, true);
  ink::world().onEvent(&bar);
  ink::resources().playSound("mephitidae hurt");
  if (health < 1) ink::world().markForDelete(this);
}
