// What the notation means: lengths, gates, ties, chords, repeats, macros and kits.
#include <gtest/gtest.h>

#include <sstream>

#include "SynthTestUtil.h"

namespace inksynth::test {
namespace {

const char* kHeader = "instrument s sine\n"
                      "instrument hat noise note=c7\n"
                      "instrument kick sine note=c2\n"
                      "kit drums h=hat x=kick\n"
                      "def rise = c d\n"
                      "def up = >\n";

// "start+gate:pitch" per note, ticks (a quarter note is 480), slurs as ">pitch@tick".
std::string describe(const Voice& v) {
  std::ostringstream os;
  for (const NoteEvent& n : v.notes) {
    if (os.tellp() > 0) os << " ";
    os << n.startTick << "+" << n.gateTicks << ":" << n.pitch[0].note;
    for (size_t k = 1; k < n.pitch.size(); ++k) os << ">" << n.pitch[k].note << "@" << n.pitch[k].tick;
  }
  return os.str();
}

struct NotationCase {
  const char* notes;
  const char* expected;
};

class NotationTest : public ::testing::TestWithParam<NotationCase> {};

TEST_P(NotationTest, PlaysAsWritten) {
  Score s = parse(std::string(kHeader) + "v: @s o4 " + GetParam().notes + "\n");
  EXPECT_EQ(describe(s.voices.at(0)), GetParam().expected) << GetParam().notes;
}

INSTANTIATE_TEST_SUITE_P(
    Notation, NotationTest,
    ::testing::Values(
        NotationCase{"a", "0+420:69"},                                               // default quarter, held 7/8
        NotationCase{"a8 b8.", "0+210:69 240+315:71"},                               // eighth, dotted eighth
        NotationCase{"l16 c d", "0+105:60 120+105:62"},                              // 'l' sets the default
        NotationCase{"c12 c12 c12 d", "0+140:60 160+140:60 320+140:60 480+420:62"},  // triplets
        NotationCase{"c2..", "0+1470:60"},                                           // double dot: 960+480+240
        NotationCase{"q8 c r c", "0+480:60 960+480:60"},                             // full gate; a rest
        NotationCase{"q2 c1", "0+480:60"},                                           // gate of a quarter of the note
        NotationCase{"c & c", "0+900:60"},                                           // tie: one longer note
        NotationCase{"c1 & | d", "0+2340:60>62@1920"},                               // slur across a bar check
        NotationCase{"(c e g)", "0+420:60 0+420:64 0+420:67"},                       // chord
        NotationCase{"(c > c) c", "0+420:60 0+420:72 480+420:60"},                   // octave marks stay in the chord
        NotationCase{"(c e)2 & (d f)2", "0+1800:60>62@960 0+1800:64>65@960"},        // chords slur voice by voice
        NotationCase{"[c]3", "0+420:60 480+420:60 960+420:60"},
        NotationCase{"[c : d]3", "0+420:60 480+420:62 960+420:60 1440+420:62 1920+420:60"},  // skip on the last pass
        NotationCase{"[[c]2 d]2", "0+420:60 480+420:60 960+420:62 1440+420:60 1920+420:60 2400+420:62"},
        NotationCase{"$rise $rise", "0+420:60 480+420:62 960+420:60 1440+420:62"},
        NotationCase{"$up c", "0+420:72"},  // a macro changes the voice's state
        NotationCase{"k-1 c k0 c", "0+420:59 480+420:60"},
        NotationCase{"c2. c | d1 |", "0+1260:60 1440+420:60 1920+1680:62"},  // bar checks that pass
        NotationCase{"@drums x h8 h8", "0+420:36 480+210:96 720+210:96"}));  // kit hits play their own note

TEST(ScoreTest, KitLettersChooseTheirInstruments) {
  Score s = parse(std::string(kHeader) + "v: @drums x h @s c\n");
  const auto& n = s.voices[0].notes;
  ASSERT_EQ(n.size(), 3u);
  EXPECT_EQ(s.instruments[n[0].instrument].name, "kick");
  EXPECT_EQ(s.instruments[n[1].instrument].name, "hat");
  EXPECT_EQ(s.instruments[n[2].instrument].name, "s");
}

TEST(ScoreTest, HeaderAndVolumes) {
  Score s = parse("title \"Test; with a semicolon\"\ntempo 150\nmeter 6/8\nloop\nloudness -20\n"
                  "instrument s sine ; a comment\nvoice v gain=-3 echo=300,0.4,0.25\n"
                  "v: @s v15 c4. v3 c4.\nv: c2.\n");
  EXPECT_EQ(s.title, "Test; with a semicolon");
  EXPECT_EQ(s.tempo, 150);
  EXPECT_EQ(s.barTicks(), 1440);
  EXPECT_TRUE(s.loop);
  EXPECT_EQ(s.loudnessDb, -20);
  EXPECT_FALSE(s.loudnessInLufs) << "a bare level is RMS";
  EXPECT_TRUE(parse("loudness -13 LUFS\ninstrument s sine\nv: @s c4\n").loudnessInLufs);
  ASSERT_EQ(s.voices.size(), 1u);  // lines of the same voice run on
  const Voice& v = s.voices[0];
  EXPECT_EQ(v.endTick, 2880);
  EXPECT_DOUBLE_EQ(v.notes[0].volume, 1.0);
  EXPECT_DOUBLE_EQ(v.notes[1].volume, 0.2);
  EXPECT_DOUBLE_EQ(v.notes[2].volume, 0.2);  // volume carries over to the next line
  EXPECT_EQ(v.settings.gainDb, -3);
  EXPECT_EQ(v.settings.echoMs, 300);
  // At 150 quarter notes a minute a quarter lasts 0.4 s.
  EXPECT_EQ(s.tickToSample(480), 8820);
}

TEST(ScoreTest, InstrumentSettings) {
  Score s = parse("instrument lead pulse duty=0.125 env=5,80,0.6,120 curve=2 vibrato=5.5,0.3,200 tremolo=4,0.5 "
                  "drop=12,30 glide=90 pwm=0.5,0.2 detune=7 fm=3.5,2,400 filter=lp cutoff=1800 reso=0.4 "
                  "sweep=0.2,1 fenv=2,150 gain=-6\nv: @lead c\n");
  const Instrument& i = s.instruments[0];
  EXPECT_EQ(i.wave, Wave::Pulse);
  EXPECT_DOUBLE_EQ(i.duty, 0.125);
  EXPECT_DOUBLE_EQ(i.attackMs, 5);
  EXPECT_DOUBLE_EQ(i.decayMs, 80);
  EXPECT_DOUBLE_EQ(i.sustain, 0.6);
  EXPECT_DOUBLE_EQ(i.releaseMs, 120);
  EXPECT_DOUBLE_EQ(i.curve, 2);
  EXPECT_DOUBLE_EQ(i.vibratoDelayMs, 200);
  EXPECT_DOUBLE_EQ(i.tremoloDepth, 0.5);
  EXPECT_DOUBLE_EQ(i.pitchDrop, 12);
  EXPECT_DOUBLE_EQ(i.glideMs, 90);
  EXPECT_DOUBLE_EQ(i.pwmDepth, 0.2);
  EXPECT_DOUBLE_EQ(i.detuneCents, 7);
  EXPECT_DOUBLE_EQ(i.fmRatio, 3.5);
  EXPECT_EQ(i.filter, FilterMode::LowPass);
  EXPECT_DOUBLE_EQ(i.cutoffHz, 1800);
  EXPECT_DOUBLE_EQ(i.resonance, 0.4);
  EXPECT_DOUBLE_EQ(i.sweepOctaves, 1);
  EXPECT_DOUBLE_EQ(i.filterEnvMs, 150);
  EXPECT_DOUBLE_EQ(i.gainDb, -6);
}

TEST(ScoreTest, NoteNames) {
  EXPECT_EQ(noteNumber("a4"), 69);
  EXPECT_EQ(noteNumber("c4"), 60);
  EXPECT_EQ(noteNumber("C#3"), 49);
  EXPECT_EQ(noteNumber("e-2"), 39);
  EXPECT_EQ(noteNumber("h4"), -1);
  EXPECT_EQ(noteNumber("c"), -1);
  EXPECT_EQ(noteNumber("c10"), -1);
}

}  // namespace
}  // namespace inksynth::test
