/*
 * Levels a finished mix and keeps its peaks under a ceiling. master() measures the signal, scales
 * an untouched copy of it, runs that through limit() and measures again. Limiting lowers the
 * level, so the gain is corrected over a few passes. quantize() is the last step, from doubles to
 * 16-bit samples.
 */
#include "Mastering.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Loudness.h"
#include "Score.h"

namespace inksynth {

double rmsOf(const std::vector<double>& x) {
  if (x.empty()) return 0.0;
  double sum = 0.0;
  for (double v : x) sum += v * v;
  return std::sqrt(sum / static_cast<double>(x.size()));
}

double peakOf(const std::vector<double>& x) {
  double peak = 0.0;
  for (double v : x) peak = std::max(peak, std::abs(v));
  return peak;
}

double toDb(double amplitude) {
  return amplitude > 0.0 ? 20.0 * std::log10(amplitude) : -std::numeric_limits<double>::infinity();
}

double fromDb(double db) { return std::pow(10.0, db / 20.0); }

void limit(std::vector<double>& x, double ceiling, bool cyclic) {
  const size_t n = x.size();
  if (n == 0) return;
  std::vector<double> need(n), gain(n);
  for (size_t i = 0; i < n; ++i) {
    double a = std::abs(x[i]);
    need[i] = a > ceiling ? ceiling / a : 1.0;
  }
  const double recover = std::exp(-1.0 / (0.06 * kSampleRate));
  const double attackStep = 1.0 / (0.002 * kSampleRate);
  const size_t laps = cyclic ? 2 : 1;  // a second lap carries the end's state into the start
  double g = 1.0;
  for (size_t k = 0; k < laps * n; ++k) {
    size_t i = k % n;
    // The gain drops at once to what the sample needs, then its distance from 1 shrinks
    // exponentially with a time constant of 60 ms.
    g = std::min(need[i], 1.0 - (1.0 - g) * recover);
    gain[i] = k < n ? g : std::min(gain[i], g);
  }
  double h = 1.0;
  for (size_t k = 0; k < laps * n; ++k) {
    size_t i = n - 1 - (k % n);
    // Walking backwards, the gain may climb only attackStep per sample, so in playing order it
    // slopes down towards a peak. min() keeps it from rising above the forward pass, so the
    // ceiling still holds.
    h = std::min(gain[i], h + attackStep);
    gain[i] = h;
  }
  for (size_t i = 0; i < n; ++i) x[i] *= gain[i];
}

void master(std::vector<double>& x, double targetDb, bool cyclic, bool lufs) {
  const auto level = [&](const std::vector<double>& v) {
    return lufs ? integratedLufs(v, kSampleRate) : toDb(rmsOf(v));
  };
  const double start = level(x);
  if (!std::isfinite(start)) return;
  const double ceiling = fromDb(kCeilingDb);
  // Each pass scales this copy, so limiting is not applied on top of limiting.
  const std::vector<double> dry = x;
  double gain = fromDb(targetDb - start);
  for (int pass = 0; pass < 6; ++pass) {
    for (size_t i = 0; i < x.size(); ++i) x[i] = dry[i] * gain;
    limit(x, ceiling, cyclic);
    const double got = level(x);
    if (!std::isfinite(got) || std::abs(got - targetDb) < 0.05) break;
    // A result of -16.4 against a target of -16 raises the next gain by 0.4 dB.
    gain *= fromDb(targetDb - got);
  }
}

std::vector<std::int16_t> quantize(const std::vector<double>& x) {
  std::vector<std::int16_t> out(x.size());
  for (size_t i = 0; i < x.size(); ++i) {
    long v = std::lround(x[i] * 32767.0);
    out[i] = static_cast<std::int16_t>(std::clamp(v, -32768L, 32767L));
  }
  return out;
}

}  // namespace inksynth
