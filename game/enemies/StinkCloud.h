#pragma once
// A motionless cloud that hurts a hero for every move it makes into or inside it; the Cleric
// is immune. It lives until the world is cleared around it.
#include "ink/EventCollision.h"
#include "ink/Object.h"

class StinkCloud : public ink::Object {
 public:
  explicit StinkCloud(ink::Vector where);
  int eventHandler(const ink::Event* event) override;  // collisions only

 private:
  void hitHero(const ink::EventCollision& collision);
};
