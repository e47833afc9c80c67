#pragma once
// The skunk king's snowball: flies straight through everything at 2 cells a step, hurting a
// hero on every step of contact, and melts after 180 steps.
#include "ink/Object.h"

class Snowball : public ink::Object {
 public:
  Snowball(ink::Vector from, ink::Vector toward);
  int eventHandler(const ink::Event* event) override;  // steps and collisions
  int getLifetime() const { return lifetime; }

 private:
  int lifetime = 0;
};
