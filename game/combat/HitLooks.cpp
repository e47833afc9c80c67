#include "combat/HitLooks.h"

#include "ink/DisplayManager.h"
#include "ink/Effects.h"
#include "ink/OffViewArrows.h"
#include "ink/Particles.h"
#include "quest/Areas.h"

namespace {

constexpr ink::Rgb kSkunkFlash{255, 255, 255};
constexpr ink::Rgb kHeroFlash{255, 40, 30};
constexpr float kHeroFlashAmount = 0.75f;  // red, with the hero still readable under it
constexpr ink::Rgb kIce{200, 235, 255};
constexpr float kIceAmount = 0.55f;
constexpr int kBlinkSteps = 6;            // steps shown, then as many hidden (heroes count two a frame)
constexpr ink::Rgb kSlash{255, 170, 40};  // gold: it reads on the white of a flashed skunk

}  // namespace

void showSkunkHit(const ink::Object& skunk) { ink::flashObject(skunk.getHandle(), kSkunkFlash); }

void showSkunkDeath(const ink::Object& skunk) {
  if (const ink::Frame* frame = skunk.getAnimation().currentFrame()) ink::addFrameBurst(skunk.getPosition(), *frame);
}

void showHeroHit(const ink::Object& hero) {
  ink::flashObject(hero.getHandle(), kHeroFlash, ink::kFlashFrames, kHeroFlashAmount);
}

bool heroBlinkedOut(const ink::Object& hero, int invulnerableSteps) {
  if (invulnerableSteps <= 0 || !ink::effectsEnabled() || ink::reducedMotion() || ink::isFlashing(hero.getHandle()))
    return false;
  return (invulnerableSteps / kBlinkSteps) % 2 == 0;
}

void showStrike(ink::Vector where) { ink::addSlash(where, kSlash); }

void showMiss(ink::Vector where) { ink::addPuff(where); }

int drawFrozen(ink::Object& skunk) {
  ink::display().setTint(kIce, kIceAmount);
  const int result = skunk.ink::Object::draw();
  ink::display().clearTint();
  return result;
}

void showLand(int areaIndex) {
  const Area* land = findArea(areaIndex);
  ink::display().setGround(land ? land->ground : ink::Rgb{});
  // The last few skunks of an area, and the king, are shown the way to when out of sight.
  ink::pointToType(land ? "Skunk" : "", 3);
}
