// The parsed form of a text score: instruments, and per voice the notes it plays.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace inksynth {

// Every length is counted in ticks; a whole note has this many. It divides by
// 2, 3 and 5 down to 64th notes, so triplets (c12) and quintuplets (c20) are exact.
inline constexpr std::int64_t kTicksPerWhole = 1920;

// Output format of every render: 22050 Hz mono keeps the build quick and the files small.
inline constexpr int kSampleRate = 22050;

enum class Wave { Pulse, Triangle, Saw, Sine, Noise };
enum class FilterMode { None, LowPass, HighPass, BandPass };

// How one sound is made. Times are in milliseconds, pitches in semitones.
struct Instrument {
  std::string name;
  Wave wave = Wave::Pulse;
  double duty = 0.5;  // pulse: fraction of the period spent high

  // ADSR envelope; decay and release follow (1 - t)^curve, so curve 1 is a straight line.
  double attackMs = 2.0;
  double decayMs = 0.0;
  double sustain = 1.0;
  double releaseMs = 30.0;
  double curve = 1.0;

  double vibratoHz = 0.0, vibratoDepth = 0.0, vibratoDelayMs = 0.0;
  double tremoloHz = 0.0, tremoloDepth = 0.0;            // depth 0..1 of the amplitude dip
  double pitchDrop = 0.0, pitchDropMs = 0.0;             // starts this many semitones off, falls to the note
  double glideMs = 40.0;                                 // slide time of a slur (a tie to another pitch)
  double pwmHz = 0.0, pwmDepth = 0.0;                    // pulse width wobble
  double detuneCents = 0.0;                              // non-zero: a second, detuned oscillator
  double fmRatio = 0.0, fmIndex = 0.0, fmDecayMs = 0.0;  // phase modulation by a sine

  FilterMode filter = FilterMode::None;
  double cutoffHz = 1000.0;
  double keyTrack = 0.0;                             // non-zero: the cutoff is the note frequency times this
  double resonance = 0.0;                            // 0..0.97
  double sweepHz = 0.0, sweepOctaves = 0.0;          // slow wobble of the cutoff
  double filterEnvOctaves = 0.0, filterEnvMs = 0.0;  // cutoff starts this much higher, then settles

  double gainDb = 0.0;
  double kitNote = 57.0;  // the pitch (MIDI number) this instrument plays when struck from a kit
};

// A point where the pitch of a held note moves to a new value (a slur).
struct PitchStep {
  std::int64_t tick = 0;  // from the note's start
  double note = 0.0;      // MIDI number, 69 = A4 = 440 Hz
};

// One sounding note: the unit the renderer draws, from its start through its release.
struct NoteEvent {
  std::int64_t startTick = 0;
  std::int64_t gateTicks = 0;    // how long the key is held; the release follows
  int instrument = 0;            // index into Score::instruments
  double volume = 1.0;           // 0..1
  std::vector<PitchStep> pitch;  // first entry at tick 0
};

// Effects that apply to a voice as a whole.
struct VoiceSettings {
  double echoMs = 0.0, echoFeedback = 0.0, echoMix = 0.0;
  double gainDb = 0.0;
};

struct Voice {
  std::string name;
  int line = 0, column = 0;  // where the voice first appears, for messages
  VoiceSettings settings;
  std::vector<NoteEvent> notes;
  std::int64_t endTick = 0;  // the voice's length
};

struct Score {
  std::string title;
  double tempo = 120.0;  // quarter notes per minute
  int meterBeats = 4, meterUnit = 4;
  bool loop = false;          // tails wrap onto the start so the file loops seamlessly
  double loudnessDb = -16.0;  // target level: RMS in dBFS, or integrated loudness in LUFS
  bool loudnessInLufs = false;  // `loudness -13 LUFS`: levelled as a listener hears it
  std::vector<Instrument> instruments;
  std::vector<Voice> voices;

  std::int64_t barTicks() const { return kTicksPerWhole * meterBeats / meterUnit; }
  std::int64_t lengthTicks() const;
  double samplesPerTick() const { return kSampleRate * 240.0 / (tempo * kTicksPerWhole); }
  std::int64_t tickToSample(std::int64_t tick) const;
};

}  // namespace inksynth
