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
  // Gathers this frame's input: the script's actions for `frame`, then the live ones fed.
  void collect(std::int64_t frame);
  // The frame's events, in delivery order; clears the frame's transitions.
  std::vector<EventKeyboard> keyboardEvents();
  std::vector<EventMouse> mouseEvents();
  bool quitRequested() const { return quit_; }
  bool isKeyDown(Keyboard::Key key) const;
  Vector mousePosition() const { return mouse_; }

 private:
  InputManager() = default;
  void apply(const RawInput& input);
  static RawInput toRaw(const InputAction& action);
  std::string recordLines(const RawInput& input) const;  // its script lines, if it changes anything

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
};

inline InputManager& input() { return InputManager::getInstance(); }

}  // namespace ink
