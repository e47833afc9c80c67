#pragma once
// A peak limiter for the whole mix. The mixer sums every channel at a reduced level (so the
// sum itself cannot clip); the limiter brings it back up by the make-up gain and pulls the
// gain down at once wherever that would pass the ceiling, letting it recover smoothly after.
// Plain C++, so it can be tested without a sound device.
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace ink::platform {

class Limiter {
 public:
  // ceilingDb: the loudest output allowed, in dB below full scale (-1 is 0.891 of full scale).
  // releaseMs: how fast the gain comes back after a peak, at `sampleRate` frames a second.
  Limiter(float ceilingDb, float releaseMs, int sampleRate);

  // The gain the mix is brought up by (the mixer's headroom times the volume; 0 silences it).
  // Safe to call from any thread while the audio thread runs process().
  void setMakeUp(float gain) { makeUp_.store(gain); }
  float makeUp() const { return makeUp_.load(); }

  // Limits `frames` interleaved frames of `channels` 16-bit samples in place; every channel
  // of a frame gets the same gain, so the stereo picture stays where it was.
  void process(std::int16_t* samples, std::size_t frames, int channels);

  float ceiling() const { return ceiling_; }  // the ceiling as a sample value
  float gain() const { return gain_; }        // the limiting gain now (1: not limiting)
  // The loudest sample put out since the last call (0 to 32767), and the loudest that came in
  // after the make-up gain: what the device heard, and what it would have heard unlimited.
  int takeOutputPeak() { return outputPeak_.exchange(0); }
  int takeInputPeak() { return inputPeak_.exchange(0); }

 private:
  float ceiling_;
  float release_;  // share of the way back to unity gain per frame
  float gain_ = 1.0f;
  std::atomic<float> makeUp_{1.0f};
  std::atomic<int> outputPeak_{0}, inputPeak_{0};
};

}  // namespace ink::platform
