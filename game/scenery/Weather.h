#pragma once
// Precipitation over the whole world for as long as this object lives.
#include "ink/Object.h"

class Weather : public ink::Object {
 public:
  // An ink::PrecipitationKind, drifting in an ink::PrecipitationDirection.
  Weather(int precipitationType, float precipitationScale, int precipitationDirection);
  ~Weather() override;  // every precipitation particle goes with it
};
