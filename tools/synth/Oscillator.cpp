#include "Oscillator.h"

#include <cmath>
#include <numbers>

namespace inksynth {

namespace {

// Smooths the jump of a sawtooth or pulse edge over one sample each side (poly-BLEP),
// which removes most of the aliasing of the naive waveform at this low sample rate.
double blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double wrap(double x) { return x - std::floor(x); }

}  // namespace

Oscillator::Oscillator(Wave wave, std::uint32_t noiseSeed)
    : wave_(wave), phase_(wave == Wave::Saw ? 0.5 : 0.0), noise_(noiseSeed), held_(0.0) {
  // Every shape starts at zero (the pulse through its smoothed edge, the noise before
  // its first value), so a note that starts a loop does not click at the seam.
}

double Oscillator::next(double increment, double duty, double phaseOffset) {
  double p = phaseOffset == 0.0 ? phase_ : wrap(phase_ + phaseOffset);
  double dt = increment;
  double out = 0.0;
  switch (wave_) {
    case Wave::Sine: out = std::sin(2.0 * std::numbers::pi * p); break;
    case Wave::Triangle: out = p < 0.25 ? 4.0 * p : (p < 0.75 ? 2.0 - 4.0 * p : 4.0 * p - 4.0); break;
    case Wave::Saw: out = 2.0 * p - 1.0 - blep(p, dt); break;
    case Wave::Pulse: {
      out = p < duty ? 1.0 : -1.0;
      out += blep(p, dt) - blep(wrap(p - duty + 1.0), dt);
      out -= 2.0 * duty - 1.0;  // a narrow pulse sits off centre: take its average out
      break;
    }
    case Wave::Noise: out = held_; break;
  }
  if (wave_ == Wave::Noise) {
    // The pitch sets how often the noise takes a new value: 16 per cycle of the note,
    // so high notes hiss and low notes rumble.
    phase_ += increment * 16.0;
    if (phase_ >= 1.0) {
      phase_ = wrap(phase_);
      held_ = noise_.next();
    }
  } else {
    phase_ = wrap(phase_ + increment);
  }
  return out;
}

}  // namespace inksynth
