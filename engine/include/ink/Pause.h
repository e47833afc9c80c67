#pragma once
// Press its key to pause the game: no steps, no movement, no game input, a "PAUSED" notice.
// The next key press resumes, and that key is not handed to the game. A menu key may open the
// game's menu (an Overlay) instead. Its key is the one the engine taps when the game goes out
// of sight.
#include <functional>

#include "ink/Keyboard.h"
#include "ink/Object.h"

namespace ink {

class Pause : public Object {
 public:
  // Type "Pause", SPECTRAL, never drawn.
  explicit Pause(Keyboard::Key key);
  ~Pause() override;
  int eventHandler(const Event* event) override;
  int draw() override { return 0; }
  // Pressing `key` calls `open`, which opens the game's menu (GameManager::openOverlay).
  void setMenu(Keyboard::Key key, std::function<void()> open);

 private:
  Keyboard::Key key_;
  Keyboard::Key menuKey_ = Keyboard::UNDEFINED_KEY;
  std::function<void()> openMenu_;
};

}  // namespace ink
