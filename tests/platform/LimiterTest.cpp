// The limiter on the whole mix: whatever plays together, the output stays at or under -1 dBFS,
// and a mix with room to spare comes out as it went in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Limiter.h"

namespace ink::platform {
namespace {

constexpr int kRate = 22050;
constexpr int kHeadroom = 8;  // the mixer sums every channel 18 dB down
const float kMinusOneDb = 32767.0f * std::pow(10.0f, -1.0f / 20.0f);

// `voices` full-scale square and sine waves summed the way the mixer sums them: each at
// 1/kHeadroom, clamped to 16 bits, stereo.
std::vector<std::int16_t> mix(int voices, int frames) {
  std::vector<std::int16_t> out(frames * 2);
  for (int f = 0; f < frames; ++f) {
    double sum = 0;
    for (int v = 0; v < voices; ++v) {
      const double phase = f * (110.0 * (v + 1)) / kRate;
      sum += (v % 2 ? std::sin(phase * 6.2831853) : (std::fmod(phase, 1.0) < 0.5 ? 1 : -1)) * 32767.0 / kHeadroom;
    }
    const auto s = static_cast<std::int16_t>(std::clamp(sum, -32768.0, 32767.0));
    out[2 * f] = s;
    out[2 * f + 1] = static_cast<std::int16_t>(-s);
  }
  return out;
}

int peak(const std::vector<std::int16_t>& samples) {
  int p = 0;
  for (std::int16_t s : samples) p = std::max(p, std::abs(static_cast<int>(s)));
  return p;
}

TEST(Limiter, ASummedFullScaleMixStaysUnderMinusOneDb) {
  for (int voices : {1, 2, 7, 8}) {
    Limiter limiter(-1.0f, 80.0f, kRate);
    limiter.setMakeUp(kHeadroom);
    std::vector<std::int16_t> samples = mix(voices, kRate);
    // In the device's blocks of 1024 frames, as the audio thread hands them over.
    for (std::size_t at = 0; at < samples.size(); at += 2048)
      limiter.process(samples.data() + at, std::min<std::size_t>(1024, (samples.size() - at) / 2), 2);
    EXPECT_LE(peak(samples), kMinusOneDb) << voices << " voices";
    EXPECT_GT(peak(samples), kMinusOneDb * 0.9f) << voices << " voices: limited, not silenced";
  }
}

TEST(Limiter, AQuietMixPassesAtItsOwnLevel) {
  Limiter limiter(-1.0f, 80.0f, kRate);
  limiter.setMakeUp(kHeadroom);
  std::vector<std::int16_t> samples(2000);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>((i % 50) * 40 - 1000);
  const std::vector<std::int16_t> in = samples;
  limiter.process(samples.data(), samples.size() / 2, 2);
  for (std::size_t i = 0; i < samples.size(); ++i) ASSERT_EQ(samples[i], in[i] * kHeadroom) << "sample " << i;
  EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
}

// After a loud burst the gain comes back within a few release times, not at once and not never.
TEST(Limiter, TheGainRecoversAfterAPeak) {
  Limiter limiter(-1.0f, 80.0f, kRate);
  limiter.setMakeUp(kHeadroom);
  std::vector<std::int16_t> loud(2 * 200, 32767 / 2);
  limiter.process(loud.data(), 200, 2);
  EXPECT_LT(limiter.gain(), 0.3f);
  std::vector<std::int16_t> quiet(2 * kRate / 2, 100);
  limiter.process(quiet.data(), 100, 2);
  EXPECT_LT(limiter.gain(), 0.5f) << "no jump straight back";
  limiter.process(quiet.data(), quiet.size() / 2, 2);
  EXPECT_GT(limiter.gain(), 0.99f);
}

TEST(Limiter, MutedIsSilentAndBadInputIsIgnored) {
  Limiter limiter(-1.0f, 80.0f, kRate);
  limiter.setMakeUp(0);
  std::vector<std::int16_t> samples = mix(7, 512);
  limiter.process(samples.data(), 512, 2);
  EXPECT_EQ(peak(samples), 0);
  limiter.process(nullptr, 10, 2);
  limiter.process(samples.data(), 10, 0);
}

}  // namespace
}  // namespace ink::platform
