#pragma once
// A snowy fir of the frost area on a random cell: bumped into, never in the way.
#include "ink/Object.h"

class ChristmasTree : public ink::Object {
 public:
  ChristmasTree();
};
