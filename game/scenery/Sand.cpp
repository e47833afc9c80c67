/*
 * Builds a soft, altitude-0 object whose cell costs two random draws.
 */
#include "scenery/Sand.h"

#include "scenery/RandomCell.h"

Sand::Sand() {
  setSprite("sand");
  setType("Sand");
  setAltitude(0);
  setSolidness(ink::SOFT);
  setPosition(randomCell());
}
