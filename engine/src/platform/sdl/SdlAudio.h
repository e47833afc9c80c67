#pragma once
// Sound through SDL_mixer. Sounds play once on any free channel, over each other. Every music
// track is loaded whole and owns a reserved channel, so several loop together (an area's
// music with its ambience) and stopping one leaves the others playing.
#include <SDL_mixer.h>

#include <string>
#include <vector>

#include "Limiter.h"
#include "ink/Backend.h"

namespace ink::platform {

class SdlAudio : public AudioBackend {
 public:
  ~SdlAudio() override { close(); }
  int open(std::string& error) override;
  int load(const std::string& path, const std::string& bytes, bool music, std::string& error) override;
  void play(int handle, bool loop) override;
  void stop(int handle) override;  // a track that is not playing: nothing happens
  void setVolume(int percent) override;
  void setMuted(bool muted) override;
  void setMusicDucked(bool ducked) override;  // every track about 10 dB down, or back
  void close() override;

  bool isPlaying(int handle) const;  // on some channel now
  int channelOf(int handle) const;   // a track's own channel; -1 for sounds
  bool muted() const { return muted_; }
  float outputLevel() const;               // the level the whole mix plays at: 0 (muted) .. 1
  Limiter& limiter() { return limiter_; }  // the whole mix's limiter, for its peak readings

 private:
  struct Clip {
    Mix_Chunk* chunk = nullptr;
    Uint8* samples = nullptr;  // our own conversion's buffer, which the chunk does not own
    int channel = -1;          // tracks only
  };
  void applyVolume();
  std::vector<Clip> clips_;
  int tracks_ = 0;  // reserved channels, one per track
  int volume_ = 100;
  bool muted_ = false;
  bool open_ = false;
  Limiter limiter_{-1.0f, 80.0f, 22050};  // on the whole mix, in the audio thread
};

}  // namespace ink::platform
