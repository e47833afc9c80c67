#include "heroes/Reticle.h"

#include "combat/HeroTypes.h"
#include "ink/DisplayManager.h"
#include "ink/EventMouse.h"
#include "ink/utility.h"

Reticle::Reticle() {
  setType(std::string(RETICLE_TYPE));
  setSolidness(ink::SPECTRAL);
  setAltitude(4);  // above everything it points at
  registerInterest(ink::MSE_EVENT);
}

int Reticle::eventHandler(const ink::Event* event) {
  const auto* mouse = ink::eventAs<ink::EventMouse>(event);
  if (!mouse || mouse->getMouseAction() != ink::MOVED) return 0;
  // Kept in world cells, so the mark stays on the ground when the view scrolls under it.
  setPosition(ink::viewToWorld(mouse->getMousePosition()));
  return 1;
}

int Reticle::draw() {
  // A bright red mark on a very dark red cell reads over any sprite (about 6:1 in contrast),
  // and the cell keeps a one-character cursor from vanishing into the art.
  ink::display().drawBackground(getPosition(), ink::Rgb{36, 4, 4});
  return ink::display().drawCh(getPosition(), U'+', ink::Rgb{255, 110, 90});
}
