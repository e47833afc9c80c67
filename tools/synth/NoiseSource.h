// A small seeded noise generator (xorshift32): the same seed always gives the same
// noise, so renders are identical byte for byte.
#pragma once

#include <cstdint>

namespace inksynth {

class NoiseSource {
 public:
  explicit NoiseSource(std::uint32_t seed) : state_(seed != 0 ? seed : 0x6d2b79f5u) {}

  // Next value, uniform in [-1, 1).
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  std::uint32_t state_;
};

}  // namespace inksynth
