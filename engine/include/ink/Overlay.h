#pragma once
// A screen over the paused game: a menu, the options. While one is open the game is paused, the
// overlay hears every keyboard and mouse event (keys as they are, not through the bindings) and
// draws over the last picture; closing it resumes the game.
#include "ink/CellScreen.h"
#include "ink/EventKeyboard.h"
#include "ink/EventMouse.h"

namespace ink {

class Overlay {
 public:
  virtual ~Overlay() = default;
  virtual void onKeyboard(const EventKeyboard& e) = 0;  // the frame's key events, as the game gets them
  virtual void onMouse(const EventMouse& e) = 0;        // the frame's mouse events, in view cells
  virtual void draw(CellScreen& screen) = 0;            // over the world and its readouts
};

}  // namespace ink
