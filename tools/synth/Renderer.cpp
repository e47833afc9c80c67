/*
 * Draws a score note by note and mixes it down to samples. renderMix() sizes the buffer for the
 * last release and echo, lets renderNote() add a voice's notes to a scratch buffer, then applies
 * that voice's echo and gain and adds it to the mix. render() passes the result on to master() and
 * quantize(). A note keeps its oscillators, filter and slide in local variables, so notes do not
 * affect one another.
 */
#include "Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Envelope.h"
#include "Filter.h"
#include "Mastering.h"
#include "Oscillator.h"

namespace inksynth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// No note starts or stops in less than this: an instant edge on a sounding wave is a click.
constexpr double kShortestEdgeMs = 0.5;

std::int64_t msToSamples(double ms) { return std::llround(ms * kSampleRate / 1000.0); }

double noteToHz(double note) { return 440.0 * std::exp2((note - 69.0) / 12.0); }

// Samples an echo keeps ringing after its input stops (until it is 60 dB down).
std::int64_t echoTail(const VoiceSettings& s) {
  if (s.echoMs <= 0.0 || s.echoMix <= 0.0) return 0;
  std::int64_t delay = msToSamples(s.echoMs);
  // With feedback 0.5 the logarithms give 9.97, so 10 repeats; at 300 ms, or 6615 samples, that
  // makes 66150 samples. The cap of 60 takes effect at high feedback: 0.9 would give 66.
  int repeats = s.echoFeedback > 0.0 ? static_cast<int>(std::ceil(std::log(0.001) / std::log(s.echoFeedback))) : 1;
  return delay * std::min(repeats, 60);
}

void applyEcho(std::vector<double>& buf, const VoiceSettings& s) {
  if (s.echoMs <= 0.0 || s.echoMix <= 0.0) return;
  const size_t delay = static_cast<size_t>(std::max<std::int64_t>(1, msToSamples(s.echoMs)));
  std::vector<double> wet(buf.size(), 0.0);
  // wet feeds back on itself, so it is filled in ascending order, and buf has to stay dry until
  // the loop after this one. A delay of at least one sample makes wet[i - delay] an entry that is
  // already final.
  for (size_t i = delay; i < buf.size(); ++i) wet[i] = buf[i - delay] + s.echoFeedback * wet[i - delay];
  for (size_t i = 0; i < buf.size(); ++i) buf[i] += s.echoMix * wet[i];
}

// A different, fixed noise seed for every note, so no note's noise depends on the
// order in which the others were drawn.
std::uint32_t noteSeed(size_t voice, size_t note) {
  std::uint32_t h = 0x9e3779b9u * static_cast<std::uint32_t>(voice + 1);
  h ^= 0x85ebca6bu * static_cast<std::uint32_t>(note + 1);
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  return h;
}

}  // namespace

