// The Warrior's strike and whirlwind, through the engine with scripted clicks.
#include "HeroTestKit.h"
#include "enemies/Skunk.h"
#include "heroes/Warrior.h"

namespace {

class WarriorTest : public HeroFixture {
 protected:
  // A Warrior at the world centre with the view on it; `ready` waits out the first strike's
  // 30 steps (15 frames).
  Warrior* makeWarrior(bool ready = true) {
    auto* w = new Warrior;
    ink::world().setViewFollowing(w);
    frames(ready ? 15 : 1);
    return w;
  }
  static void clickAt(ink::Mouse::Button b, ink::Vector world, int n = 1) {
    const ink::Vector v = viewOf(world);
    click(b, v.getX(), v.getY(), n);
  }
};

TEST_F(WarriorTest, StrikeReachesSkunksCloserThanTwentyCells) {
  struct Case {
    float dx, dy;
    int damage;
  };
  const Case cases[] = {{19.9f, 0, 2}, {20, 0, 0}, {0, 19.9f, 2}, {0, -20, 0}, {-12, 16, 0}, {-11.9f, 15.9f, 2}};
  for (const Case& c : cases) {
    restart();
    Warrior* w = makeWarrior();
    const ink::Vector at = w->getPosition() + ink::Vector(c.dx, c.dy);
    auto* s = new SkunkDummy(at);
    clickAt(ink::Mouse::LEFT, at);
    EXPECT_EQ(s->taken, c.damage) << "skunk at offset " << c.dx << ", " << c.dy;
  }
}

TEST_F(WarriorTest, StrikeWaitsThirtyStepsEvenAfterAMiss) {
  Warrior* w = makeWarrior();
  const ink::Vector at = w->getPosition() + ink::Vector(12, 0);
  clickAt(ink::Mouse::LEFT, w->getPosition() + ink::Vector(-12, 0));  // empty ground
  auto* s = new SkunkDummy(at);
  frames(13);
  clickAt(ink::Mouse::LEFT, at);  // 28 steps after the miss
  EXPECT_EQ(s->taken, 0);
  clickAt(ink::Mouse::LEFT, at);  // 30 steps after it
  EXPECT_EQ(s->taken, 2);
}

TEST_F(WarriorTest, StrikeHitsEveryOverlappingSkunkUnderThePointerOnce) {
  Warrior* w = makeWarrior();
  const ink::Vector at = w->getPosition() + ink::Vector(10, 0);
  auto* a = new SkunkDummy(at);
  auto* b = new SkunkDummy(at + ink::Vector(1, 0));
  auto* away = new SkunkDummy(at + ink::Vector(0, 8));  // within reach, not under the pointer
  clickAt(ink::Mouse::LEFT, at);
  EXPECT_EQ(a->hits, std::vector<int>{2});  // the second handling of the click meets the wait
  EXPECT_EQ(b->hits, std::vector<int>{2});
  EXPECT_EQ(away->taken, 0);
}

TEST_F(WarriorTest, WhirlwindLastsOneHundredEightyOneStepsAndHitsAtItsThreeArmings) {
  Warrior* w = makeWarrior(false);
  auto* s = new SkunkDummy(w->getPosition(), {}, true);  // touching it throughout
  clickAt(ink::Mouse::RIGHT, w->getPosition() + ink::Vector(30, 0));
  // The click's frame runs the first two of its steps; armings come after 60, 120 and 180
  // steps, which are the ends of frames 29, 59 and 89 after the click.
  struct Mark {
    int frame;
    std::size_t hits;
  };
  const Mark marks[] = {{28, 0}, {29, 1}, {58, 1}, {59, 2}, {88, 2}, {89, 3}, {90, 3}, {120, 3}};
  int done = 0;
  for (const Mark& m : marks) {
    frames(m.frame - done);
    done = m.frame;
    EXPECT_EQ(s->hits.size(), m.hits) << "after frame " << m.frame << " of the whirlwind";
    const bool whirling = m.frame < 90;  // step 181 is the first step of frame 90
    EXPECT_EQ(w->getType(), whirling ? "Warrior-w" : "Warrior") << "after frame " << m.frame;
    EXPECT_EQ(spriteOf(w), whirling ? "warrior-w" : "warrior") << "after frame " << m.frame;
  }
  EXPECT_EQ(s->hits, (std::vector<int>{2, 2, 2}));
}

TEST_F(WarriorTest, SkunksDoNotHurtItWhileItWhirls) {
  for (bool whirl : {false, true}) {
    restart();
    Warrior* w = makeWarrior(false);
    auto* skunk = new Skunk;  // finds the Warrior as its target and chases it
    skunk->setPosition(w->getPosition() + ink::Vector(2, 0));
    if (whirl) clickAt(ink::Mouse::RIGHT, w->getPosition());
    frames(20);  // before the first arming, and within one invulnerability
    EXPECT_EQ(w->getHealth(), whirl ? 20 : 19) << (whirl ? "whirling" : "standing");
    EXPECT_EQ(readoutValue("Health"), whirl ? 20 : 19);
  }
}

TEST_F(WarriorTest, WhirlKeepsItsSpriteWhileTurningAndFacesRightAtTheEnd) {
  Warrior* w = makeWarrior(false);
  clickAt(ink::Mouse::RIGHT, w->getPosition());
  keyDown(ink::Keyboard::A);
  frames(1);
  EXPECT_FLOAT_EQ(w->getVelocity().getX(), -0.4f);
  EXPECT_EQ(spriteOf(w), "warrior-w");
  frames(89);  // through the end of the whirlwind, still walking left
  EXPECT_EQ(w->getType(), "Warrior");
  EXPECT_EQ(spriteOf(w), "warrior");
  EXPECT_LT(w->getVelocity().getX(), 0);
  keyUp(ink::Keyboard::A);
  frames(1);
  keyDown(ink::Keyboard::A);  // a new press after the whirlwind turns it again
  frames(1);
  EXPECT_EQ(spriteOf(w), "warrior-rev");
}

TEST_F(WarriorTest, CooldownReadoutStartsFullAndCountsFromTheWhirlwind) {
  Warrior* w = makeWarrior(false);
  EXPECT_EQ(readoutValue("Whirlwind Cooldown:"), 20);  // although the whirlwind is ready
  frames(40);
  EXPECT_EQ(readoutValue("Whirlwind Cooldown:"), 20);
  clickAt(ink::Mouse::RIGHT, w->getPosition(), 14);  // 28 steps of cooldown
  EXPECT_EQ(readoutValue("Whirlwind Cooldown:"), 20);
  frames(1);  // 30 steps
  EXPECT_EQ(readoutValue("Whirlwind Cooldown:"), 19);
  frames(100);  // the whirlwind is over; a right click during the cooldown does nothing
  clickAt(ink::Mouse::RIGHT, w->getPosition());
  EXPECT_EQ(w->getType(), "Warrior");
  frames(300 - 116);  // 600 steps after the first whirlwind's start
  EXPECT_EQ(readoutValue("Whirlwind Cooldown:"), 0);
  clickAt(ink::Mouse::RIGHT, w->getPosition());
  EXPECT_EQ(w->getType(), "Warrior-w");
}

TEST_F(WarriorTest, HealthGrowsByFourPerArea) {
  struct Case {
    int area;
    int health;
  };
  for (const Case& c : {Case{0, 20}, Case{1, 24}, Case{2, 28}, Case{3, 32}}) {
    restart();
    Warrior* w = c.area == 0 ? new Warrior : new Warrior(c.area);
    frames(1);
    EXPECT_EQ(w->getHealth(), c.health) << "area " << c.area;
    EXPECT_EQ(readoutValue("Health"), c.health) << "area " << c.area;
    EXPECT_EQ(readoutValue("Whirlwind Cooldown:"), 20);
  }
}

}  // namespace
