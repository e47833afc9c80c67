// A state-variable filter (trapezoidal, stable under fast cutoff changes) giving
// low-pass, high-pass or band-pass.
#pragma once

#include "Score.h"

namespace inksynth {

class Filter {
 public:
  // `resonance` 0..0.97; higher rings more at the cutoff.
  void set(double cutoffHz, double resonance);
  double process(double in, FilterMode mode);

 private:
  double a1_ = 0, a2_ = 0, a3_ = 0, k_ = 2;
  double s1_ = 0, s2_ = 0;
};

}  // namespace inksynth
