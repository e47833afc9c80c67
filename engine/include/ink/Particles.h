#pragma once
// Particles. A burst: a short-lived puff of coloured characters that never collides and is not
// an object of the world. Precipitation: objects of type "Precipitation" that fill the world,
// drift in one direction and re-enter at the opposite edge, living until removed.
#include "ink/Color.h"
#include "ink/Vector.h"

namespace ink {

// Burst kinds: 0 sparks flying outward, 1 a splash of blobs, 2 an expanding ring.
int addParticles(int kind, Vector position, float scale, Color color);

// Precipitation kinds: 0 snow, 1 rain, 2 sand. Direction: 1 down, -1 up, 2 right, -2 left.
int addParticles(int kind, int direction, float scale);

void setParticlesEnabled(bool enabled);  // off: bursts add nothing
void updateParticles();        // one frame of the bursts' lives
void drawParticles();          // draws the bursts
void clearParticles();         // drops every burst
int burstParticleCount();      // live burst particles

}  // namespace ink
