#pragma once
// Precipitation over the whole world for as long as this object lives.
#include "ink/Object.h"

class Weather : public ink::Object {
 public:
  // type: 0 snow, 1 rain, 2 sand; direction: 1 down, -1 up, 2 right, -2 left.
  Weather(int precipitationType, float precipitationScale, int precipitationDirection);
  ~Weather() override;  // every precipitation particle goes with it
};
