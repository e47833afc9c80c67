#pragma once
// A forest tree on a random cell: bumped into, never in the way.
#include "ink/Object.h"

class Tree : public ink::Object {
 public:
  Tree();
};
