/*
 * Builds a spectral object at altitude 0, placed by randomCell().
 */
#include "scenery/Grass.h"

#include "scenery/RandomCell.h"

Grass::Grass() {
  setSprite("grass");
  setType("Grass");
  setAltitude(0);
  setSolidness(ink::SPECTRAL);
  setPosition(randomCell());
}
