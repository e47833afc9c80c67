/*
 * Places a hard object 35 columns left of the world's right edge.
 */
#include "scenery/Castle.h"

#include "ink/WorldManager.h"

Castle::Castle() {
  setSprite("castle");
  setType("Castle");
  setAltitude(0);
  setSolidness(ink::HARD);
  setPosition(ink::Vector(ink::world().getBoundary().getHorizontal() - 35, 14));
}
