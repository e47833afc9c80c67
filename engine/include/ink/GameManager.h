#pragma once
// Starts and stops the engine and runs the frame loop.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ink/Backend.h"
#include "ink/Keyboard.h"

namespace ink {

class GameManager {
 public:
  static GameManager& getInstance();

  // Reads the configuration, opens the log, the screen (window or headless) and the audio.
  // Nonzero on failure, with the reason in lastError() (and the log, which stays open for the
  // caller's own message until shutDown).
  int startUp();
  void shutDown();          // destroys every object, closes everything; safe to call twice

  void run();               // frames until game over (or INK_FRAMES); writes the last snapshot
  void runFrames(int n);    // exactly n frames (tests), game over or not
  void frame();             // one frame of the loop
  int splash();             // the engine's splash, about two seconds; any key skips it

  void setGameOver(bool over = true) { gameOver_ = over; }
  bool getGameOver() const { return gameOver_; }
  int getFrameTime() const { return frameMs_; }    // milliseconds per frame
  int getStepCount() const { return stepCount_; }  // steps delivered so far
  int getFrameCount() const { return frameCount_; }// frames of run() so far
  void setPaused(bool paused) { paused_ = paused; }
  bool isPaused() const { return paused_; }
  bool isStarted() const { return started_; }
  const std::string& lastError() const { return lastError_; }
  int exitStatus() const { return exitStatus_; }   // nonzero when a script or file failed

  VideoBackend* video() const { return video_.get(); }
  AudioBackend* audio() const { return audio_.get(); }

 private:
  GameManager() = default;
  void writeSnapshot(int frame, int step);
  void drawPauseNotice();
  void resumeOnKey();    // input while paused
  void deliverInput();   // input while playing
  bool snapshotDue(int frame) const;  // listed in INK_DUMP_AT

  std::unique_ptr<VideoBackend> video_;
  std::unique_ptr<AudioBackend> audio_;
  bool started_ = false;
  bool gameOver_ = false;
  bool paused_ = false;
  bool musicDucked_ = false;  // what the audio was last told
  std::array<bool, Keyboard::KEY_COUNT> heldAtPause_{};  // keys down when the pause began
  std::vector<int> swallowed_;  // keys that resumed the game, kept from it until released
  int frameMs_ = 33;
  int frameLimit_ = 0;
  int stepCount_ = 0;
  int frameCount_ = 0;
  int exitStatus_ = 0;
  std::string lastError_;
  std::FILE* dump_ = nullptr;
  std::FILE* record_ = nullptr;
  std::vector<int> dumpAt_;
  bool splashEnabled_ = true;
};

inline GameManager& game() { return GameManager::getInstance(); }

}  // namespace ink
