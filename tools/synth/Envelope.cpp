/*
 * Evaluates the envelope directly from the sample offset, keeping no running state: held() covers
 * attack, decay and sustain, and level() scales the release from the level reached at the gate.
 */
#include "Envelope.h"

#include <algorithm>
#include <cmath>

namespace inksynth {

Envelope::Envelope(std::int64_t attack, std::int64_t decay, double sustain, std::int64_t release, std::int64_t gate,
                   double curve)
    : attack_(std::max<std::int64_t>(0, attack)),
      decay_(std::max<std::int64_t>(0, decay)),
      release_(std::max<std::int64_t>(0, release)),
      gate_(std::max<std::int64_t>(0, gate)),
      sustain_(std::clamp(sustain, 0.0, 1.0)),
      curve_(curve),
      releaseFrom_(0.0) {
  // A note released early lets go from wherever the attack or decay had got to.
  releaseFrom_ = held(gate_);
}

double Envelope::shape(double t) const {
  double rest = 1.0 - std::clamp(t, 0.0, 1.0);
  return curve_ == 1.0 ? rest : std::pow(rest, curve_);
}

double Envelope::held(std::int64_t n) const {
  // With no attack this test fails for every n from 0 up, so the division by zero is never
  // reached; the decay test below works the same way.
  if (n < attack_) return static_cast<double>(n) / static_cast<double>(attack_);
  n -= attack_;
  if (n < decay_) return sustain_ + (1.0 - sustain_) * shape(static_cast<double>(n) / decay_);
  return sustain_;
}

double Envelope::level(std::int64_t n) const {
  if (n < 0) return 0.0;
  if (n < gate_) return held(n);
  n -= gate_;
  if (n >= release_) return 0.0;
  return releaseFrom_ * shape(static_cast<double>(n) / static_cast<double>(release_));
}

}  // namespace inksynth
