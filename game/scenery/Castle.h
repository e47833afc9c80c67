#pragma once
// The frost area's castle near the top right corner; hard, so it blocks heroes and skunks.
#include "ink/Object.h"

class Castle : public ink::Object {
 public:
  Castle();
};
