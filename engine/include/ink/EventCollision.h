#pragma once
// Two solid objects overlap after a move; both receive this event.
#include "ink/Event.h"
#include "ink/Vector.h"

namespace ink {

class Object;

class EventCollision : public Event {
 public:
  static constexpr const char* kType = COLLISION_EVENT;  // the type it carries

  EventCollision() : Event(COLLISION_EVENT) {}
  EventCollision(Object* mover, Object* other, Vector where)
      : Event(COLLISION_EVENT), object1_(mover), object2_(other), position_(where) {}

  Object* getObject1() const { return object1_; }   // the object that moved
  Object* getObject2() const { return object2_; }   // the object it ran into
  Vector getPosition() const { return position_; }  // where the mover tried to go

 private:
  Object* object1_ = nullptr;
  Object* object2_ = nullptr;
  Vector position_;
};

}  // namespace ink
