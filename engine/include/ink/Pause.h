#pragma once
// Press its key to pause the game: no steps, no movement, no game input, a "PAUSED" notice.
// The next key press resumes, and that key is not handed to the game.
#include "ink/Keyboard.h"
#include "ink/Object.h"

namespace ink {

class Pause : public Object {
 public:
  explicit Pause(Keyboard::Key key);  // type "Pause", SPECTRAL, never drawn
  int eventHandler(const Event* event) override;
  int draw() override { return 0; }

 private:
  Keyboard::Key key_;
};

}  // namespace ink
