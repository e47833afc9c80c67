#pragma once
// A key going down, staying down, or coming up.
#include "ink/Event.h"
#include "ink/Keyboard.h"

namespace ink {

// clang-format off
enum EventKeyboardAction {
  UNDEFINED_KEYBOARD_ACTION = -1,
  KEY_PRESSED = 0,   // the frame the key goes down
  KEY_RELEASED = 1,  // the frame it comes up
  KEY_DOWN = 2,      // every frame while it is held
};
// clang-format on

class EventKeyboard : public Event {
 public:
  static constexpr const char* kType = KEYBOARD_EVENT;  // the type it carries

  EventKeyboard() : Event(KEYBOARD_EVENT) {}
  EventKeyboard(Keyboard::Key key, EventKeyboardAction action) : Event(KEYBOARD_EVENT), key_(key), action_(action) {}

  Keyboard::Key getKey() const { return key_; }                      // which key
  void setKey(Keyboard::Key key) { key_ = key; }                     // sets the key
  EventKeyboardAction getKeyboardAction() const { return action_; }  // what it did
  void setKeyboardAction(EventKeyboardAction a) { action_ = a; }     // sets the action

 private:
  Keyboard::Key key_ = Keyboard::UNDEFINED_KEY;
  EventKeyboardAction action_ = UNDEFINED_KEYBOARD_ACTION;
};

}  // namespace ink
