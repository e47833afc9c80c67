#pragma once
// A true-peak meter of the tests' own, apart from the limiter's detector: the signal eight times
// oversampled through a long windowed sinc (Blackman, 32 taps a side), the loudest value found.
#include <algorithm>
#include <cmath>
#include <vector>

namespace ink::platform {

inline float truePeak(const std::vector<float>& x) {
  constexpr int kOver = 8, kSide = 32;
  constexpr double pi = 3.14159265358979323846;
  static const std::vector<std::vector<double>> taps = [] {
    std::vector<std::vector<double>> t(kOver, std::vector<double>(2 * kSide));
    for (int p = 0; p < kOver; ++p)
      for (int j = 0; j < 2 * kSide; ++j) {
        const double d = static_cast<double>(p) / kOver - (j - kSide + 1);
        const double sinc = d == 0 ? 1 : std::sin(pi * d) / (pi * d);
        const double u = (d + kSide) / (2.0 * kSide);
        t[p][j] = sinc * (0.42 - 0.5 * std::cos(2 * pi * u) + 0.08 * std::cos(4 * pi * u));
      }
    return t;
  }();
  double peak = 0;
  const int n = static_cast<int>(x.size());
  for (int i = 0; i < n; ++i)
    for (int p = 0; p < kOver; ++p) {
      double v = 0;
      for (int j = 0; j < 2 * kSide; ++j) {
        const int k = i + j - kSide + 1;
        if (k >= 0 && k < n) v += taps[p][j] * x[k];
      }
      peak = std::max(peak, std::fabs(v));
    }
  return static_cast<float>(peak);
}

inline float toDb(double v) { return static_cast<float>(20 * std::log10(std::max(v, 1e-12))); }

}  // namespace ink::platform
