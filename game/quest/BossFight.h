#pragma once
// The banner over the frost area that brings in the skunk king; its row is in BossFight.cpp.
#include "quest/AreaBanner.h"

class BossFight : public AreaBanner {
 public:
  BossFight();
};
