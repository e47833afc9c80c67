#pragma once
// Turns physical input changes into the frame's keyboard and mouse events: KEY_PRESSED on the
// frame a key goes down, KEY_DOWN every frame while held, KEY_RELEASED on the frame it comes
// up (a tap inside one frame still gives both), then MOVED, CLICKED and PRESSED.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ink/Backend.h"
#include "ink/EventKeyboard.h"
#include "ink/EventMouse.h"
#include "ink/InputScript.h"

namespace ink {

class LineFile;

class InputManager {
 public:
  static InputManager& getInstance();

  void reset();  // nothing held, no script, no recording
  void setScript(std::vector<InputAction> actions);
  void setRecording(LineFile* file);  // live input is written here as a script, frame by frame
  void feed(const RawInput& input);   // one physical change, for this frame
  // Gathers this frame's input: the script's actions for `frame`, then the live ones fed. When
  // the live input says the game went out of sight (focus lost, hidden, back from a stop),
  // pauseKey (unless UNDEFINED_KEY: nothing to pause, or paused already) is pressed and released
  // after it, recorded like the player's; true when the game went out of sight.
  bool collect(std::int64_t frame, Keyboard::Key pauseKey = Keyboard::UNDEFINED_KEY);
  // The raw inputs that say the player can no longer see or reach the game.
  static bool losesSight(RawInput::Kind kind);
  // The frame's events, in delivery order; clears the frame's transitions.
  std::vector<EventKeyboard> keyboardEvents();
  std::vector<EventMouse> mouseEvents();
  bool quitRequested() const { return quit_; }

  // Plays `actions` as the input from the next frame on (their frame numbers count from 0 there),
  // from nothing held. While it plays, the script's and the player's input change nothing: they
  // are only noticed, and a key or button pressed marks the playback interrupted. The recording
  // still holds what the player did, so a recorded run replays with the same interruption.
  void startPlayback(std::vector<InputAction> actions);
  // Ends it: what it held is let go without events, the pointer is the player's again.
  void stopPlayback();
  bool isPlayingBack() const { return playing_; }
  bool playbackDone() const { return playing_ && playNext_ >= playback_.size(); }  // all of it played
  bool playbackInterrupted() const { return playing_ && interrupted_; }
  bool pointerMovedDuringPlayback() const { return playing_ && pointerMoved_; }  // the player's own pointer
  // Keeps the input from now on as a script that startPlayback replays exactly: its frame 0
  // brings back what was held before this frame (keys, buttons, the pointer), frame 1 is this
  // frame's input. Call it while the frame's events are delivered.
  void startCapture();
  std::vector<InputAction> takeCapture();  // what was kept; the capture ends
  bool isCapturing() const { return capturing_; }
  bool isKeyDown(Keyboard::Key key) const;
  Vector mousePosition() const { return mouse_; }

 private:
  InputManager() = default;
  void apply(const RawInput& input);
  static RawInput toRaw(const InputAction& action);
  // Its script lines, if it changes anything, judged against the given state.
  std::string recordLines(const RawInput& input, const std::array<bool, Keyboard::KEY_COUNT>& down,
                          const std::array<bool, 3>& buttons, Vector mouse) const;
  void notice(const RawInput& input);  // outside input while a playback runs
  void keep(InputAction::Kind kind, Keyboard::Key key, Mouse::Button button, Vector at);  // applied input, for the capture

  std::array<bool, Keyboard::KEY_COUNT> down_{};
  std::vector<EventKeyboard> keyTransitions_;
  std::array<bool, 3> button_{};
  std::vector<EventMouse> clicks_;
  Vector mouse_;
  bool moved_ = false;
  bool quit_ = false;
  std::vector<InputAction> script_;
  std::size_t next_ = 0;
  LineFile* record_ = nullptr;
  std::int64_t frame_ = 0;
  std::vector<RawInput> live_;
  // The playback, and the player's own state beside it while it runs.
  bool playing_ = false, interrupted_ = false, pointerMoved_ = false;
  std::vector<InputAction> playback_;
  std::size_t playNext_ = 0;
  std::int64_t playStart_ = 0;
  std::array<bool, Keyboard::KEY_COUNT> outsideDown_{};
  std::array<bool, 3> outsideButton_{};
  Vector outsideMouse_;
  // The capture; the last frame's input and the state before it, for a capture begun in it.
  bool capturing_ = false;
  std::vector<InputAction> capture_;
  std::int64_t captureStart_ = 0;
  std::vector<InputAction> thisFrame_;
  std::array<bool, Keyboard::KEY_COUNT> downBefore_{};
  std::array<bool, 3> buttonBefore_{};
  Vector mouseBefore_;
};

inline InputManager& input() { return InputManager::getInstance(); }

}  // namespace ink
