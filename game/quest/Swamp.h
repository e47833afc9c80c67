#pragma once
// The banner that leads into the swamp; its row is in Swamp.cpp.
#include "quest/AreaBanner.h"

class Swamp : public AreaBanner {
 public:
  explicit Swamp(int heroType);
};
