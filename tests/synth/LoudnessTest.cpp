// Loudness as EBU R128 measures it: the reference tone, the K-weighting's shelf and high-pass,
// the two gates, one-shots shorter than a block, true peaks; and levelling by loudness.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Loudness.h"
#include "Mastering.h"
#include "Score.h"

namespace inksynth {
namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<double> tone(double hz, double amplitude, double seconds, int rate) {
  std::vector<double> x(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = amplitude * std::sin(2 * kPi * hz * i / rate);
  return x;
}

// The standard's reference: a full-scale 997 Hz sine on one channel reads -3.01 LUFS.
TEST(Loudness, TheReferenceToneAtAnyRate) {
  for (int rate : {22050, 44100, 48000}) {
    EXPECT_NEAR(integratedLufs(tone(997, 1.0, 3, rate), rate), -3.01, 0.05) << rate;
    EXPECT_NEAR(integratedLufs(tone(997, 0.1, 3, rate), rate), -23.01, 0.05) << rate;
  }
}

// The K-weighting: about +4 dB for the highs, the deep lows cut.
TEST(Loudness, HighsCountMoreAndDeepLowsLess) {
  const struct {
    double hz, low, high;  // how much louder than the 997 Hz tone, in LU
  } cases[] = {{8000, 3.0, 4.3}, {3000, 2.0, 3.5}, {200, -1.2, -0.5}, {25, -12, -3}};
  const double reference = integratedLufs(tone(997, 0.5, 3, 22050), 22050);
  for (const auto& c : cases) {
    const double offset = integratedLufs(tone(c.hz, 0.5, 3, 22050), 22050) - reference;
    EXPECT_GE(offset, c.low) << c.hz << " Hz";
    EXPECT_LE(offset, c.high) << c.hz << " Hz";
  }
}

TEST(Loudness, SilenceAndQuietStretchesAreGatedOut) {
  const int rate = 22050;
  // Long enough that the blocks straddling the edge (which the gates rightly keep) weigh little.
  std::vector<double> x = tone(997, 0.5, 8, rate);
  const double alone = integratedLufs(x, rate);
  std::vector<double> withSilence = x;
  withSilence.resize(x.size() * 2, 0.0);  // as long again of nothing: under the absolute gate
  EXPECT_NEAR(integratedLufs(withSilence, rate), alone, 0.15);
  std::vector<double> withWhisper = x;
  for (double v : tone(997, 0.01, 8, rate)) withWhisper.push_back(v);  // 34 LU under: relative gate
  EXPECT_NEAR(integratedLufs(withWhisper, rate), alone, 0.15);
  EXPECT_TRUE(std::isinf(integratedLufs(std::vector<double>(rate, 0.0), rate)));
  EXPECT_TRUE(std::isinf(integratedLufs({}, rate)));
}

TEST(Loudness, AOneShotShorterThanABlockIsMeasuredOverItsLength) {
  const int rate = 22050;
  EXPECT_NEAR(integratedLufs(tone(997, 1.0, 0.25, rate), rate), -3.01, 0.3);
  std::vector<double> x = tone(997, 1.0, 2, rate);
  EXPECT_NEAR(stretchLufs(x, rate, rate / 2, rate), -3.01, 0.1) << "a stretch of a longer signal";
}

// A sine at a quarter of the rate, 45 degrees off: its samples sit 3 dB under its true peak.
TEST(Loudness, TruePeakFindsThePeakBetweenSamples) {
  std::vector<double> x(4000);
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = 0.5 * std::sin(kPi / 2 * i + kPi / 4);
  EXPECT_NEAR(toDb(peakOf(x)), toDb(0.5) - 3.01, 0.01);
  EXPECT_NEAR(truePeakDb(x), toDb(0.5), 0.1);
}

TEST(Loudness, MasteringByLoudnessLandsOnTheTarget) {
  for (double hz : {150.0, 997.0, 5000.0}) {
    std::vector<double> x = tone(hz, 0.1, 0.6, kSampleRate);
    master(x, -14.0, false, true);
    EXPECT_NEAR(integratedLufs(x, kSampleRate), -14.0, 0.1) << hz << " Hz";
  }
}

}  // namespace
}  // namespace inksynth
