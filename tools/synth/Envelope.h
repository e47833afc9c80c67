// ADSR amplitude envelope, evaluated at a sample offset from the note's start.
#pragma once

#include <cstdint>

namespace inksynth {

class Envelope {
 public:
  // Lengths in samples. The key is held for `gate` samples; the release follows.
  // Decay and release follow (1 - t)^curve between their end points.
  Envelope(std::int64_t attack, std::int64_t decay, double sustain, std::int64_t release, std::int64_t gate,
           double curve = 1.0);

  // Level 0..1 at `n` samples after the start: the attack peaks at exactly sample `attack`,
  // the decay reaches the sustain level at `attack + decay`, and the release reaches 0 at
  // `gate + release`.
  double level(std::int64_t n) const;

  // Samples from the start until the release has ended.
  std::int64_t length() const { return gate_ + release_; }

 private:
  double held(std::int64_t n) const;  // level while the key is down
  double shape(double t) const;       // (1 - t)^curve for t in 0..1

  std::int64_t attack_, decay_, release_, gate_;
  double sustain_, curve_, releaseFrom_;
};

}  // namespace inksynth
