#include "ink/Pause.h"

#include "ink/EventKeyboard.h"
#include "ink/GameManager.h"

namespace ink {

Pause::Pause(Keyboard::Key key) : key_(key) {
  setType("Pause");
  setSolidness(SPECTRAL);
  registerInterest(KEYBOARD_EVENT);
}

int Pause::eventHandler(const Event* event) {
  if (event->getType() != KEYBOARD_EVENT) return 0;
  const auto* k = eventAs<EventKeyboard>(event);
  if (k && k->getKey() == key_ && k->getKeyboardAction() == KEY_PRESSED) game().setPaused(true);
  return 1;
}

}  // namespace ink
