#include "combat/HitLooks.h"

#include <functional>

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
constexpr ink::Rgb kDim{12, 12, 20};  // the after-hit blink: the hero darkened, not gone
constexpr float kDimAmount = 0.6f;
constexpr ink::Rgb kDarkIce{60, 90, 120};
constexpr float kDarkIceAmount = 0.7f;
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

int drawHero(ink::Object& hero, int invulnerableSteps, bool frozen, const std::function<int()>& draw) {
  const bool dimmed = heroBlinkedOut(hero, invulnerableSteps);
  // Frozen: icy for as long as it cannot move. After a hit: dimmed half the time, never hidden,
  // so the hero stays in sight in a melee; a frozen hero dims to a darker ice.
  if (frozen) ink::display().setTint(dimmed ? kDarkIce : kIce, dimmed ? kDarkIceAmount : kIceAmount);
  else if (dimmed) ink::display().setTint(kDim, kDimAmount);
  const int result = draw();
  if (frozen || dimmed) ink::display().clearTint();
  return result;
}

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
