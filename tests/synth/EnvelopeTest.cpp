// Envelope stages last exactly as many samples as asked, on their own and in a render.
#include <gtest/gtest.h>

#include "Envelope.h"
#include "SynthTestUtil.h"

namespace inksynth::test {
namespace {

struct StageCase {
  std::int64_t attack, decay;
  double sustain;
  std::int64_t release, gate;
};

class EnvelopeStageTest : public ::testing::TestWithParam<StageCase> {};

TEST_P(EnvelopeStageTest, StagesEndOnTheirSample) {
  const StageCase& c = GetParam();
  Envelope env(c.attack, c.decay, c.sustain, c.release, c.gate);
  EXPECT_EQ(env.length(), c.gate + c.release);
  if (c.attack > 0) {
    EXPECT_DOUBLE_EQ(env.level(0), 0.0);
    EXPECT_LT(env.level(c.attack - 1), 1.0);
  }
  EXPECT_DOUBLE_EQ(env.level(c.attack), 1.0);  // the peak is exactly at the end of the attack
  if (c.decay > 0) {
    EXPECT_GT(env.level(c.attack + c.decay - 1), c.sustain);
  }
  EXPECT_DOUBLE_EQ(env.level(c.attack + c.decay), c.sustain);
  EXPECT_DOUBLE_EQ(env.level(c.gate - 1), c.sustain);  // held
  if (c.sustain > 0) {
    EXPECT_GT(env.level(c.gate + c.release - 1), 0.0);  // still sounding on the release's last sample
  }
  EXPECT_DOUBLE_EQ(env.level(c.gate + c.release), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Stages, EnvelopeStageTest,
                         ::testing::Values(StageCase{100, 200, 0.5, 300, 1000},
                                           StageCase{0, 50, 0.25, 10, 100},  // no attack: starts at the peak
                                           StageCase{1, 0, 1.0, 1, 2},       // shortest possible
                                           StageCase{441, 2205, 0.0, 220, 5000}));

TEST(EnvelopeTest, EarlyReleaseLetsGoFromWhereTheAttackHadGot) {
  Envelope env(100, 0, 1.0, 50, 40);  // released at 40% of the attack
  EXPECT_DOUBLE_EQ(env.level(40), 0.4);
  EXPECT_DOUBLE_EQ(env.level(65), 0.2);  // half way through the release
  EXPECT_DOUBLE_EQ(env.level(90), 0.0);
}

TEST(EnvelopeTest, CurveBendsTheDecayButKeepsItsLength) {
  Envelope straight(0, 100, 0.0, 0, 1000, 1.0), bent(0, 100, 0.0, 0, 1000, 3.0);
  EXPECT_DOUBLE_EQ(straight.level(50), 0.5);
  EXPECT_DOUBLE_EQ(bent.level(50), 0.125);
  EXPECT_GT(bent.level(99), 0.0);
  EXPECT_DOUBLE_EQ(bent.level(100), 0.0);
}

// The same note rendered with and without an envelope: their ratio is the envelope,
// in samples, as the renderer applied it (a slow square wave is never near zero
// between its edges).
TEST(EnvelopeTest, RenderedNoteFollowsTheEnvelopeInSamples) {
  // tempo 60: a quarter note is 22050 samples; 10 ms = 221 samples (rounded), 20 ms = 441,
  // 50 ms = 1103, and q4 holds the key for half the note, 11025 samples.
  const std::string body = "tempo 60\ninstrument flat pulse env=0,0,1,0\ninstrument shaped pulse env=10,20,0.5,50\n";
  auto shaped = mixOf(body + "v: @shaped q4 o1 a4 r4\n");
  auto flat = mixOf(body + "v: @flat o1 a2 q8\n");
  const std::int64_t attack = 221, decay = 441, gate = 11025, release = 1103;
  auto level = [&](std::int64_t i) {
    EXPECT_GT(std::abs(flat[static_cast<size_t>(i)]), 0.5) << "sample " << i << " sits on an edge";
    return shaped[static_cast<size_t>(i)] / flat[static_cast<size_t>(i)];
  };
  EXPECT_NEAR(level(attack), 1.0, 1e-9);
  EXPECT_LT(level(attack - 3), 1.0);
  EXPECT_NEAR(level(attack + decay), 0.5, 1e-9);
  EXPECT_GT(level(attack + decay - 3), 0.5);
  EXPECT_NEAR(level(gate - 1), 0.5, 1e-9);
  EXPECT_GT(level(gate + release - 3), 0.0);
  // The render ends on the release's last sample (a one-shot is trimmed after its last sound).
  EXPECT_EQ(shaped.size(), static_cast<size_t>(gate + release));
}

}  // namespace
}  // namespace inksynth::test
