#pragma once
// Particles. A burst: a short-lived puff of coloured characters that never collides and is not
// an object of the world. Precipitation: objects of type "Precipitation" that fill the world,
// drift in one direction and re-enter at the opposite edge, living until removed.
#include "ink/Color.h"
#include "ink/Sprite.h"
#include "ink/Vector.h"

namespace ink {

// Burst kinds: 0 sparks flying outward, 1 a splash of blobs, 2 an expanding ring.
int addParticles(int kind, Vector position, float scale, Color color);

// Precipitation kinds: 0 snow, 1 rain, 2 sand. Direction: 1 down, -1 up, 2 right, -2 left.
int addParticles(int kind, int direction, float scale);

// A cloud in the picture's own colours bursting from where it stood (a skunk that dies).
int addFrameBurst(Vector position, const Frame& frame);
// A short slash across a point (a strike that lands), in the given colour.
int addSlash(Vector position, Rgb color);
// A small puff of dust at a point (a strike that finds nothing there).
int addPuff(Vector position);

void setParticlesEnabled(bool enabled);  // off: bursts add nothing
bool particlesEnabled();
void updateParticles();        // one frame of the bursts' lives
void drawParticles();          // draws the bursts
void clearParticles();         // drops every burst
int burstParticleCount();      // live burst particles

}  // namespace ink
