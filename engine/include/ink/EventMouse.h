#pragma once
// Mouse motion and buttons, in view cells (column, row; may be fractional).
#include "ink/Event.h"
#include "ink/Vector.h"

namespace ink {

// clang-format off
enum EventMouseAction {
  UNDEFINED_MOUSE_ACTION = -1,
  CLICKED = 0,  // the frame a button goes down
  PRESSED = 1,  // every frame while it is held
  MOVED = 2,    // the pointer moved this frame
};
// clang-format on

namespace Mouse {
enum Button { UNDEFINED_MOUSE_BUTTON = -1, LEFT = 0, RIGHT = 1, MIDDLE = 2 };
}

class EventMouse : public Event {
 public:
  static constexpr const char* kType = MSE_EVENT;  // the type it carries

  EventMouse() : Event(MSE_EVENT) {}
  EventMouse(EventMouseAction action, Mouse::Button button, Vector position)
      : Event(MSE_EVENT), action_(action), button_(button), position_(position) {}

  EventMouseAction getMouseAction() const { return action_; }  // what happened
  void setMouseAction(EventMouseAction a) { action_ = a; }     // sets it
  Mouse::Button getMouseButton() const { return button_; }     // which button (clicks, presses)
  void setMouseButton(Mouse::Button b) { button_ = b; }        // sets it
  Vector getMousePosition() const { return position_; }        // where, in view cells
  void setMousePosition(Vector p) { position_ = p; }           // sets it

 private:
  EventMouseAction action_ = UNDEFINED_MOUSE_ACTION;
  Mouse::Button button_ = Mouse::UNDEFINED_MOUSE_BUTTON;
  Vector position_;
};

}  // namespace ink
