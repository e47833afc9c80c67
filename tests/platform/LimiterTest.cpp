// The limiter on the whole mix: whatever plays together, the output's true peak stays at or
// under -1 dBTP, and a mix with room to spare comes out as it went in, a few samples later.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Limiter.h"
#include "TruePeak.h"

namespace ink::platform {
namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
const float kMinusOneDb = std::pow(10.0f, -1.0f / 20.0f);

std::vector<float> limit(Limiter& limiter, const std::vector<float>& in) {
  std::vector<float> out;
  for (float s : in) out.push_back(limiter.process(s));
  for (int i = 0; i < Limiter::kLatency; ++i) out.push_back(limiter.process(0));
  return out;
}

float samplePeak(const std::vector<float>& x) {
  float p = 0;
  for (float s : x) p = std::max(p, std::fabs(s));
  return p;
}

struct Loud {
  const char* what;
  double (*wave)(int i);
};
// Loud signals whose peaks lie between the samples as well as on them.
const Loud kLoud[] = {
    // A quarter of the rate, 45 degrees off: every sample is 0.71 of the wave's true peak.
    {"sine at a quarter of the rate", [](int i) { return 1.3 * std::sin(kPi / 2 * i + kPi / 4); }},
    {"full-scale square", [](int i) { return (i / 40) % 2 ? 1.0 : -1.0; }},
    {"seven waves summed", [](int i) {
       double s = 0;
       for (int v = 1; v <= 7; ++v) s += 0.9 * std::sin(2 * kPi * 110.0 * v * i / kRate + v);
       return s;
     }},
    {"near the top of the band", [](int i) { return 0.95 * std::sin(2 * kPi * 8000.0 * i / kRate + 0.3); }},
};

TEST(Limiter, TruePeaksStayUnderTheCeiling) {
  for (const Loud& loud : kLoud) {
    Limiter limiter(-1.0f, 80.0f, kRate);
    std::vector<float> in(kRate / 2);
    for (int i = 0; i < static_cast<int>(in.size()); ++i) in[i] = static_cast<float>(loud.wave(i));
    const std::vector<float> out = limit(limiter, in);
    EXPECT_LE(toDb(truePeak(out)), -1.0f) << loud.what;
    EXPECT_GT(truePeak(out), kMinusOneDb * 0.9f) << loud.what << ": limited, not silenced";
  }
}

// Sample peaks under the ceiling do not make a signal safe: this one's samples all sit at -1.4
// dBFS, its true peak at +1.6 dBTP, and a sample-peak limiter lets it through untouched.
TEST(Limiter, APeakBetweenSamplesIsCaught) {
  Limiter limiter(-1.0f, 80.0f, kRate);
  std::vector<float> in(4000);
  for (int i = 0; i < 4000; ++i) in[i] = static_cast<float>(1.2 * std::sin(kPi / 2 * i + kPi / 4));
  ASSERT_LT(samplePeak(in), kMinusOneDb);
  ASSERT_GT(toDb(truePeak(in)), 1.0f);
  EXPECT_LE(toDb(truePeak(limit(limiter, in))), -1.0f);
}

TEST(Limiter, AQuietMixPassesAsItIsLater) {
  Limiter limiter(-1.0f, 80.0f, kRate);
  std::vector<float> in(2000);
  for (int i = 0; i < 2000; ++i) in[i] = static_cast<float>(0.5 * std::sin(2 * kPi * 440.0 * i / kRate));
  const std::vector<float> out = limit(limiter, in);
  for (int i = 0; i < Limiter::kLatency; ++i) ASSERT_EQ(out[i], 0.0f);
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(out[i + Limiter::kLatency], in[i]) << "sample " << i;
  EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
}

// After a loud burst the gain comes back within a few release times, not at once and not never.
TEST(Limiter, TheGainRecoversAfterAPeak) {
  Limiter limiter(-1.0f, 80.0f, kRate);
  for (int i = 0; i < 200; ++i) limiter.process(i % 2 ? 4.0f : -4.0f);
  EXPECT_LT(limiter.gain(), 0.3f);
  for (int i = 0; i < 100; ++i) limiter.process(0.01f);
  EXPECT_LT(limiter.gain(), 0.5f) << "no jump straight back";
  for (int i = 0; i < kRate / 2; ++i) limiter.process(0.01f);
  EXPECT_GT(limiter.gain(), 0.99f);
}

TEST(Limiter, NotANumberComesOutAsSilence) {
  Limiter limiter(-1.0f, 80.0f, kRate);
  std::vector<float> in(100, std::numeric_limits<float>::quiet_NaN());
  in[50] = std::numeric_limits<float>::infinity();
  for (float s : limit(limiter, in)) ASSERT_EQ(s, 0.0f);
}

}  // namespace
}  // namespace ink::platform
