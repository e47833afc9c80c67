// Helpers shared by the synthesizer tests: small scores and measurements of samples.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "Renderer.h"
#include "Score.h"
#include "ScoreParser.h"

namespace inksynth::test {

inline Score parse(const std::string& text) { return parseScore(text, "test.mml"); }

// The raw mix of a score (no levelling), as doubles.
inline std::vector<double> mixOf(const std::string& text) { return renderMix(parse(text)); }

// Frequency from rising zero crossings, interpolated between samples, over [from, to).
inline double measuredHz(const std::vector<double>& x, size_t from, size_t to) {
  double first = -1, last = -1;
  int crossings = 0;
  for (size_t i = from + 1; i < to && i < x.size(); ++i) {
    if (x[i - 1] < 0.0 && x[i] >= 0.0) {
      double at = static_cast<double>(i - 1) + x[i - 1] / (x[i - 1] - x[i]);
      if (first < 0) first = at;
      last = at;
      ++crossings;
    }
  }
  if (crossings < 2) return 0.0;
  return (crossings - 1) * kSampleRate / (last - first);
}

// Level of a stretch relative to full scale, in dB.
inline double rmsDb(const std::vector<double>& x, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += x[i] * x[i];
  return 10.0 * std::log10(sum / static_cast<double>(to - from));
}

}  // namespace inksynth::test
