/*
 * Sets a skunk up around the choice of its position, then drives it from events. Steps, damage and
 * freezes go through virtual hooks, so a variant can replace one rule and keep the rest. A step
 * counts down any freeze, then steers toward a near hero or, on a fixed beat, at random. Lost
 * health only marks the skunk for deletion; the destructor reads what is left to tell a kill from
 * a quiet removal.
 */
#include "enemies/Skunk.h"

#include <algorithm>

#include "combat/EventDamage.h"
#include "combat/EventFreeze.h"
#include "combat/HeroTypes.h"
#include "combat/HitLooks.h"
#include "combat/HolyBolt.h"
#include "ink/EventKeyboard.h"
#include "ink/EventStep.h"
#include "ink/EventView.h"
#include "ink/LogManager.h"
#include "ink/Random.h"
#include "ink/ResourceManager.h"
#include "ink/WorldManager.h"
#include "ink/utility.h"
#include "records/RunStats.h"
#include "scenery/RandomCell.h"

Skunk::Skunk() {
  join();
  // A free spot: the drawn cell, or the first one free in steps of 10 to its right.
  ink::Vector at = randomCell();
  while (!ink::world().getCollisions(this, at).empty()) at.setX(at.getX() + 10);
  setPosition(at);
  setOff();
}

Skunk::Skunk(ink::Vector at) {
  join();
  setPosition(at);
  setOff();
}

// Runs before a position is chosen, so the search for a free spot already works with the sprite
// and solidness set here.
void Skunk::join() {
  setSprite("skunk");
  setType("Skunk");
  setSolidness(ink::HARD);
  registerInterest(ink::STEP_EVENT);
  registerInterest(ink::KEYBOARD_EVENT);
  registerInterest(FREEZE_EVENT);
  registerInterest(DAMAGE_EVENT);

  // Balanced by the -1 in the destructor, however the skunk goes.
  ink::EventView counted(kTally, 1, true);
  ink::world().onEvent(&counted);
}

void Skunk::setOff() {
  health = 4;
  speedFactor = 0.1f;
  freezeTimer = 0;
  frozen = false;

  // Two statements fix the order of the draws, vy first; as arguments of one call their order
  // would be unspecified.
  const float vy = randomComponent();
  const float vx = randomComponent();
  setVelocity(ink::Vector(vx, vy));
  // Sprites are named outright because virtual calls made during construction do not reach a
  // variant; variants call faceMotion() from their own constructors.
  if (vx < 0) setSprite("skunk-rev");
  if (vx > 0) setSprite("skunk");

  // The last hero in world order wins; areas create the hero before their skunks.
  for (ink::Object* o : ink::world().getAllObjects(true))
    if (isHeroType(o->getType())) target = o->getHandle();
}

Skunk::~Skunk() {
  // A skunk removed by F6 still has health, so it neither bursts nor counts as defeated.
  if (health < 1) {
    showSkunkDeath(*this);
    runstats::skunkDefeated();
  }
  ink::EventView gone(kTally, -1, true);
  ink::world().onEvent(&gone);
}

// A draw of 0 gives -0.25 and one of 32767 gives 0.25.
float Skunk::randomComponent() {
  const float share = static_cast<float>(ink::rand()) / 65534.0f;  // single precision
  return static_cast<float>(static_cast<double>(share) - 0.25);    // double subtraction
}

int Skunk::eventHandler(const ink::Event* event) {
  if (const auto* step = ink::eventAs<ink::EventStep>(event)) {
    onStep(step->getStepCount());
    return 1;
  }
  if (const auto* damage = ink::eventAs<EventDamage>(event)) {
    onDamage(damage->getDamage());
    return 1;
  }
  const std::string& type = event->getType();
  if (type == FREEZE_EVENT) {
    onFreeze();
    return 1;
  }
  noteEvent(type);
  if (type == ink::OUT_EVENT) {
    setPosition(randomCell());
    return 1;
  }
  if (const auto* collision = ink::eventAs<ink::EventCollision>(event)) {
    onCollision(*collision);
    return 1;
  }
  if (const auto* key = ink::eventAs<ink::EventKeyboard>(event)) {
    if (key->getKey() == ink::Keyboard::F6) {
      ink::world().markForDelete(this);
      runstats::skunksRemovedByKey();
    }
    return 1;
  }
  return 0;
}

