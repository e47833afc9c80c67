#include "ink/Effects.h"

#include <unordered_map>

#include "ink/DisplayManager.h"
#include "ink/OffViewArrows.h"
#include "ink/Particles.h"

namespace ink {
namespace {

struct Flash {
  Rgb color;
  float amount = 1;
  int framesLeft = 0;  // drawings still to come
  bool fresh = true;   // struck this frame: its first drawing is still ahead
};

std::unordered_map<std::int64_t, Flash> flashes;

}  // namespace

bool effectsEnabled() { return particlesEnabled(); }

namespace {
bool reducedMotionOn = false;
}  // namespace

void setReducedMotion(bool on) { reducedMotionOn = on; }
bool reducedMotion() { return reducedMotionOn; }

void flashObject(Handle object, Rgb color, int frames, float amount) {
  if (!object || frames <= 0 || !effectsEnabled() || reducedMotionOn) return;
  flashes[object.id] = Flash{color, amount, frames};
}

bool isFlashing(Handle object) {
  auto it = flashes.find(object.id);
  return it != flashes.end() && it->second.framesLeft > 0;
}

void beginObjectDraw(const Object& object) {
  if (flashes.empty()) return;  // the usual frame: nothing struck, nothing to look up
  auto it = flashes.find(object.getId());
  if (it != flashes.end() && it->second.framesLeft > 0) display().setFlash(it->second.color, it->second.amount);
}

void endObjectDraw() { display().clearFlash(); }

// Called between the frame's steps and its drawing: a flash struck in this frame's step is
// drawn now, so a flash of n frames is drawn exactly n times.
void updateEffects() {
  for (auto it = flashes.begin(); it != flashes.end();) {
    Flash& f = it->second;
    if (f.fresh) f.fresh = false;
    else --f.framesLeft;
    if (f.framesLeft <= 0) it = flashes.erase(it);
    else ++it;
  }
}

void clearEffects() {
  flashes.clear();
  pointToType("", 0);
}

}  // namespace ink
