#pragma once
// Sound in the browser, on Web Audio (the page's inkAudio, web/audio.js, mixed as the desktop
// mixes, through the same limiter in web/limiter.js): every sound and track is a compressed
// copy the page fetched, decoded into a buffer. Sounds play over each other; each music track
// loops on a source of its own, so a bgm and its ambience play together and stop independently. Audio starts on the page's first click or key, as browsers require;
// what was asked to play before that starts then.
#include "ink/Backend.h"

namespace ink::web {

class WebAudio : public AudioBackend {
 public:
  int open(std::string& error) override;
  int load(const std::string& path, const std::string& bytes, bool music, std::string& error) override;
  void play(int handle, bool loop) override;
  void stop(int handle) override;
  void setVolume(int percent) override;
  void setMuted(bool muted) override;
  void setBusVolumes(int musicPercent, int effectsPercent) override;
  void setMusicDucked(bool ducked) override;  // the music bus about 10 dB down, or back, ramped
  void close() override;
  bool readsItsOwnFiles() const override { return true; }
};

}  // namespace ink::web
