#pragma once
// Input scripts: one input a line, "<frame> key press A", "<frame> mouse move 10.5 20", ...
// They replay a run exactly, and INK_RECORD writes live input in the same form.
#include <string>
#include <string_view>
#include <vector>

#include "ink/EventMouse.h"
#include "ink/Keyboard.h"
#include "ink/Vector.h"

namespace ink {

struct InputAction {
  enum Kind { KEY_PRESS, KEY_RELEASE, MOUSE_MOVE, MOUSE_PRESS, MOUSE_RELEASE };
  int frame = 0;
  Kind kind = KEY_PRESS;
  Keyboard::Key key = Keyboard::UNDEFINED_KEY;
  Mouse::Button button = Mouse::UNDEFINED_MOUSE_BUTTON;
  Vector position;
};

struct InputScript {
  std::vector<InputAction> actions;  // in frame order
  int errorLine = 0;                 // 0 when the script is good
  std::string error;
  bool ok() const { return errorLine == 0; }
};

// Parses a script; the first bad line stops it with its line number and reason.
InputScript parseInputScript(std::string_view text);

// One action as a script line (without a newline).
std::string formatInputAction(const InputAction& action);

}  // namespace ink
