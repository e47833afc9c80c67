/*
 * Computes the coefficients in set() and runs one sample at a time through two state variables in
 * process(), which derives the three outputs from one step.
 */
#include "Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace inksynth {

void Filter::set(double cutoffHz, double resonance) {
  // The upper limit keeps the tangent's argument below pi/2, where it would run off to infinity.
  double fc = std::clamp(cutoffHz, 20.0, 0.45 * kSampleRate);
  double g = std::tan(std::numbers::pi * fc / kSampleRate);
  k_ = 2.0 - 2.0 * std::clamp(resonance, 0.0, 0.97);
  a1_ = 1.0 / (1.0 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

double Filter::process(double in, FilterMode mode) {
  double v3 = in - s2_;
  double v1 = a1_ * s1_ + a2_ * v3;
  double v2 = s2_ + a2_ * s1_ + a3_ * v3;
  s1_ = 2.0 * v1 - s1_;
  s2_ = 2.0 * v2 - s2_;
  switch (mode) {
    case FilterMode::LowPass: return v2;
    case FilterMode::HighPass: return in - k_ * v1 - v2;
    case FilterMode::BandPass: return k_ * v1;  // unity at the centre, whatever the resonance
    case FilterMode::None: break;
  }
  return in;
}

}  // namespace inksynth
