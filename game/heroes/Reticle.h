#pragma once
// The aiming mark: a red "+" where the mouse pointer was last moved, in world cells. Only a
// marker: the heroes take their aim from their own mouse events.
#include "ink/Object.h"

class Reticle : public ink::Object {
 public:
  Reticle();
  int eventHandler(const ink::Event* event) override;  // 1 for a mouse move, 0 otherwise
  int draw() override;                                 // the "+" instead of a sprite
};
