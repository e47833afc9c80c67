#pragma once
// A grass tuft on a random cell; it never collides.
#include "ink/Object.h"

class Grass : public ink::Object {
 public:
  Grass();
};
