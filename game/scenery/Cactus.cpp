/*
 * The constructor does the whole setup, taking two random draws for the cell.
 */
#include "scenery/Cactus.h"

#include "scenery/RandomCell.h"

Cactus::Cactus() {
  setSprite("cactus");
  setType("Cactus");
  setAltitude(1);
  setSolidness(ink::SOFT);
  setPosition(randomCell());
}
