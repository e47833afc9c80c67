// The fireball and holy bolt family: flight, the first skunk touched, lifetime, the edge.
#include <functional>

#include "HeroTestKit.h"
#include "combat/Fireball.h"
#include "combat/HolyBolt.h"
#include "enemies/Skunk.h"
#include "heroes/Warrior.h"

namespace {

// Each test runs its checks once per entry of kKinds, so a rule is proved for both projectiles.
// make returns a raw pointer that no test deletes, and type doubles as the label that count()
// looks for.
struct Kind {
  const char* type;
  int damage;  // what the projectile itself deals
  std::function<ink::Object*(ink::Vector)> make;
};

// clang-format off
const Kind kKinds[] = {
    {"Fireball", 3, [](ink::Vector at) { return new Fireball(at, 3); }},
    {"HolyBolt", 1, [](ink::Vector at) { return new HolyBolt(at); }},
};
// clang-format on

class ProjectileTest : public HeroFixture {
 protected:
  // The velocity is set after construction. The returned pointer is good only while the projectile
  // lives, so the checks for its vanishing count by type instead of asking the object.
  ink::Object* launch(const Kind& k, ink::Vector at, ink::Vector velocity) {
    ink::Object* p = k.make(at);
    p->setVelocity(velocity);
    return p;
  }
};

TEST_F(ProjectileTest, FliesOneCellPerFrameAndVanishesAfterThirtyFrames) {
  for (const Kind& k : kKinds) {
    restart();
    // The velocity has length 1, as 0.6 and 0.8 are the sides of a 3-4-5 triangle: five frames add
    // 3 to x and 4 to y, giving (103, 54).
    ink::Object* p = launch(k, ink::Vector(100, 50), ink::Vector(0.6f, 0.8f));
    EXPECT_EQ(p->getType(), k.type);
    EXPECT_EQ(p->getSolidness(), ink::SOFT);
    frames(5);
    EXPECT_NEAR(p->getPosition().getX(), 103, 1e-4) << k.type;
    EXPECT_NEAR(p->getPosition().getY(), 54, 1e-4) << k.type;
    frames(24);
    EXPECT_EQ(count(k.type), 1) << k.type << " after 29 frames";
    frames(1);
    EXPECT_EQ(count(k.type), 0) << k.type << " after 30 frames";
  }
}

TEST_F(ProjectileTest, VanishesOnLeavingTheWorld) {
  for (const Kind& k : kKinds) {
    restart();
    // Two frames are far short of the thirty-frame lifetime, so only the edge can remove the
    // projectile here. The half cell keeps both positions clear of the border itself.
    launch(k, ink::Vector(318.5f, 50), ink::Vector(1, 0));
    frames(1);  // 319.5: still inside
    EXPECT_EQ(count(k.type), 1) << k.type;
    frames(1);  // 320.5: out
    EXPECT_EQ(count(k.type), 0) << k.type;
  }
}

TEST_F(ProjectileTest, HitsTheFirstSkunkTouchedWhicheverOfTheTwoMoved) {
  struct Case {
    const char* what;
    bool projectileMoves;
  };
  for (const Kind& k : kKinds) {
    for (const Case& c : {Case{"flying into it", true}, Case{"walked into", false}}) {
      restart();
      const float w = spriteSize("skunk").getX();
      const ink::Vector skunkAt(150, 50);
      // Half the skunk's width plus 2 leaves a gap of two cells to its edge whatever the art's
      // size. Either mover closes one cell per frame, so four frames are enough for the touch.
      const ink::Vector from = skunkAt - ink::Vector(w / 2 + 2, 0);
      SkunkDummy* s = c.projectileMoves ? new SkunkDummy(skunkAt) : new SkunkDummy(skunkAt, ink::Vector(-1, 0));
      auto* behind = new SkunkDummy(from - ink::Vector(w + 3, 0));  // further on its way
      launch(k, from, c.projectileMoves ? ink::Vector(1, 0) : ink::Vector(0, 0));
      frames(4);
      // Comparing the whole list demands exactly one hit as well as the right damage, so a touch
      // delivered twice would fail.
      EXPECT_EQ(s->hits, std::vector<int>{k.damage}) << k.type << " " << c.what;
      EXPECT_EQ(behind->taken, 0) << k.type << " " << c.what;
      EXPECT_EQ(count(k.type), 0) << k.type << " " << c.what;
    }
  }
}

// The skunks share x = 150 and lie one cell above and below the flight line, so a single move
// reaches both. Each must take the full damage: it is not split, and the first hit does not spare
// the second skunk.
TEST_F(ProjectileTest, OneMoveOntoTwoSkunksHitsBoth) {
  for (const Kind& k : kKinds) {
    restart();
    auto* a = new SkunkDummy(ink::Vector(150, 49));
    auto* b = new SkunkDummy(ink::Vector(150, 51));
    launch(k, ink::Vector(140, 50), ink::Vector(1, 0));
    frames(8);
    EXPECT_EQ(a->hits, std::vector<int>{k.damage}) << k.type;
    EXPECT_EQ(b->hits, std::vector<int>{k.damage}) << k.type;
  }
}

TEST_F(ProjectileTest, PassesThroughHeroesAndScenery) {
  for (const Kind& k : kKinds) {
    restart();
    auto* w = new Warrior;  // at (160, 48)
    new Obstacle(ink::Vector(150, 48));
    new Obstacle(ink::Vector(152, 48), "Grass");
    ink::Object* p = launch(k, ink::Vector(140, 48), ink::Vector(1, 0));
    // 140 + 25 = 165, past both obstacles and the hero at 160, and still within the thirty-frame
    // lifetime.
    frames(25);
    EXPECT_EQ(count(k.type), 1) << k.type;
    EXPECT_NEAR(p->getPosition().getX(), 165, 1e-4) << k.type;
    EXPECT_EQ(w->getHealth(), 20) << k.type;
  }
}

// A real Skunk is used because its own rule adds to the bolt's damage. From 4 health the fireball
// leaves 4 - 1 = 3 and the bolt 4 - 1 - 1 = 2.
TEST_F(ProjectileTest, WhatAnOrdinarySkunkLosesPerTouch) {
  struct Case {
    const char* what;
    int kind;
    // Passed to the fireball alone; the holy bolt is built from a position only.
    int damage;
    int left;
  };
  const Case cases[] = {{"a forest fireball", 0, 1, 3},
                        {"a holy bolt: 1 from the bolt, 1 from the skunk's own rule", 1, 1, 2}};
  for (const Case& c : cases) {
    restart();
    auto* s = new Skunk;  // no hero to chase: it keeps the velocity given here
    s->setPosition(ink::Vector(150, 50));
    s->setVelocity(ink::Vector(0, 0));
    const ink::Vector from(150 - spriteSize("skunk").getX() / 2 - 3, 50);
    // The cast gives both branches of the conditional the common type ink::Object*.
    ink::Object* p = c.kind == 0 ? static_cast<ink::Object*>(new Fireball(from, c.damage)) : new HolyBolt(from);
    p->setVelocity(ink::Vector(1, 0));
    frames(6);
    EXPECT_EQ(s->getHealth(), c.left) << c.what;
  }
}

}  // namespace
