/*
 * Filters a signal through two biquads in series and turns mean squares into LUFS.
 * integratedLufs() averages overlapping blocks behind two gates, stretchLufs() takes one plain
 * mean over a range, and truePeakDb() works on the unfiltered signal. Silence comes out as minus
 * infinity.
 */
#include "Loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace inksynth {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Transposed direct form II. z1 and z2 carry the state between samples, so each signal needs a
// fresh instance and must be fed in order.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double z1 = 0, z2 = 0;
  double run(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The standard's shelf (+4 dB above about 1.7 kHz, the head's effect) and its high-pass
// (under about 38 Hz), by the bilinear transform for any rate.
Biquad shelf(int rate) {
  const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
  const double k = std::tan(kPi * f0 / rate);
  const double vh = std::pow(10.0, gainDb / 20.0), vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / q + k * k;
  // Dividing by a0 normalises the coefficients, so run() needs no a0. The list follows Biquad's
  // member order: b0, b1, b2, a1, a2.
  return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
          2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}
Biquad highPass(int rate) {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  const double k = std::tan(kPi * f0 / rate);
  const double a0 = 1.0 + k / q + k * k;
  return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double lufsOf(double meanSquare) {
  return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : -std::numeric_limits<double>::infinity();
}

}  // namespace

std::vector<double> kWeighted(const std::vector<double>& x, int rate) {
  Biquad a = shelf(rate), b = highPass(rate);
  std::vector<double> y(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) y[i] = b.run(a.run(x[i]));
  return y;
}

double stretchLufs(const std::vector<double>& x, int rate, std::size_t from, std::size_t to) {
  to = std::min(to, x.size());
  if (from >= to) return -std::numeric_limits<double>::infinity();
  // The filters settle on the 100 ms before the stretch, as they would have while listening.
  const std::size_t start = from > static_cast<std::size_t>(rate / 10) ? from - rate / 10 : 0;
  const std::vector<double> y = kWeighted(std::vector<double>(x.begin() + start, x.begin() + to), rate);
  double sum = 0;
  // The lead-in only settles the filters and is left out of the sum.
  for (std::size_t i = from - start; i < y.size(); ++i) sum += y[i] * y[i];
  return lufsOf(sum / static_cast<double>(to - from));
}

double integratedLufs(const std::vector<double>& x, int rate) {
  const std::vector<double> y = kWeighted(x, rate);
  // At 48000 Hz a block is 19200 samples and the step 4800, so neighbouring blocks share three
  // quarters.
  const std::size_t block = static_cast<std::size_t>(rate) * 4 / 10, step = block / 4;
  if (y.size() < block) {
    double sum = 0;
    for (double v : y) sum += v * v;
    return lufsOf(y.empty() ? 0 : sum / static_cast<double>(y.size()));
  }
  std::vector<double> blocks;
  for (std::size_t at = 0; at + block <= y.size(); at += step) {
    double sum = 0;
    for (std::size_t i = at; i < at + block; ++i) sum += y[i] * y[i];
    blocks.push_back(sum / static_cast<double>(block));
  }
  const auto gatedMean = [&](double gateLufs) {
    double sum = 0;
    int n = 0;
    for (double b : blocks)
      if (lufsOf(b) > gateLufs) sum += b, ++n;
    return n ? sum / n : 0.0;
  };
  // If the blocks above -70 LUFS average -20, the second gate is -30. If no block passes, the mean
  // is 0 and its level minus infinity, so std::max falls back to -70 and the result is minus
  // infinity.
  const double relativeGate = lufsOf(gatedMean(-70.0)) - 10.0;
  return lufsOf(gatedMean(std::max(-70.0, relativeGate)));
}

double truePeakDb(const std::vector<double>& x) {
  constexpr int kOver = 4, kSide = 24;
  double peak = 0;
  const int n = static_cast<int>(x.size());
  double taps[kOver][2 * kSide];
  for (int p = 0; p < kOver; ++p)
    for (int j = 0; j < 2 * kSide; ++j) {
      // Distance from tap j to a point p quarters of a sample past x[i]; it is zero at p = 0, j =
      // 23, the sample itself.
      const double d = static_cast<double>(p) / kOver - (j - kSide + 1);
      const double u = (d + kSide) / (2.0 * kSide);
      const double window = 0.42 - 0.5 * std::cos(2 * kPi * u) + 0.08 * std::cos(4 * kPi * u);
      // At the centre the quotient would be zero by zero, so its limit of 1 is used.
      taps[p][j] = (d == 0 ? 1.0 : std::sin(kPi * d) / (kPi * d)) * window;
    }
  for (int i = 0; i < n; ++i)
    for (int p = 0; p < kOver; ++p) {
      double v = 0;
      for (int j = 0; j < 2 * kSide; ++j) {
        const int k = i + j - kSide + 1;
        if (k >= 0 && k < n) v += taps[p][j] * x[k];
      }
      peak = std::max(peak, std::abs(v));
    }
  return peak > 0 ? 20.0 * std::log10(peak) : -std::numeric_limits<double>::infinity();
}

}  // namespace inksynth
