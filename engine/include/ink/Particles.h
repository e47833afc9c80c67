#pragma once
// Particles. A burst: a short-lived puff of coloured characters that never collides and is not
// an object of the world. Precipitation: objects of type "Precipitation" that fill the world,
// drift in one direction and re-enter at the opposite edge, living until removed.
#include "ink/Color.h"
#include "ink/Sprite.h"
#include "ink/Vector.h"

namespace ink {

// What a burst looks like.
enum BurstKind { SPARKS = 0, SPLASH = 1, RING = 2 };
// What falls, and the way it drifts.
enum PrecipitationKind { SNOW = 0, RAIN = 1, SAND = 2 };
enum PrecipitationDirection { FALLING = 1, RISING = -1, BLOWING_RIGHT = 2, BLOWING_LEFT = -2 };

// A burst of a BurstKind (sparks flying outward, a splash of blobs, an expanding ring); any
// other number draws a ring.
int addParticles(int kind, Vector position, float scale, Color color);

// Precipitation of a PrecipitationKind drifting in a PrecipitationDirection (another kind is
// snow, another direction down).
int addParticles(int kind, int direction, float scale);

// A cloud in the picture's own colours bursting from where it stood (a skunk that dies).
int addFrameBurst(Vector position, const Frame& frame);
// A short slash across a point (a strike that lands), in the given colour.
int addSlash(Vector position, Rgb color);
// A small puff of dust at a point (a strike that finds nothing there).
int addPuff(Vector position);

void setParticlesEnabled(bool enabled);  // off: bursts add nothing
bool particlesEnabled();
void updateParticles();    // one frame of the bursts' lives
void drawParticles();      // draws the bursts
void clearParticles();     // drops every burst
int burstParticleCount();  // live burst particles

}  // namespace ink
