#pragma once
// What the hero and projectile tests share: stand-ins for skunks and scenery whose damage can
// be counted exactly, stand-in art for labels the sprite files do not provide yet, and the
// view position of a world point (clicks are given in view cells).
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "GameFixture.h"
#include "combat/EventDamage.h"
#include "ink/EventStep.h"
#include "ink/Particles.h"
#include "ink/utility.h"

// Typed "Skunk" so every weapon takes it for one; it only counts what it is dealt. With a
// jiggle it moves back and forth a hair every frame, so that it keeps colliding with whatever
// it overlaps (a still object raises no collisions).
class SkunkDummy : public ink::Object {
 public:
  explicit SkunkDummy(ink::Vector at, ink::Vector velocity = ink::Vector(0, 0), bool jiggle = false) : jiggle_(jiggle) {
    setType("Skunk");
    setSprite("skunk");
    setPosition(at);
    setVelocity(jiggle ? ink::Vector(0.01f, 0) : velocity);
    if (jiggle) registerInterest(ink::STEP_EVENT);
  }
  int eventHandler(const ink::Event* e) override {
    if (e->getType() == DAMAGE_EVENT) {
      const int amount = dynamic_cast<const EventDamage*>(e)->getDamage();
      taken += amount;
      hits.push_back(amount);
      return 1;
    }
    if (jiggle_ && e->getType() == ink::STEP_EVENT) {
      setVelocity(getVelocity() * -1.0f);
      return 1;
    }
    return 0;
  }
  int taken = 0;          // total damage dealt to it
  std::vector<int> hits;  // each amount, in order

 private:
  bool jiggle_;
};

// A solid object that is not a skunk: a tree, a wall, something in the way.
class Obstacle : public ink::Object {
 public:
  explicit Obstacle(ink::Vector at, std::string type = "Tree") {
    setType(std::move(type));
    setPosition(at);
  }
};

// The view cell where a world point is shown (clicks and mouse moves are in view cells).
inline ink::Vector viewOf(ink::Vector world) { return ink::worldToView(world); }

// The hero and projectile labels, with a plain WxH stand-in for any the art does not provide,
// so that sprite and box checks work before (and whatever) the art lands.
inline void standInSprites() {
  struct Art {
    const char* label;
    int w, h;
  };
  static constexpr Art kArt[] = {{"warrior", 5, 3},    {"warrior-rev", 5, 3}, {"warrior-w", 7, 3}, {"wizard", 5, 3},
                                 {"wizard-rev", 5, 3}, {"rogue", 5, 3},       {"rogue-rev", 5, 3}, {"cleric", 5, 3},
                                 {"cleric-rev", 5, 3}, {"skunk", 9, 4},       {"skunk-rev", 9, 4}, {"fireball", 1, 1},
                                 {"holy-bolt", 1, 1}};
  for (const Art& a : kArt) {
    if (ink::resources().getSprite(a.label)) continue;
    const std::string file = std::string("stand-in-") + a.label + ".txt";
    if (std::FILE* f = std::fopen(file.c_str(), "w")) {
      std::fprintf(f, "ink-sprite 1\nsize %d %d\nframes 1\nslowdown 0\nframe\n", a.w, a.h);
      for (int row = 0; row < a.h; ++row) std::fprintf(f, "%s\n", std::string(a.w, '#').c_str());
      std::fprintf(f, "end\n");
      std::fclose(f);
    }
    ink::resources().loadSprite(file, a.label);
    std::remove(file.c_str());
  }
}

// The fixture for hero tests: the game's set-up plus stand-in art.
class HeroFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    standInSprites();
  }
  // A fresh engine for the next case of a table, with the stand-in art again.
  void restart(int seed = 1) {
    start(seed);
    standInSprites();
  }
  // The sprite an object shows, by label ("" without one).
  static std::string spriteOf(const ink::Object* o) { return o->getAnimation().getName(); }
};
