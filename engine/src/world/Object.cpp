/*
 * Keeps an object's own state and tells the world when a change may affect how the object is
 * found. Those setters write the field first and then pass the world only the object's pointer, so
 * the new value is already in place. Velocity, speed and direction are stored separately, and
 * their setters keep them in step.
 */
#include "ink/Object.h"

#include "ObjectArena.h"

#include "ink/DisplayManager.h"
#include "ink/ResourceManager.h"
#include "ink/WorldManager.h"

namespace ink {

void* Object::operator new(std::size_t size) { return arena::allocate(size); }

// The arena chooses the free list by size, so this must match the size allocated.
void Object::operator delete(void* memory, std::size_t size) { arena::release(memory, size); }

Object::Object() : id_(world().takeId()) {
  box_ = Box(Vector(-0.5f, -0.5f), 1, 1);
  world().insert(this);
}

Object::~Object() { world().remove(this); }

int Object::setPosition(Vector position) {
  position_ = position;
  world().boxChanged(this);
  return 0;
}

int Object::eventHandler(const Event*) { return 0; }

int Object::draw() {
  if (const Frame* frame = animation_.currentFrame()) return display().drawFrame(position_, *frame);
  return 0;
}

int Object::setSprite(std::string_view label) {
  const Sprite* sprite = resources().getSprite(label);
  if (!sprite) return -1;
  // Setting the current sprite again leaves the animation untouched, though the box is still
  // reset.
  if (animation_.getSprite() != sprite) animation_.setSprite(sprite);
  float w = static_cast<float>(sprite->width), h = static_cast<float>(sprite->height);
  // Centred on its own origin: a 5 by 3 sprite puts the corner at (-2.5, -1.5).
  box_ = Box(Vector(-w / 2, -h / 2), w, h);
  world().boxChanged(this);
  return 0;
}

// The velocity is kept exactly as given; the direction is kept apart so that stopping
// (speed 0) and starting again, or giving a still object a speed, keeps it.
void Object::setVelocity(Vector velocity) {
  velocity_ = velocity;
  speed_ = velocity.getMagnitude();
  // Velocity (3, 4) gives speed 5 and direction (0.6, 0.8); the test also avoids dividing by zero.
  if (speed_ > 0) direction_ = velocity * (1.0f / speed_);
}

void Object::setSpeed(float speed) {
  speed_ = speed;
  velocity_ = direction_ * speed;
}

void Object::setDirection(Vector direction) {
  direction.normalize();
  direction_ = direction;
  velocity_ = direction * speed_;
}

int Object::setSolidness(Solidness s) {
  solidness_ = static_cast<std::uint8_t>(s);
  world().boxChanged(this);
  return 0;
}

void Object::setDrawnOnlyInView(bool only) {
  drawnOnlyInView_ = only;
  if (inWorld_) world().refreshFound(this);  // drawing may find it by its box now
}

int Object::setAltitude(int altitude) {
  if (altitude < 0 || altitude > kMaxAltitude) return -1;
  altitude_ = static_cast<std::uint8_t>(altitude);
  return 0;
}

int Object::setActive(bool active) {
  active_ = active;
  world().boxChanged(this);
  return 0;
}

int Object::registerInterest(std::string_view eventType) {
  if (interestCount_ >= kMaxInterests) return -1;
  // Counted only after the world accepts, so a refusal uses up no place.
  if (world().registerInterest(this, eventType) != 0) return -1;
  ++interestCount_;
  return 0;
}

int Object::unregisterInterest(std::string_view eventType) {
  int removed = world().unregisterInterest(this, eventType);
  interestCount_ -= removed;
  return removed > 0 ? 0 : -1;
}

}  // namespace ink
