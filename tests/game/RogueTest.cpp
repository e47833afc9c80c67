// The Rogue's stab and shadowstep, its speed and its readout.
#include <cmath>

#include "HeroTestKit.h"
#include "heroes/Rogue.h"

namespace {

class RogueTest : public HeroFixture {
 protected:
  // A Rogue at the world centre, its first stab ready (15 steps: 8 frames).
  Rogue* makeRogue() {
    auto* r = new Rogue;
    ink::world().setViewFollowing(r);
    frames(8);
    return r;
  }
  static void clickAt(ink::Mouse::Button b, ink::Vector world, int n = 1) {
    const ink::Vector v = viewOf(world);
    click(b, v.getX(), v.getY(), n);
  }
  // Where a shadowstep at this skunk lands: beside it, two rows up, on the side it comes from.
  static ink::Vector landing(const ink::Object* rogue, const ink::Object* skunk, bool leftSide) {
    const float sx = std::trunc(skunk->getPosition().getX()), sy = std::trunc(skunk->getPosition().getY());
    const float ws = skunk->getBox().getHorizontal(), wr = rogue->getBox().getHorizontal();
    const float x = leftSide ? std::trunc(sx - ws / 2 - wr / 2 - 2) : std::trunc(ws / 2 + sx + wr / 2 + 2);
    return ink::Vector(x, sy - 2);
  }
};

TEST_F(RogueTest, StabReachesSkunksCloserThanNineteenCells) {
  struct Case {
    float dx;
    int damage;
  };
  for (const Case& c : {Case{18.9f, 1}, Case{19, 0}, Case{-18.9f, 1}}) {
    restart();
    Rogue* r = makeRogue();
    auto* s = new SkunkDummy(r->getPosition() + ink::Vector(c.dx, 0));
    clickAt(ink::Mouse::LEFT, s->getPosition());
    EXPECT_EQ(s->taken, c.damage) << "skunk " << c.dx << " cells away";
  }
}

TEST_F(RogueTest, ShadowstepLandsOnTheSideTheSkunkComesFrom) {
  struct Case {
    const char* what;
    float vx;
    bool leftSide;
    int damage;
  };
  const Case cases[] = {{"moving right", 0.1f, true, 4}, {"standing", 0, true, 4}, {"moving left", -0.1f, false, 2}};
  for (const Case& c : cases) {
    restart();
    Rogue* r = makeRogue();
    auto* s = new SkunkDummy(ink::Vector(230.5f, 70.5f), ink::Vector(c.vx, 0));  // far beyond stab reach
    const ink::Vector expected = landing(r, s, c.leftSide);
    clickAt(ink::Mouse::RIGHT, s->getPosition());
    EXPECT_EQ(r->getPosition(), expected) << c.what;
    EXPECT_EQ(s->hits, std::vector<int>{c.damage}) << c.what;
  }
}

TEST_F(RogueTest, ShadowstepStaysReadyWhenTheLandingIsOffTheWorldOrBlocked) {
  struct Case {
    const char* what;
    ink::Vector at;
    float vx;
    bool block;
  };
  const Case cases[] = {{"left of the world's edge", {4, 50}, 0.1f, false},
                        {"right of the world's edge", {316, 50}, -0.1f, false},
                        {"onto a tree", {230.5f, 70.5f}, 0.1f, true}};
  for (const Case& c : cases) {
    restart();
    Rogue* r = makeRogue();
    const ink::Vector home = r->getPosition();
    auto* s = new SkunkDummy(c.at, ink::Vector(c.vx, 0));
    if (c.block) new Obstacle(landing(r, s, true));
    // Both handlings of the click try, and both find the way shut.
    clickAt(ink::Mouse::RIGHT, s->getPosition());
    EXPECT_EQ(r->getPosition(), home) << c.what;
    EXPECT_EQ(s->taken, 0) << c.what;
    // Still ready: the next right click at a reachable skunk steps at once.
    auto* other = new SkunkDummy(ink::Vector(100.5f, 30.5f));
    clickAt(ink::Mouse::RIGHT, other->getPosition());
    EXPECT_EQ(other->hits, std::vector<int>{4}) << c.what;
  }
}

TEST_F(RogueTest, ShadowstepStrikesEverySkunkUnderThePointAndEndsBesideTheLast) {
  Rogue* r = makeRogue();
  auto* upper = new SkunkDummy(ink::Vector(230.5f, 60.5f));
  auto* lower = new SkunkDummy(ink::Vector(230.5f, 62.5f));  // boxes overlap on row 61
  const ink::Vector expected = landing(r, lower, true);
  clickAt(ink::Mouse::RIGHT, ink::Vector(230.5f, 61.5f));
  EXPECT_EQ(upper->hits, std::vector<int>{4});
  EXPECT_EQ(lower->hits, std::vector<int>{4});
  EXPECT_EQ(r->getPosition(), expected);
}

TEST_F(RogueTest, ShadowstepCooldownAndItsReadout) {
  // The readout starts at the full cooldown / 30 although the shadowstep is ready; after a
  // step it keeps that value until the timer reaches a multiple of 30 that shows less.
  struct Case {
    bool second;
    int shown;
    int framesToDrop;
    int dropped;
  };
  for (const Case& c : {Case{false, 20, 15, 19}, Case{true, 19, 25, 18}}) {
    restart();
    Rogue* r = c.second ? new Rogue(1.0f) : new Rogue;
    ink::world().setViewFollowing(r);
    frames(1);
    EXPECT_EQ(readoutValue("Shadowstep Cooldown:"), c.shown);
    auto* s = new SkunkDummy(ink::Vector(230.5f, 70.5f));
    clickAt(ink::Mouse::RIGHT, s->getPosition(), c.framesToDrop - 1);
    ASSERT_EQ(s->taken, 4);
    EXPECT_EQ(readoutValue("Shadowstep Cooldown:"), c.shown);
    frames(1);
    EXPECT_EQ(readoutValue("Shadowstep Cooldown:"), c.dropped);
    auto* t = new SkunkDummy(ink::Vector(100.5f, 30.5f));
    clickAt(ink::Mouse::RIGHT, t->getPosition());
    EXPECT_EQ(t->taken, 0) << "still cooling down";
  }
}

TEST_F(RogueTest, OnePressOfDGivesTwiceTheWalkSpeed) {
  struct Case {
    float area;
    float velocity;
  };
  for (const Case& c : {Case{0, 0.7f}, Case{1, 0.9f}, Case{2, 1.1f}, Case{3, 1.3f}}) {
    restart();
    Rogue* r = c.area == 0 ? new Rogue : new Rogue(c.area);
    keyDown(ink::Keyboard::D);
    frames(1);
    EXPECT_NEAR(r->getVelocity().getX(), c.velocity, 1e-6) << "area " << c.area;
    keyUp(ink::Keyboard::D);
    frames(1);
    EXPECT_EQ(r->getVelocity().getX(), 0) << "area " << c.area;
  }
}

}  // namespace
