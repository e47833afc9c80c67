// Rendering: same bytes every time, notes where the tempo puts them, loops that join,
// echoes, filters and levelling.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Filter.h"
#include "Mastering.h"
#include "NoiseSource.h"
#include "SynthTestUtil.h"
#include "Wav.h"

namespace inksynth::test {
namespace {

// Noise, echo, filter sweeps, slurs, chords and a loop: everything that could hide state.
const char* kBusyScore = "tempo 132\nloop\n"
                         "instrument wind noise env=400,0,1,600 filter=bp track=1 reso=0.8 sweep=0.3,1 glide=900\n"
                         "instrument lead pulse duty=0.25 env=5,80,0.6,120 vibrato=5,0.2,150 pwm=0.7,0.15 detune=6\n"
                         "instrument bell sine env=1,900,0,300 curve=3 fm=3.5,2.5,300\n"
                         "instrument hat noise env=0,40,0,10 filter=hp cutoff=6000 note=c7\n"
                         "kit drums h=hat\n"
                         "voice lead echo=227,0.4,0.3\n"
                         "wind: @wind o5 c1 & g1\n"
                         "lead: @lead o5 l8 [c e g > c < g e]2 (c e g)4 r4\n"
                         "bell: @bell o6 l2 e c < a > c\n"
                         "drums: @drums l8 [h]16\n";

TEST(RenderTest, SameScoreSameBytes) {
  Score s = parse(kBusyScore);
  std::vector<std::uint8_t> first = encodeWav(render(s), kSampleRate);
  // Another score rendered in between must not disturb the noise of the next render.
  (void)render(parse("instrument n noise\nv: @n c\n"));
  std::vector<std::uint8_t> second = encodeWav(render(parse(kBusyScore)), kSampleRate);
  ASSERT_EQ(first.size(), second.size());
  EXPECT_TRUE(first == second);
}

TEST(RenderTest, ShippedScoreRendersIdenticallyTwice) {
  Score s = loadScore(std::string(INK_MUSIC_DIR) + "/swamp-ambience.mml");
  EXPECT_TRUE(render(s) == render(s));
}

TEST(RenderTest, NotesStartWhereTheTempoPutsThem) {
  // tempo 120: a quarter note is exactly 11025 samples; q4 leaves the second half silent.
  // Even "no release" lets go over the shortest edge, 0.5 ms (11 samples).
  auto x = mixOf("tempo 120\ninstrument p pulse env=0,0,1,0\nv: @p q4 o4 a r a\n");
  ASSERT_EQ(x.size(), 22050u + 5513u + 11u);
  auto firstSound = [&](size_t from) {
    while (from < x.size() && x[from] == 0.0) ++from;
    return from;
  };
  // Every wave starts its cycle at zero; the first sound is the sample after the start.
  EXPECT_EQ(firstSound(0), 1u);
  EXPECT_EQ(firstSound(5513 + 11), 22051u);
}

TEST(RenderTest, LoopIsExactlyItsLengthAndTailsWrapToTheStart) {
  // One bar at 120 = 2 s. The last note's 500 ms release rings past the end.
  auto x = mixOf("tempo 120\nloop\ninstrument s sine env=0,0,1,500\nv: @s o4 r2. q8 a\n");
  ASSERT_EQ(x.size(), 44100u);
  EXPECT_GT(rmsDb(x, 0, 5000), -20.0);        // the release is heard at the start
  EXPECT_LT(rmsDb(x, 12000, 32000), -200.0);  // and nothing before the note
  EXPECT_NEAR(measuredHz(x, 100, 5000), 440.0, 2.2);
}

TEST(RenderTest, HeldNoteRunsSmoothlyAcrossTheSeam) {
  // A pad held through the whole loop: the end flows into the start as if it repeated.
  auto x = mixOf("tempo 100\nloop\ninstrument pad triangle env=300,0,1,300\nv: @pad o3 q8 e1 & e1\n");
  double typicalStep = 2.0 * std::numbers::pi * 164.8 / kSampleRate;  // full-scale sine at E3
  EXPECT_LT(std::abs(x.back() - x.front()), typicalStep);
}

TEST(RenderTest, EchoRepeatsAtTheDelayAndFades) {
  // A 10 ms blip; echo every 100 ms (2205 samples) at half level, feeding back at half.
  auto x = mixOf("tempo 60\ninstrument b sine env=0,0,1,0\nvoice v echo=100,0.5,0.5\nv: @b q1 o6 a64 r2\n");
  auto energy = [&](size_t from) { return rmsDb(x, from, from + 200); };
  const double dry = energy(10);
  EXPECT_NEAR(energy(2205 + 10) - dry, 20 * std::log10(0.5), 0.5);
  EXPECT_NEAR(energy(4410 + 10) - dry, 20 * std::log10(0.25), 0.5);
  EXPECT_LT(energy(1500), -200.0);  // silence between the repeats
}

struct FilterCase {
  FilterMode mode;
  double cutoff, toneHz;
  double lowDb, highDb;  // expected gain range of the tone through the filter
};

class FilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterTest, PassesAndStops) {
  const FilterCase& c = GetParam();
  Filter f;
  f.set(c.cutoff, 0.0);
  std::vector<double> out;
  for (int i = 0; i < kSampleRate; ++i)
    out.push_back(f.process(std::sin(2 * std::numbers::pi * c.toneHz * i / kSampleRate), c.mode));
  double gain = rmsDb(out, kSampleRate / 2, kSampleRate) - 20 * std::log10(std::sqrt(0.5));
  EXPECT_GE(gain, c.lowDb);
  EXPECT_LE(gain, c.highDb);
}

INSTANTIATE_TEST_SUITE_P(
    LowHighBand, FilterTest,
    ::testing::Values(FilterCase{FilterMode::LowPass, 1000, 100, -0.5, 0.5},  // well below: passes
                      FilterCase{FilterMode::LowPass, 1000, 1000, -7, -5},    // at the cutoff: -6 dB
                      FilterCase{FilterMode::LowPass, 1000, 4000, -30, -20},  // two octaves up: 12 dB/octave
                      FilterCase{FilterMode::HighPass, 2000, 200, -100, -35},
                      FilterCase{FilterMode::HighPass, 2000, 8000, -1, 0.5},
                      FilterCase{FilterMode::BandPass, 1000, 1000, -0.5, 0.5},  // unity at the centre
                      FilterCase{FilterMode::BandPass, 1000, 8000, -100, -15}));

TEST(RenderTest, LowPassDarkensNoise) {
  const std::string notes = "\nv: @n o7 c1\n";
  auto bright = mixOf("tempo 120\ninstrument n noise env=0,0,1,0" + notes);
  auto dark = mixOf("tempo 120\ninstrument n noise env=0,0,1,0 filter=lp cutoff=400" + notes);
  EXPECT_LT(rmsDb(dark, 1000, 40000), rmsDb(bright, 1000, 40000) - 10.0);
}

TEST(RenderTest, NoiseIsSeededAndFillsItsRange) {
  NoiseSource a(42), b(42), c(43);
  double lo = 1, hi = -1, sum = 0;
  bool differs = false;
  for (int i = 0; i < 100000; ++i) {
    double v = a.next();
    ASSERT_EQ(v, b.next());
    differs |= v != c.next();
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    sum += v;
  }
  EXPECT_TRUE(differs);
  EXPECT_LT(lo, -0.99);
  EXPECT_GT(hi, 0.99);
  EXPECT_NEAR(sum / 100000, 0.0, 0.01);
}

TEST(RenderTest, MasteringMeetsLoudnessAndCeiling) {
  // Loud square chords: limiting is needed to reach -10 dBFS RMS under the ceiling.
  Score s = parse("tempo 120\nloop\nloudness -10\ninstrument p pulse env=1,0,1,5\n"
                  "v: @p o3 l4 (c e g) r (d f a) r\nw: @p o2 l8 [c r]4\n");
  std::vector<std::int16_t> pcm = render(s);
  std::vector<double> x(pcm.begin(), pcm.end());
  for (double& v : x) v /= 32768.0;
  EXPECT_LE(toDb(peakOf(x)), kCeilingDb + 0.01);
  EXPECT_NEAR(toDb(rmsOf(x)), -10.0, 0.3);
}

TEST(RenderTest, LimiterRunsRoundTheLoop) {
  // A peak on the last sample: a cyclic limiter also turns the start down to meet it,
  // so the gain does not jump at the seam.
  std::vector<double> x(4000, 0.5);
  x.back() = 2.0;
  std::vector<double> cyclic = x, straight = x;
  limit(cyclic, 0.8, true);
  limit(straight, 0.8, false);
  EXPECT_LE(peakOf(cyclic), 0.8);
  EXPECT_LE(peakOf(straight), 0.8);
  EXPECT_LT(cyclic.front(), 0.49);   // recovering from the peak just before it (round the loop)
  EXPECT_EQ(straight.front(), 0.5);  // nothing came before the start
}

}  // namespace
}  // namespace inksynth::test
