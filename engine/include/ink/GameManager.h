#pragma once
// Starts and stops the engine and runs the frame loop.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ink/Backend.h"
#include "ink/Keyboard.h"
#include "ink/LineFile.h"
#include "ink/Overlay.h"

namespace ink {

class GameManager {
 public:
  static GameManager& getInstance();

  // Reads the configuration, opens the log, the screen (window or headless) and the audio
  // (with the splash on, the audio once its first frame is shown, so that a slow or missing
  // sound device does not hold it up; in any case before splash() returns). Nonzero on failure, with the reason in lastError() (and the log, which stays open for the
  // caller's own message until shutDown).
  int startUp();
  void shutDown();  // destroys every object, closes everything; safe to call twice

  // Frames until game over (or INK_FRAMES), then the last snapshot. SIGINT, SIGTERM or SIGHUP
  // stop it at the end of a frame: its snapshot is marked "interrupted", exitStatus() 128 + signal.
  // An exception out of a frame ends it too, said in lastError(), with exitStatus() 1.
  void run();
  void runFrames(int n);  // exactly n frames (tests), game over or not
  void frame();           // one frame of the loop
  int splash();           // the engine's splash, about two seconds; any key skips it
  // Frame f of the splash (for a loop that cannot block, like a browser's); false once it is
  // over or skipped, with the screen cleared.
  bool splashFrame(int f);

  void setGameOver(bool over = true) { gameOver_ = over; }
  bool getGameOver() const { return gameOver_; }
  int getFrameTime() const { return frameMs_; }  // milliseconds per frame
  // The game's speed in percent (100, 90, 75, 60, 50): the frame time is stretched by it, every
  // rule stays as it is, so a run gives the same snapshots at any speed.
  void setGameSpeed(int percent);
  int getGameSpeed() const { return gameSpeed_; }
  double getPacedFrameTime() const;                           // milliseconds the loop waits per frame at this speed
  std::int64_t getStepCount() const { return stepCount_; }    // steps delivered so far
  std::int64_t getFrameCount() const { return frameCount_; }  // frames of run() so far
  // The step the next step event carries: a run played back from inside the game goes on from
  // the step its recording began at, so rules that fall on multiples of the step fall the same.
  void setStepCount(std::int64_t step) { stepCount_ = step; }
  void setPaused(bool paused) { paused_ = paused; }
  // Puts an overlay (a menu) over the game, pausing it, in place of any open one; from inside an
  // overlay's own handler the change is made once its events are delivered.
  void openOverlay(std::unique_ptr<Overlay> overlay);
  void closeOverlay();  // resumes the game, the same way
  Overlay* overlay() const { return overlay_.get(); }
  // The key that pauses (the Pause object's); the engine taps it when the game goes out of
  // sight, so a recording holds that pause like any other. UNDEFINED_KEY: nothing pauses.
  void setPauseKey(Keyboard::Key key) { pauseKey_ = key; }
  Keyboard::Key pauseKey() const { return pauseKey_; }
  bool isPaused() const { return paused_; }
  bool isStarted() const { return started_; }
  const std::string& lastError() const { return lastError_; }
  int exitStatus() const {
    return exitStatus_;
  }  // nonzero when a script, a file or a write failed, or a signal stopped the run

  // What the window is called, and how screenshot files begin ("name-YYYYMMDD-HHMMSS.png");
  // set before startUp.
  void setWindowTitle(std::string title) { windowTitle_ = std::move(title); }
  void setScreenshotPrefix(std::string prefix) { screenshotPrefix_ = std::move(prefix); }
  // Shows a message in the window (what is missing, how to start the game), where a player looks.
  void showMessage(const std::string& text) {
    if (video_) video_->showMessage(text);
  }

