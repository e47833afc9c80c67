/*
 * Adds precipitation particles on construction and marks them for deletion on destruction; it sets
 * no sprite.
 */
#include "scenery/Weather.h"

#include "ink/Particles.h"
#include "ink/WorldManager.h"

Weather::Weather(int precipitationType, float precipitationScale, int precipitationDirection) {
  setType("Weather");
  setSolidness(ink::SPECTRAL);
  setAltitude(4);
  const ink::Box world = ink::world().getBoundary();
  setPosition(ink::Vector(world.getHorizontal() * 0.5f, world.getVertical() * 0.5f));
  ink::addParticles(precipitationType, precipitationDirection, precipitationScale);
}

// Finds the particles by type name, so it takes them whichever Weather added them.
Weather::~Weather() { ink::world().markForDelete(ink::world().objectsOfType("Precipitation")); }
