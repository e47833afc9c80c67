#pragma once
// Sound through an SDL audio device, mixed by the game's own Mixer (in floating point, with a
// music bus under an effects bus and a true-peak limiter): SDL opens the device and calls for
// its stream, and the Mixer fills it. Sounds play once, over each other; every music
// track loops on a voice of its own, so several play together (an area's music with its
// ambience) and stopping one leaves the others playing.
#include <SDL_audio.h>

#include <memory>
#include <string>

#include "Mixer.h"
#include "ink/Backend.h"

namespace ink::platform {

class SdlAudio : public AudioBackend {
 public:
  ~SdlAudio() override { close(); }
  int open(std::string& error) override;
  int load(const std::string& path, const std::string& bytes, bool music, std::string& error) override;
  void play(int handle, bool loop) override;
  void stop(int handle) override;  // fades out; a track that is not playing: nothing happens
  void setVolume(int percent) override;
  void setBusVolumes(int musicPercent, int effectsPercent) override;
  void setMuted(bool muted) override;
  void setMusicDucked(bool ducked) override;  // every track about 10 dB down, or back, ramped
  void close() override;

  bool isPlaying(int handle) const;  // playing now and not fading out
  bool muted() const { return muted_; }
  float outputLevel() const;  // the level the whole mix plays at: 0 (muted) .. 1
  Mixer* mixer() { return mixer_.get(); }  // null while closed

 private:
  void applyVolume();
  std::unique_ptr<Mixer> mixer_;
  SDL_AudioDeviceID device_ = 0;
  int rate_ = 22050, channels_ = 1;  // the device's
  int volume_ = 100;
  float musicBus_ = 1, effectsBus_ = 1;
  bool muted_ = false;
  bool open_ = false;
};

}  // namespace ink::platform
