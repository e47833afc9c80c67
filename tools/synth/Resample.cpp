#include "Resample.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace inksynth {

std::vector<double> resample(const std::vector<double>& x, int from, int to, bool cyclic) {
  if (x.empty() || from <= 0 || to <= 0) return {};
  constexpr int kLobes = 96;  // zero crossings on each side: a transition band of about 1/200 of the rate
  constexpr double kPi = 3.14159265358979323846;
  // Output sample i sits at input position i * step / phases: its fraction repeats every
  // `phases` samples, so the weights are worked out once per phase.
  const std::int64_t g = std::gcd(from, to), step = from / g, phases = to / g;
  const double cutoff = std::min(1.0, static_cast<double>(to) / from);  // the lower Nyquist frequency
  const int reach = static_cast<int>(std::ceil(kLobes / cutoff));       // input samples on each side
  std::vector<double> weights(static_cast<std::size_t>(phases) * 2 * reach);
  for (std::int64_t p = 0; p < phases; ++p)
    for (int j = 0; j < 2 * reach; ++j) {
      const double d = (static_cast<double>(p) / phases - (j - reach + 1)) * cutoff;
      const double sinc = d == 0 ? 1.0 : std::sin(kPi * d) / (kPi * d);
      const double u = std::clamp(0.5 + d / (2.0 * kLobes), 0.0, 1.0);  // 0..1 across the window
      const double window = 0.42 - 0.5 * std::cos(2 * kPi * u) + 0.08 * std::cos(4 * kPi * u);
      weights[static_cast<std::size_t>(p * 2 * reach + j)] = sinc * window * cutoff;
    }
  const auto n = static_cast<std::int64_t>(x.size());
  const std::int64_t outLength = (n * phases + step / 2) / step;
  std::vector<double> y(static_cast<std::size_t>(outLength));
  for (std::int64_t i = 0; i < outLength; ++i) {
    const std::int64_t base = i * step / phases, p = i * step % phases;
    const double* w = &weights[static_cast<std::size_t>(p * 2 * reach)];
    double sum = 0;
    for (int j = 0; j < 2 * reach; ++j) {
      std::int64_t k = base + j - reach + 1;
      if (cyclic) k = ((k % n) + n) % n;
      else if (k < 0 || k >= n) continue;
      sum += x[static_cast<std::size_t>(k)] * w[j];
    }
    y[static_cast<std::size_t>(i)] = sum;
  }
  return y;
}

}  // namespace inksynth
