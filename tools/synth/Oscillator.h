// One oscillator of a note: a phase that advances each sample and a wave shape.
#pragma once

#include <cstdint>

#include "NoiseSource.h"
#include "Score.h"

namespace inksynth {

class Oscillator {
 public:
  Oscillator(Wave wave, std::uint32_t noiseSeed);

  // Advances one sample. `increment` is frequency / sample rate; `phaseOffset` (in
  // cycles) bends the phase for frequency modulation. Returns -1..1.
  double next(double increment, double duty, double phaseOffset = 0.0);

 private:
  Wave wave_;
  double phase_;
  NoiseSource noise_;
  double held_;  // noise: the value kept until the phase next wraps
};

}  // namespace inksynth
