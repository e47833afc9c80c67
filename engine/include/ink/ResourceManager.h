#pragma once
// Sprites, sounds and music by label. A missing label is never an error at play time: playing
// or stopping it does nothing.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ink/Sprite.h"

namespace ink {

class AudioBackend;

// A one-shot sound.
class Sound {
 public:
  Sound(std::string label, int handle, std::string file = {})
      : label_(std::move(label)), handle_(handle), file_(std::move(file)) {}
  void play(bool loop = false);  // plays over whatever else plays
  void stop();
  const std::string& getLabel() const { return label_; }

 private:
  friend class ResourceManager;  // gives a sound loaded while silent to a device opened later
  std::string label_;
  int handle_;
  std::string file_;
};

// A music track; several can play at once, each looping on its own.
class Music {
 public:
  Music(std::string label, int handle, std::string file = {})
      : label_(std::move(label)), handle_(handle), file_(std::move(file)) {}
  void play(bool loop = true);  // starts it unless it already plays
  void stop();                  // nothing if it is not playing
  bool isPlaying() const { return playing_; }
  const std::string& getLabel() const { return label_; }

 private:
  friend class ResourceManager;
  std::string label_;
  int handle_;
  std::string file_;
  bool playing_ = false;
};

class ResourceManager {
 public:
  static ResourceManager& getInstance();

  int startUp(AudioBackend* audio);  // audio may be null (silent); 0
  // A device opened after the start: what was loaded while silent is loaded into it too.
  void setAudio(AudioBackend* audio);
  void shutDown();                   // unloads everything

  int loadSprite(const std::string& file, const std::string& label);  // 0, or -1 and a log line
  int unloadSprite(const std::string& label);
  const Sprite* getSprite(std::string_view label) const;  // null if unknown
  int loadSound(const std::string& file, const std::string& label);
  int loadMusic(const std::string& file, const std::string& label);
  Sound* getSound(std::string_view label);  // null if unknown
  Music* getMusic(std::string_view label);  // null if unknown

  void playSound(std::string_view label);             // nothing if unknown
  void playMusic(std::string_view label, bool loop);  // nothing if unknown
  void stopMusic(std::string_view label);             // nothing if unknown
  std::vector<std::string> playingMusic() const;      // labels, in load order

  // Where a relative data path is found: the working directory, the installed data folder,
  // then beside the binary; the path as given when none has it.
  std::string resolve(const std::string& relative) const;
  void setSearchPaths(std::vector<std::string> folders) { searchPaths_ = std::move(folders); }
  const std::vector<std::string>& searchPaths() const { return searchPaths_; }

  AudioBackend* audio() const { return audio_; }

 private:
  ResourceManager() = default;
  std::string findFile(const std::string& relative) const;
  std::optional<int> openAudio(const std::string& file, bool music, const char* what) const;
  AudioBackend* audio_ = nullptr;
  std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites_;
  std::vector<std::unique_ptr<Sound>> sounds_;
  std::vector<std::unique_ptr<Music>> music_;
  std::vector<std::string> searchPaths_;
};

inline ResourceManager& resources() { return ResourceManager::getInstance(); }

// Checks that a file is a RIFF/WAVE file we can play; "" if so, else the reason.
std::string checkWav(const std::string& bytes);

}  // namespace ink