  // The sound as the options change it, at once: muted, and the music's and the effects' own
  // volumes (0..100, under the `volume` setting).
  void setMuted(bool muted);
  bool isMuted() const { return muted_; }
  void setBusVolumes(int musicPercent, int effectsPercent);
  int musicVolume() const { return musicVolume_; }
  int effectsVolume() const { return effectsVolume_; }
  void toggleFullscreen();                        // F11's switch
  std::string keyLabel(Keyboard::Key key) const;  // as printed on the player's keyboard
  bool isFullscreen() const { return fullscreen_; }

  VideoBackend* video() const { return video_.get(); }
  std::string shownNotice() const { return noticeFrames_ > 0 ? notice_ : std::string(); }  // over the picture now
  AudioBackend* audio() const { return audio_.get(); }

 private:
  GameManager() = default;
  ~GameManager();
  void writeSnapshot(std::int64_t frame, std::int64_t step, const char* interruptedBy = nullptr);
  void resumeOnKey();                          // input while paused
  void resume();                               // after a pause: keys let go meanwhile are released
  void deliverToOverlay();                     // input while an overlay is open
  void applyOverlayChange();                   // an overlay opened, replaced or closed this frame
  void deliverInput();                         // input while playing
  bool snapshotDue(std::int64_t frame) const;  // listed in INK_DUMP_AT
  void closeAll();  // everything startUp opened but the log: one teardown for a failed start and shutDown
  // The window's input since the last poll: F9 (mute), F11 (fullscreen) and F12 (screenshot)
  // are done here and taken out; the rest is left in raw.
  void pollWindow(std::vector<RawInput>& raw);
  // The picture to the window, then F12's screenshot of it: taken once the frame is laid out
  // for the window as it is now (F11 and a resize change that only when the frame is drawn).
  void present(const CellScreen& shown);
  void saveScreenshot();
  // a message over the picture for a few seconds (a failed screenshot, say), not in snapshots
  void notify(std::string text, int frames = kNoticeFrames);
  void noticeOutputFailures();  // a snapshot or recording file that stopped being written, shown once
  void openAudio();             // the sound device asked for at start-up, or silence; once

  std::unique_ptr<VideoBackend> video_;
  std::unique_ptr<AudioBackend> audio_;
  std::unique_ptr<Overlay> overlay_;
  std::unique_ptr<Overlay> nextOverlay_;  // waiting to replace overlay_ at the end of delivery
  bool overlayChange_ = false;
  bool started_ = false;
  bool gameOver_ = false;
  bool paused_ = false;
  Keyboard::Key pauseKey_ = Keyboard::UNDEFINED_KEY;
  bool musicDucked_ = false;                             // what the audio was last told
  std::array<bool, Keyboard::KEY_COUNT> heldAtPause_{};  // keys down when the pause began
  std::vector<int> swallowed_;                           // keys that resumed the game, kept from it until released
  int frameMs_ = 33;
  int gameSpeed_ = 100;
  int frameLimit_ = 0;
  std::int64_t stepCount_ = 0;  // 64 bits: an unpaced run passes 2^31 frames within days
  std::int64_t frameCount_ = 0;
  int exitStatus_ = 0;
  std::string lastError_;
  static constexpr int kNoticeFrames = 150;      // five seconds at the usual pace
  static constexpr int kSoundNoticeFrames = 45;  // F9's answer: a glance
  std::string notice_;
  int noticeFrames_ = 0;
  LineFile dump_{"snapshots"};
  LineFile record_{"the recording"};
  std::vector<std::int64_t> dumpAt_;
  bool splashEnabled_ = true;
  bool muted_ = false;
  bool fullscreen_ = false;
  bool screenshotWanted_ = false;  // F12 this frame: saved once it is presented
  int musicVolume_ = 100, effectsVolume_ = 100;
  int volume_ = 100;
  bool audioPending_ = false;  // asked for, not opened yet
  std::string windowTitle_ = "ink";
  std::string screenshotPrefix_ = "ink";
};

inline GameManager& game() { return GameManager::getInstance(); }

}  // namespace ink
