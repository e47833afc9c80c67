#include "Limiter.h"

#include <algorithm>
#include <cmath>

namespace ink::platform {

Limiter::Limiter(float ceilingDb, float releaseMs, int sampleRate) {
  ceiling_ = 32767.0f * std::pow(10.0f, std::min(ceilingDb, 0.0f) / 20.0f);
  const float frames = std::max(1.0f, releaseMs * 0.001f * static_cast<float>(std::max(sampleRate, 1)));
  release_ = 1.0f - std::exp(-1.0f / frames);
}

void Limiter::process(std::int16_t* samples, std::size_t frames, int channels) {
  if (!samples || channels < 1) return;
  const float makeUp = std::max(0.0f, makeUp_.load());
  float inPeak = 0, outPeak = 0;
  for (std::size_t f = 0; f < frames; ++f) {
    std::int16_t* frame = samples + f * static_cast<std::size_t>(channels);
    float peak = 0;
    for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(frame[c] * makeUp));
    inPeak = std::max(inPeak, peak);
    // Down at once (no sample may pass the ceiling), back up gently (no pumping on every beat).
    const float allowed = peak > ceiling_ ? ceiling_ / peak : 1.0f;
    gain_ = allowed < gain_ ? allowed : gain_ + (std::min(allowed, 1.0f) - gain_) * release_;
    const float scale = makeUp * gain_;
    for (int c = 0; c < channels; ++c) {
      float v = std::clamp(frame[c] * scale, -ceiling_, ceiling_);
      frame[c] = static_cast<std::int16_t>(v);  // toward zero: never past the ceiling
      outPeak = std::max(outPeak, std::fabs(static_cast<float>(frame[c])));
    }
  }
  if (static_cast<int>(inPeak) > inputPeak_.load()) inputPeak_.store(static_cast<int>(std::min(inPeak, 1e9f)));
  if (static_cast<int>(outPeak) > outputPeak_.load()) outputPeak_.store(static_cast<int>(outPeak));
}

}  // namespace ink::platform
