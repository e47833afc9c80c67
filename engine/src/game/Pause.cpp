/*
 * Turns a press of one key into a pause and, once a menu is set, a press of another into opening
 * it.
 */
#include "ink/Pause.h"

#include "ink/EventKeyboard.h"
#include "ink/GameManager.h"

namespace ink {

Pause::Pause(Keyboard::Key key) : key_(key) {
  setType("Pause");
  setSolidness(SPECTRAL);
  registerInterest(KEYBOARD_EVENT);
  game().setPauseKey(key);
}

Pause::~Pause() {
  // Cleared only while still ours, so a different key set since survives.
  if (game().pauseKey() == key_) game().setPauseKey(Keyboard::UNDEFINED_KEY);
}

int Pause::eventHandler(const Event* event) {
  if (event->getType() != KEYBOARD_EVENT) return 0;
  const auto* k = eventAs<EventKeyboard>(event);
  if (!k || k->getKeyboardAction() != KEY_PRESSED) return 1;
  // Tested first: a menu on the same key would never open.
  if (k->getKey() == key_) game().setPaused(true);
  else if (k->getKey() == menuKey_ && openMenu_) openMenu_();
  return 1;
}

void Pause::setMenu(Keyboard::Key key, std::function<void()> open) {
  menuKey_ = key;
  openMenu_ = std::move(open);
}

}  // namespace ink
