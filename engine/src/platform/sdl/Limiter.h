#pragma once
// A true-peak limiter for the whole mix. It looks a few samples ahead, estimates the peaks
// between samples (eight times oversampled, as a loudness meter reads them, since a card's
// reconstruction filter plays those too) and pulls the gain down just before a peak would pass
// the ceiling, letting it back smoothly after. Plain C++ on float samples (full scale 1), so it
// can be tested without a sound device; the browser's limiter (web/limiter.js) is this one,
// sample for sample.
#include <array>
#include <cstddef>

namespace ink::platform {

class Limiter {
 public:
  static constexpr int kTaps = 12;               // interpolation taps on each side of a point
  static constexpr int kLatency = 2 * kTaps;     // samples the output lags the input by

  // ceilingDb: the loudest true peak allowed, in dB below full scale.
  // releaseMs: how fast the gain comes back after a peak, at `sampleRate` samples a second.
  Limiter(float ceilingDb, float releaseMs, int sampleRate);

  // One sample in, the sample kLatency samples earlier out, limited.
  float process(float in);
  void reset();  // silence in the look-ahead, unity gain

  float ceiling() const { return ceiling_; }  // the ceiling as a sample value
  float gain() const { return gain_; }        // the limiting gain now (1: not limiting)

 private:
  float truePeakAt(int back) const;  // around the sample `back` samples before the newest

  float ceiling_;
  float aim_;      // what the detector holds the peaks to, a little under the ceiling
  float release_;  // share of the way back to the allowed gain per sample
  float gain_ = 1.0f;
  std::array<float, 64> history_{};  // the latest input, in a ring (at_: the newest)
  std::array<float, 2 * kTaps + 1> allowed_{};            // gains each recent point allows
  int at_ = 0, allowedAt_ = 0;
};

}  // namespace ink::platform