void Skunk::noteEvent(const std::string& type) { ink::logger().writeLog("event type: %s", type.c_str()); }

void Skunk::onStep(int stepCount) {
  noteEvent(ink::STEP_EVENT);
  roam(stepCount);
}

bool Skunk::roam(int stepCount) {
  // Counted before the test, so the step that brings the timer to 0 already moves: a freeze of 90
  // holds for 89 steps.
  countFreeze();
  if (frozen) return false;
  chaseOrWander(stepCount);
  return true;
}

void Skunk::countFreeze() {
  if (freezeTimer > 0 && --freezeTimer == 0) frozen = false;
}

void Skunk::chaseOrWander(int stepCount) {
  ink::Object* hero = targetObject();
  if (hero && ink::distance(getPosition(), hero->getPosition()) < chaseDistance()) chase(hero->getPosition());
  else if (stepCount > 0 && stepCount % wanderPeriod() == 0) wander();
}

void Skunk::onDamage(int amount) {
  noteEvent(DAMAGE_EVENT);
  ink::logger().writeLog("Received dmg event\n");
  loseHealth(amount);
}

void Skunk::loseHealth(int amount) {
  health -= amount;
  showSkunkHit(*this);
  ink::resources().playSound("skunk hurt");
  if (health < 1) ink::world().markForDelete(this);
}

void Skunk::onFreeze() {
  noteEvent(FREEZE_EVENT);
  freezeTimer = 90;
  frozen = true;
  // roam() stops steering while frozen, so the old velocity would otherwise remain set. Another
  // freeze restarts the count at 90.
  setVelocity(ink::Vector(0, 0));
}

int Skunk::draw() { return frozen ? drawFrozen(*this) : Object::draw(); }

void Skunk::chase(ink::Vector where) {
  ink::Vector v = where - getPosition();
  v.normalize();
  v.scale(speedFactor);
  steer(v);
}

void Skunk::wander() {
  const float vy = randomComponent();
  const float vx = randomComponent();
  steer(ink::Vector(vx, vy));
}

void Skunk::faceMotion() {
  if (getVelocity().getX() < 0) setSprite(leftSprite());
  else if (getVelocity().getX() > 0) setSprite(rightSprite());
}

// Changes the sprite only when the horizontal direction reverses, so a sprite set elsewhere, such
// as the desert skunk's sand, lasts until then.
void Skunk::steer(ink::Vector v) {
  const float now = getVelocity().getX();
  if (now > 0 && v.getX() < 0) setSprite(leftSprite());
  else if (now < 0 && v.getX() > 0) setSprite(rightSprite());
  setVelocity(v);
}

void Skunk::onCollision(const ink::EventCollision& e) {
  ink::Object* first = e.getObject1();
  ink::Object* second = e.getObject2();
  if (first->getType() == "Skunk" && second->getType() == "Skunk") return;
  // A variant's damage rule applies to the bolt's bonus.
  const int bonus = std::max(HolyBolt::touchBonus(first->getType()), HolyBolt::touchBonus(second->getType()));
  if (bonus > 0) onDamage(bonus);
  // The hero may be either object of the collision, so both are tested.
  EventDamage touch(1);
  if (isHeroType(first->getType())) first->eventHandler(&touch);
  else if (isHeroType(second->getType())) second->eventHandler(&touch);
}

// Looked up by handle at each use instead of keeping a pointer; callers must handle null.
ink::Object* Skunk::targetObject() const { return ink::world().find(target); }
