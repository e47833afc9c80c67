#pragma once
// Input scripts: one input a line, "<frame> key press A", "<frame> mouse move 10.5 20", ...
// They replay a run exactly, and INK_RECORD writes live input in the same form.
#include <cstddef>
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
  int errorLine = 0;                 // the bad line; 0 when the script is good or unreadable
  std::string error;                 // why it was refused; empty when it is good
  bool ok() const { return error.empty(); }
};

// The largest script file read: about a million inputs, days of play.
constexpr std::size_t kMaxInputScriptBytes = 16u * 1024 * 1024;

// Parses a script; the first bad line stops it with its line number and reason.
InputScript parseInputScript(std::string_view text);

// Reads and parses the script file at `path` (a regular file of at most kMaxInputScriptBytes).
// On failure `error` is the whole message: "input script <file>:<line>: <reason>", or why the
// file cannot be read.
InputScript readInputScript(const std::string& path);

// One action as a script line (without a newline).
std::string formatInputAction(const InputAction& action);

}  // namespace ink
