// The engine's mix of a music line and an effects line, sample by sample, for the node check
// that the browser's copy (web/limiter.js) gives the same: loud enough that both the effects'
// headroom and the limiter work. Prints the two inputs and the output, one sample a line.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "Mixer.h"

int main() {
  constexpr int kRate = 48000, kSamples = 12000;
  std::vector<std::int16_t> music(kSamples), effects(kSamples);
  for (int i = 0; i < kSamples; ++i) {
    music[i] = static_cast<std::int16_t>(std::lrint(26000 * std::sin(i * 0.031) * (i > kSamples / 2 ? 1.3 : 1)));
    effects[i] = static_cast<std::int16_t>(std::lrint((i > 3000 ? 30000 : 0) * std::sin(i * 0.21 + std::sin(i * 0.002))));
  }
  ink::platform::Mixer mixer(kRate);
  mixer.play(mixer.add(music, true), false);
  mixer.play(mixer.add(effects, false), false);
  std::vector<float> out(kSamples + ink::platform::Mixer::kLatency);
  mixer.render(out.data(), out.size());
  std::printf("%d %d\n", kRate, ink::platform::Mixer::kLatency);
  for (std::size_t i = 0; i < out.size(); ++i)
    std::printf("%d %d %.9g\n", i < kSamples ? music[i] : 0, i < kSamples ? effects[i] : 0, out[i]);
  return 0;
}
