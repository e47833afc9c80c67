#pragma once
// The banner that leads into the frost area; its row is in Perculia.cpp.
#include "quest/AreaBanner.h"

class Perculia : public AreaBanner {
 public:
  explicit Perculia(int heroType);
};
