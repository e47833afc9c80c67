#pragma once
// The game's own mix, in floating point: music tracks (each looping on a voice of its own) on a
// music bus, sounds (over each other) on an effects bus. The effects take only the headroom the
// music leaves, so a burst of hits is held back instead of pulling the music down, and a
// true-peak limiter on the sum keeps the output at or under its ceiling. Stops fade out, the
// pause duck and volume changes ramp, so nothing the player does makes a click. Plain C++:
// the SDL backend feeds the device from render(), and the tests render it offline.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "Limiter.h"

namespace ink::platform {

class Mixer {
 public:
  static constexpr int kMaxSounds = 16;         // sounds at once, besides the tracks
  static constexpr float kCeilingDb = -1.0f;    // the output's true peak, at most
  static constexpr float kEffectsCeilingDb = 0.0f;  // music plus effects, before the limiter
  static constexpr float kStopMs = 20.0f;       // a stopped sound or track fades over this
  static constexpr float kDuckMs = 50.0f;       // the pause duck ramps over this, each way
  static constexpr float kLevelMs = 20.0f;      // volume and mute changes ramp over this
  static constexpr float kDuckedGain = 10.0f / 32.0f;  // music while paused: about -10 dB

  explicit Mixer(int sampleRate);
  static constexpr int kLatency = 32 + Limiter::kLatency;  // samples the output lags a change by

  // A clip of 16-bit mono samples at the mixer's rate; its id, or -1 when it is empty.
  int add(std::vector<std::int16_t> samples, bool music);
  // A track restarts from its start (a copy still playing fades out); a sound plays over the
  // others, unless kMaxSounds are playing already.
  void play(int clip, bool loop);
  void stop(int clip);  // every copy playing fades out; one not playing: nothing happens
  void stopAll();       // everything at once, for closing the device
  void setLevel(float level);         // the whole mix, 0 (silent) .. 1 (as rendered)
  void setBusLevels(float music, float effects);  // the tracks' and the sounds' own, 0 .. 1
  void setMusicDucked(bool ducked);   // every track kDuckedGain, or back
  bool isPlaying(int clip) const;     // playing and not fading out
  int voicesPlaying() const;          // tracks and sounds, fading ones too

  // The next `frames` samples of the mix, full scale 1; the 16-bit form writes `channels`
  // copies of each (the device's format).
  void render(float* out, std::size_t frames);
  void render(std::int16_t* out, std::size_t frames, int channels);

  float limiterGain() const { return limiter_.gain(); }  // 1: not limiting now
  float effectsGain() const { return effectsGain_; }     // 1: the effects pass as they are
  float takeOutputPeak() { return outputPeak_.exchange(0.0f); }  // loudest sample out since the last call

 private:
  struct Clip {
    std::vector<std::int16_t> samples;
    bool music = false;
  };
  struct Voice {
    int clip = -1;  // -1: free
    std::size_t at = 0;
    bool loop = false;
    float fade = 1.0f;  // 1 until stopped, then down to 0
    bool stopping = false;
  };
  float next(Voice& v);  // the voice's next sample with its fade; frees it when done
  static float ramp(float value, float target, float step);

  int rate_;
  std::vector<Clip> clips_;
  std::vector<Voice> voices_;
  float stopStep_, duckStep_, levelStep_;
  float duck_ = 1.0f, duckTarget_ = 1.0f;
  float level_ = 1.0f, levelTarget_ = 1.0f;
  float musicBus_ = 1.0f, musicBusTarget_ = 1.0f, effectsBus_ = 1.0f, effectsBusTarget_ = 1.0f;
  // The effects' gain: what the music leaves them, looked for kLookahead samples ahead and
  // eased in over as many, so it is already down when a hit's peak arrives.
  static constexpr int kLookahead = kLatency - Limiter::kLatency;
  float effectsAllowed(float music, float effects) const;
  float effectsCeiling_, effectsRelease_;
  float effectsHeld_ = 1.0f, effectsGain_ = 1.0f;
  std::vector<float> musicDelay_, effectsDelay_, allowedRing_, heldRing_;
  int ringAt_ = 0;
  Limiter limiter_;
  std::atomic<float> outputPeak_{0.0f};
  mutable std::mutex mutex_;  // render() runs in the audio thread, the rest in the game's
};

}  // namespace ink::platform
