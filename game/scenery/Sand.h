#pragma once
// A sand patch on a random cell: bumped into, never in the way.
#include "ink/Object.h"

class Sand : public ink::Object {
 public:
  Sand();
};
