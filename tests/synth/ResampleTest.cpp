// The resampler the browser's copies are made with: the whole band kept (a tone near the top
// at its level and pitch), a loop that stays seamless, nothing above the new rate's band.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Mastering.h"
#include "Resample.h"

namespace inksynth {
namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<double> tone(double hz, int rate, int samples) {
  std::vector<double> x(samples);
  for (int i = 0; i < samples; ++i) x[i] = 0.5 * std::sin(2 * kPi * hz * i / rate);
  return x;
}

// The level in the middle, away from the ends.
double middleRms(const std::vector<double>& x) {
  return rmsOf(std::vector<double>(x.begin() + x.size() / 4, x.end() - x.size() / 4));
}

TEST(Resample, TonesKeepTheirLevelUpToTheTopOfTheBand) {
  const struct {
    int from, to;
    double hz;
  } cases[] = {{22050, 48000, 1000}, {22050, 48000, 10000}, {22050, 48000, 10500}, {22050, 44100, 9000},
               {48000, 22050, 8000}};
  for (const auto& c : cases) {
    const std::vector<double> x = tone(c.hz, c.from, c.from);
    const std::vector<double> y = resample(x, c.from, c.to, false);
    EXPECT_NEAR(static_cast<double>(y.size()), c.to, 1) << c.from << " -> " << c.to;
    EXPECT_NEAR(toDb(middleRms(y)), toDb(middleRms(x)), 0.1) << c.hz << " Hz, " << c.from << " -> " << c.to;
    EXPECT_LT(rmsOf([&] {  // what is left once the tone at its own pitch is taken out
                std::vector<double> d = y;
                const std::vector<double> t = tone(c.hz, c.to, static_cast<int>(y.size()));
                for (std::size_t i = 0; i < d.size(); ++i) d[i] -= t[i];
                return std::vector<double>(d.begin() + d.size() / 4, d.end() - d.size() / 4);
              }()),
              0.005)
        << c.hz << " Hz: at its pitch and phase";
  }
}

TEST(Resample, ALoopStaysSeamlessAndATopBeyondTheNewBandGoes) {
  // 200 whole cycles: a seamless loop. Wrapped round, its start and end join as its middle does.
  const std::vector<double> loop = tone(4410, 22050, 1000);
  const std::vector<double> y = resample(loop, 22050, 48000, true);
  const double step = std::abs(y.front() - y.back());
  double largest = 0;
  for (std::size_t i = 1; i < y.size(); ++i) largest = std::max(largest, std::abs(y[i] - y[i - 1]));
  EXPECT_LE(step, largest * 1.01);
  EXPECT_NEAR(toDb(rmsOf(y)), toDb(rmsOf(loop)), 0.05) << "even at its ends";
  // 15 kHz at 48 kHz has no place at 22050 Hz.
  EXPECT_LT(toDb(middleRms(resample(tone(15000, 48000, 48000), 48000, 22050, false))), -60.0);
  EXPECT_TRUE(resample({}, 22050, 48000, true).empty());
}

}  // namespace
}  // namespace inksynth
