#pragma once
// A desert cactus on a random cell: bumped into, never in the way.
#include "ink/Object.h"

class Cactus : public ink::Object {
 public:
  Cactus();
};
