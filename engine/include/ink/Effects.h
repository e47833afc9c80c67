#pragma once
// Hit flashes: an object drawn in one colour for a few frames after it is struck. Looks only:
// kept beside the world by object id (never an object, never in a snapshot), counted down with
// the game's frames (not while paused), and off together with the particle bursts.
#include "ink/Color.h"
#include "ink/Object.h"

namespace ink {

inline constexpr int kFlashFrames = 4;  // a hit's flash, in frames: seen, and quickly gone

// Draws the object's cells pulled toward `color` (by `amount`, 1 = wholly) for the next
// `frames` frames; a new flash replaces the one in progress.
void flashObject(Handle object, Rgb color, int frames = kFlashFrames, float amount = 1.0f);
bool isFlashing(Handle object);  // a flash of the object is still to be drawn
bool effectsEnabled();           // false with particles off: nothing but the world is drawn
// Reduced motion: no screen shake, no flashes, and heroes stay steady after a hit (no blink).
// Looks only, like the particles: the world and its random numbers stay as they are.
void setReducedMotion(bool on);
bool reducedMotion();

void beginObjectDraw(const Object& object);  // around each object's draw: its flash, if any
void endObjectDraw();
void updateEffects();  // one game frame of the flashes' lives
void clearEffects();   // drops every flash and the arrows' rule

}  // namespace ink
