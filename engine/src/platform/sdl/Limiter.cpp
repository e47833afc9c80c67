#include "Limiter.h"

#include <algorithm>
#include <cmath>

namespace ink::platform {
namespace {

constexpr int kPhases = 8;     // points per sample the peaks are looked for at
constexpr int kMask = 63;      // the history ring holds 64 samples
// The detector's short interpolation reads some peaks a few tenths of a dB low: it aims under.
constexpr float kMarginDb = 0.3f;
static_assert(2 * Limiter::kTaps <= kMask + 1 && Limiter::kLatency <= kMask);

// Windowed-sinc weights of the samples around the points an eighth, two eighths ... seven
// eighths of the way to the next sample: taps[p-1][j] weighs the sample j - kTaps + 1 places on.
struct Interpolator {
  float taps[kPhases - 1][2 * Limiter::kTaps];
  Interpolator() {
    constexpr double pi = 3.14159265358979323846;
    for (int p = 1; p < kPhases; ++p)
      for (int j = 0; j < 2 * Limiter::kTaps; ++j) {
        const double t = static_cast<double>(p) / kPhases - (j - Limiter::kTaps + 1);
        const double sinc = std::sin(pi * t) / (pi * t);
        const double window = 0.5 * (1 + std::cos(pi * t / Limiter::kTaps));
        taps[p - 1][j] = static_cast<float>(sinc * window);
      }
  }
};
const Interpolator interpolator;

}  // namespace

Limiter::Limiter(float ceilingDb, float releaseMs, int sampleRate) {
  ceiling_ = std::pow(10.0f, std::min(ceilingDb, 0.0f) / 20.0f);
  aim_ = ceiling_ * std::pow(10.0f, -kMarginDb / 20.0f);
  const float samples = std::max(1.0f, releaseMs * 0.001f * static_cast<float>(std::max(sampleRate, 1)));
  release_ = 1.0f - std::exp(-1.0f / samples);
  reset();
}

void Limiter::reset() {
  history_.fill(0.0f);
  allowed_.fill(1.0f);
  gain_ = 1.0f;
  at_ = allowedAt_ = 0;
}

float Limiter::truePeakAt(int back) const {
  // The point lies between the samples `back` and `back - 1` before the newest.
  const auto sample = [&](int j) { return history_[(at_ - back + j + (kMask + 1)) & kMask]; };
  float peak = std::fabs(sample(0));
  for (const auto& taps : interpolator.taps) {
    float v = 0;
    for (int j = 0; j < 2 * kTaps; ++j) v += taps[j] * sample(j - kTaps + 1);
    peak = std::max(peak, std::fabs(v));
  }
  return peak;
}

float Limiter::process(float in) {
  if (!std::isfinite(in)) in = 0;
  at_ = (at_ + 1) & kMask;
  history_[at_] = in;
  // The newest point whose neighbours are all in: kTaps samples back.
  const float peak = truePeakAt(kTaps);
  allowed_[allowedAt_] = peak > aim_ ? aim_ / peak : 1.0f;
  allowedAt_ = (allowedAt_ + 1) % static_cast<int>(allowed_.size());
  // The sample going out now is kTaps behind that point: every point within kTaps of it, on
  // either side, is in the window, so the gain is already down wherever it shapes a peak.
  const float target = *std::min_element(allowed_.begin(), allowed_.end());
  gain_ = target < gain_ ? target : gain_ + (target - gain_) * release_;
  const float out = history_[(at_ - kLatency + (kMask + 1)) & kMask] * gain_;
  return std::clamp(out, -ceiling_, ceiling_);
}

}  // namespace ink::platform