void renderNote(const Score& score, const NoteEvent& note, std::uint32_t seed, std::vector<double>& out,
                std::int64_t at) {
  const Instrument& inst = score.instruments[static_cast<size_t>(note.instrument)];
  const std::int64_t start = score.tickToSample(note.startTick);
  // Both ends are rounded from absolute ticks and then subtracted, so a note held for its full
  // length ends on the very sample where the next one starts.
  const std::int64_t gate = score.tickToSample(note.startTick + note.gateTicks) - start;
  const Envelope env(msToSamples(std::max(inst.attackMs, kShortestEdgeMs)), msToSamples(inst.decayMs), inst.sustain,
                     msToSamples(std::max(inst.releaseMs, kShortestEdgeMs)), gate, inst.curve);

  // Where the pitch moves (slurs), in samples from the note's start.
  std::vector<std::int64_t> stepAt;
  for (const PitchStep& p : note.pitch) stepAt.push_back(score.tickToSample(note.startTick + p.tick) - start);
  const double glide = static_cast<double>(std::max<std::int64_t>(1, msToSamples(inst.glideMs)));

  Oscillator osc(inst.wave, seed);
  Oscillator second(inst.wave, seed ^ 0x5bd1e995u);
  const double detune = std::exp2(inst.detuneCents / 1200.0);
  Filter filter;
  const bool filtered = inst.filter != FilterMode::None;
  const bool cutoffMoves =
      inst.keyTrack > 0.0 || inst.sweepOctaves > 0.0 || inst.filterEnvOctaves != 0.0 || note.pitch.size() > 1;
  double fmPhase = 0.0;
  const double amplitude = note.volume * fromDb(inst.gainDb);
  const std::int64_t vibratoDelay = msToSamples(inst.vibratoDelayMs);

  size_t step = 0;
  double from = note.pitch[0].note, to = from, current = from;
  std::int64_t slideStart = 0;

  const std::int64_t length = env.length();
  for (std::int64_t i = 0; i < length; ++i) {
    const std::int64_t index = at + i;
    if (index >= static_cast<std::int64_t>(out.size())) break;
    const double t = static_cast<double>(i) / kSampleRate;

    // A new slide starts from wherever the last one had got to, so a slur that arrives before the
    // glide is over makes no jump. The loop catches up when several steps land on one sample. From
    // 60 to 64 with a 40 ms glide (882 samples), the pitch is 62 after 441 samples.
    while (step + 1 < note.pitch.size() && i >= stepAt[step + 1]) {
      ++step;
      from = current;
      to = note.pitch[step].note;
      slideStart = i;
    }
    current = from + (to - from) * std::min(1.0, static_cast<double>(i - slideStart) / glide);

    double pitch = current;
    if (inst.pitchDrop != 0.0) {
      // The offset shrinks as a square: a drop of 12 over 100 ms is still 3 semitones off after 50
      // ms.
      double u = 1.0 - t * 1000.0 / inst.pitchDropMs;
      if (u > 0.0) pitch += inst.pitchDrop * u * u;
    }
    if (inst.vibratoDepth > 0.0 && i >= vibratoDelay) {
      // Vibrato fades in over as long again as it waited.
      double fade = vibratoDelay > 0 ? std::min(1.0, static_cast<double>(i - vibratoDelay) / vibratoDelay) : 1.0;
      pitch += fade * inst.vibratoDepth * std::sin(kTwoPi * inst.vibratoHz * (t - inst.vibratoDelayMs / 1000.0));
    }
    const double hz = noteToHz(pitch);
    const double increment = std::min(hz / kSampleRate, 0.49);

    double duty = inst.duty;
    if (inst.pwmDepth > 0.0) duty = std::clamp(duty + inst.pwmDepth * std::sin(kTwoPi * inst.pwmHz * t), 0.02, 0.98);

    double offset = 0.0;
    if (inst.fmIndex > 0.0) {
      double index = inst.fmIndex;
      if (inst.fmDecayMs > 0.0) index *= std::exp(-t * 1000.0 / inst.fmDecayMs);
      // The index is in radians and the oscillator takes cycles, hence the division: an index of 2
      // shifts the phase by up to 0.32 of a cycle.
      offset = index * std::sin(kTwoPi * fmPhase) / kTwoPi;
      fmPhase += increment * inst.fmRatio;
      fmPhase -= std::floor(fmPhase);
    }

    double value = osc.next(increment, duty, offset);
    if (inst.detuneCents != 0.0) value = 0.5 * (value + second.next(std::min(increment * detune, 0.49), duty, offset));

    if (filtered) {
      // The filter is set before its first sample and then, only if something can move the cutoff,
      // every 8 samples, which is about 0.36 ms.
      if (i == 0 || (cutoffMoves && i % 8 == 0)) {
        double cutoff = inst.keyTrack > 0.0 ? hz * inst.keyTrack : inst.cutoffHz;
        double octaves = inst.sweepOctaves * std::sin(kTwoPi * inst.sweepHz * t);
        if (inst.filterEnvOctaves != 0.0)
          octaves += inst.filterEnvOctaves * std::max(0.0, 1.0 - t * 1000.0 / inst.filterEnvMs);
        filter.set(cutoff * std::exp2(octaves), inst.resonance);
      }
      value = filter.process(value, inst.filter);
    }

    double level = env.level(i) * amplitude;
    if (inst.tremoloDepth > 0.0) level *= 1.0 - inst.tremoloDepth * (0.5 - 0.5 * std::cos(kTwoPi * inst.tremoloHz * t));
    out[static_cast<size_t>(index)] += value * level;
  }
}

std::vector<double> renderMix(const Score& score) {
  const std::int64_t loopLength = score.tickToSample(score.lengthTicks());
  std::int64_t end = loopLength;
  for (const Voice& v : score.voices) {
    std::int64_t voiceEnd = 0;
    for (const NoteEvent& n : v.notes) {
      const Instrument& inst = score.instruments[static_cast<size_t>(n.instrument)];
      // The release gets the same minimum as in renderNote(), so the buffer has room for the final
      // fade.
      voiceEnd = std::max(voiceEnd, score.tickToSample(n.startTick + n.gateTicks) +
                                        msToSamples(std::max(inst.releaseMs, kShortestEdgeMs)));
    }
    end = std::max(end, voiceEnd + echoTail(v.settings));
  }

  std::vector<double> mix(static_cast<size_t>(end), 0.0);
  std::vector<double> voiceBuffer;
  for (size_t vi = 0; vi < score.voices.size(); ++vi) {
    const Voice& v = score.voices[vi];
    voiceBuffer.assign(mix.size(), 0.0);
    for (size_t ni = 0; ni < v.notes.size(); ++ni)
      renderNote(score, v.notes[ni], noteSeed(vi, ni), voiceBuffer, score.tickToSample(v.notes[ni].startTick));
    applyEcho(voiceBuffer, v.settings);
    const double gain = fromDb(v.settings.gainDb);
    for (size_t i = 0; i < mix.size(); ++i) mix[i] += voiceBuffer[i] * gain;
  }

  if (score.loop && loopLength > 0) {
    // What rings past the end is heard again at the start when the game loops the file.
    const size_t n = static_cast<size_t>(loopLength);
    // The modulo lets a tail longer than the loop wrap more than once: with a loop of 1000
    // samples, sample 2300 lands on 300.
    for (size_t i = n; i < mix.size(); ++i) mix[i % n] += mix[i];
    mix.resize(n);
  } else {
    // Cuts the end that stays below -120 dB, silent rests at the end of the score included.
    size_t last = mix.size();
    while (last > 0 && std::abs(mix[last - 1]) < 1e-6) --last;
    mix.resize(last);
  }
  return mix;
}

std::vector<std::int16_t> render(const Score& score) {
  std::vector<double> mix = renderMix(score);
  master(mix, score.loudnessDb, score.loop, score.loudnessInLufs);
  return quantize(mix);
}

}  // namespace inksynth
