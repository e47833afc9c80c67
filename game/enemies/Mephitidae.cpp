#include "enemies/Mephitidae.h"

#include "combat/EventFreeze.h"
#include "combat/HitLooks.h"
#include "combat/Snowball.h"
#include "enemies/StinkCloud.h"
#include "ink/DisplayManager.h"
#include "ink/EventView.h"
#include "ink/Particles.h"
#include "ink/Random.h"
#include "ink/ResourceManager.h"
#include "ink/WorldManager.h"
#include "ink/utility.h"
#include "scenery/SceneryTypes.h"

namespace {
constexpr float kRoamSpeed = 0.3f;
constexpr float kDisguiseSpeed = 0.6f;
constexpr float kDashSpeed = 4.0f;
}  // namespace

Mephitidae::Mephitidae() {
  health = kFullHealth;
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
    ink::addParticles(ink::SPLASH, getPosition(), 2, ink::BLUE);
    ink::addParticles(ink::SPLASH, getPosition(), 2, ink::YELLOW);
    ink::addParticles(ink::SPLASH, getPosition(), 3, ink::RED);
    ink::addParticles(ink::SPLASH, getPosition(), 3, ink::RED);
  }
}

void Mephitidae::onCollision(const ink::EventCollision& e) {
  Skunk::onCollision(e);
  slideAlongScenery(e);
}

// A chase that points partly into the castle would be refused whole, frame after frame, and the
// king would stand under it for good: the refused move is tried along each axis alone instead.
void Mephitidae::slideAlongScenery(const ink::EventCollision& e) {
  const ink::Object* wall = e.getObject2();
  if (sliding || e.getObject1() != this || !isSceneryType(wall->getType())) return;
  if (getSolidness() != ink::HARD || wall->getSolidness() != ink::HARD) return;
  if (ink::boxIntersectsBox(getWorldBox(), wall->getWorldBox())) return;  // may move out freely
  const ink::Vector from = getPosition(), move = e.getPosition() - from;
  sliding = true;
  const bool moved = move.getX() != 0 && ink::world().moveObject(this, from + ink::Vector(move.getX(), 0)) == 0;
  if (!moved && move.getY() != 0) ink::world().moveObject(this, from + ink::Vector(0, move.getY()));
  sliding = false;
}

void Mephitidae::faceVelocity() {
  float vx = getVelocity().getX();
  if (vx != 0) facingLeft = vx < 0;
  if (vx < 0) setSprite(leftSprite());
  else if (vx > 0) setSprite(rightSprite());
}

void Mephitidae::chase(ink::Vector where) {
  ink::Vector v = where - getPosition();
  v.normalize();
  v.scale(speedFactor);
  setVelocity(v);
  turnWith(v.getX());
}

// Standing on the hero, the king overshoots its centre at every step, so his horizontal speed
// swaps sign each time: he turns only once it has pointed the other way for a few steps running.
void Mephitidae::turnWith(float vx) {
  if (vx == 0 || (vx < 0) == facingLeft) {
    turnSteps = 0;
    return;
  }
  if (++turnSteps < kTurnSteps) return;
  turnSteps = 0;
  facingLeft = vx < 0;
  setSprite(facingLeft ? leftSprite() : rightSprite());
}

void Mephitidae::onStep(int stepCount) {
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
      ink::addParticles(ink::SPARKS, getPosition(), 2, ink::RED);
      charging = true;
      chargeTimer = 45;
      chargeTarget = hero->getPosition();
      break;
    case 1: stinkBurst(); break;
    case 2:  // frost nova
      ink::addParticles(ink::RING, getPosition(), 4, ink::CYAN);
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
      ink::addParticles(ink::SPLASH, getPosition(), 2, ink::WHITE);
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
  ink::addParticles(ink::RING, getPosition(), 6, ink::GREEN);
  for (int i = 0; i < 10; ++i) {
    int dx = ink::rand() % 30 - 15;
    int dy = ink::rand() % 30 - 15;
    new StinkCloud(getPosition() + ink::Vector(dx, dy));
  }
}

void Mephitidae::onDamage(int amount) {
  if (disguised) return;
  health -= amount;
  showSkunkHit(*this);
  ink::EventView bar(kBar, -amount, true);
  ink::world().onEvent(&bar);
  ink::resources().playSound("mephitidae hurt");
  if (health < 1) ink::world().markForDelete(this);
}
