// Pitches come out right when measured from the rendered samples.
#include <gtest/gtest.h>

#include "SynthTestUtil.h"

namespace inksynth::test {
namespace {

struct PitchCase {
  const char* notes;
  double hz;
};

class PitchTest : public ::testing::TestWithParam<PitchCase> {};

TEST_P(PitchTest, RendersAtTheWrittenPitch) {
  const PitchCase& c = GetParam();
  auto x = mixOf(std::string("tempo 60\ninstrument s sine env=0,0,1,0\nv: @s l1 ") + c.notes + "\n");
  double hz = measuredHz(x, 2000, x.size() - 2000);
  EXPECT_NEAR(hz, c.hz, c.hz * 0.005) << c.notes;
}

INSTANTIATE_TEST_SUITE_P(NotesOctavesAccidentals, PitchTest,
                         ::testing::Values(PitchCase{"o4 a", 440.0},      // A4, the tuning note
                                           PitchCase{"o3 a", 220.0},      // an octave down
                                           PitchCase{"o5 a", 880.0},      // an octave up
                                           PitchCase{"o4 > a", 880.0},    // '>' raises the octave
                                           PitchCase{"o5 < < a", 220.0},  // '<' lowers it
                                           PitchCase{"o4 c", 261.626},    // middle C
                                           PitchCase{"o4 c#", 277.183},   // sharps: '#' and '+'
                                           PitchCase{"o4 c+", 277.183}, PitchCase{"o4 d-", 277.183},  // flat: '-'
                                           PitchCase{"o3 b", 246.942},   // B3 is just under C4
                                           PitchCase{"o5 c-", 493.883},  // C flat 5 is B4
                                           PitchCase{"o4 e+", 349.228},  // E sharp is F
                                           PitchCase{"o2 g", 97.999}, PitchCase{"o6 f#", 1479.98},
                                           PitchCase{"k2 o4 g", 440.0},    // transposed up a tone
                                           PitchCase{"k-12 o5 a", 440.0},  // transposed down an octave
                                           PitchCase{"o4 (a)", 440.0}));   // a one-note chord

struct WaveCase {
  const char* wave;
};

class WavePitchTest : public ::testing::TestWithParam<WaveCase> {};

// Every wave shape (and the band-limiting of its edges) keeps A4 at 440 Hz.
TEST_P(WavePitchTest, A4Is440Hz) {
  auto x = mixOf(std::string("tempo 60\ninstrument w ") + GetParam().wave + " env=0,0,1,0\nv: @w o4 l1 a\n");
  EXPECT_NEAR(measuredHz(x, 2000, x.size() - 2000), 440.0, 2.2);
}

INSTANTIATE_TEST_SUITE_P(Waves, WavePitchTest,
                         ::testing::Values(WaveCase{"sine"}, WaveCase{"triangle"}, WaveCase{"saw"}, WaveCase{"pulse"},
                                           WaveCase{"pulse duty=0.25"}, WaveCase{"sine detune=0.1"}));

TEST(PitchTest, KitSoundPlaysItsOwnNote) {
  auto x = mixOf("tempo 60\ninstrument bell sine env=0,0,1,0 note=a5\nkit k b=bell\nv: @k l1 b\n");
  EXPECT_NEAR(measuredHz(x, 2000, x.size() - 2000), 880.0, 4.4);
}

TEST(PitchTest, SlurSlidesToTheNewPitchWithoutANewNote) {
  // Half a second of A4 slurred into A5 with a 50 ms slide.
  Score s = parse("tempo 240\ninstrument s sine env=0,0,1,0 glide=50\nv: @s o4 l2 q8 a & > a\n");
  ASSERT_EQ(s.voices[0].notes.size(), 1u);
  auto x = renderMix(s);
  const size_t half = kSampleRate / 2;
  EXPECT_NEAR(measuredHz(x, 500, half - 100), 440.0, 2.2);
  EXPECT_NEAR(measuredHz(x, half + 1500, x.size() - 500), 880.0, 4.4);
}

TEST(PitchTest, PitchDropFallsOntoTheNote) {
  // A kick-drum style drop: starts two octaves up, lands on A3 after 40 ms.
  auto x = mixOf("tempo 60\ninstrument k sine env=0,0,1,0 drop=24,40\nv: @k o3 l2 a\n");
  EXPECT_GT(measuredHz(x, 0, 200), 400.0);
  EXPECT_NEAR(measuredHz(x, 2000, x.size() - 500), 220.0, 1.1);
}

}  // namespace
}  // namespace inksynth::test
