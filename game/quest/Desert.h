#pragma once
// The banner that leads into the desert; its row is in Desert.cpp.
#include "quest/AreaBanner.h"

class Desert : public AreaBanner {
 public:
  explicit Desert(int heroType);
};
