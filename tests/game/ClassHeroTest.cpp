// The protocol every hero class shares, on a stand-in class with made-up numbers.
#include "GameFixture.h"
#include "combat/EventDamage.h"
#include "combat/EventFreeze.h"
#include "heroes/ClassHero.h"
#include "ink/EventKeyboard.h"
#include "ink/Particles.h"

namespace {

using ink::Keyboard::Key;

// A class with a right-click ability on a 300-step cooldown and a left click that only counts.
class StandInHero : public ClassHero {
 public:
  static constexpr float kWalk = 0.25f;
  StandInHero() : ClassHero({"Warrior", "warrior", "warrior-rev", kWalk, 20, "Test Cooldown:", ink::GREEN, 300}) {}
  int steps = 0, leftClicks = 0, abilityUses = 0;
  int abilityTimer = 0;  // ready at the start
  int invulnerable() const { return invulnerableTimer; }
  int freezeLeft() const { return freezeTimer; }

 protected:
  void stepCountdowns() override {
    ++steps;
    countDown(invulnerableTimer);
    countDownCooldown(abilityTimer);
  }
  void leftClick(ink::Vector) override { ++leftClicks; }
  void rightClick(ink::Vector) override {
    if (abilityTimer > 0) return;
    abilityTimer = 300;
    ++abilityUses;
  }
};

using ClassProtocol = GameFixture;

TEST_F(ClassProtocol, BuildsTheClassAndItsTwoReadouts) {
  auto* hero = new StandInHero;
  EXPECT_EQ(hero->getType(), "Warrior");
  EXPECT_EQ(hero->getPosition(), ink::Vector(160, 48));
  EXPECT_EQ(hero->getHealth(), 20);
  const ink::Vector size = spriteSize("warrior");
  EXPECT_EQ(hero->getBox().getHorizontal(), size.getX());
  EXPECT_EQ(hero->getBox().getVertical(), size.getY());
  ink::ViewObject* health = readout("Health");
  ink::ViewObject* cooldown = readout("Test Cooldown:");
  ASSERT_TRUE(health && cooldown);
  EXPECT_EQ(health->getValue(), 20);
  EXPECT_EQ(health->getLocation(), ink::BOTTOM_LEFT);
  EXPECT_EQ(health->getColor(), ink::RED);
  EXPECT_EQ(cooldown->getValue(), 10) << "the full cooldown / 30, although the ability is ready";
  EXPECT_EQ(cooldown->getLocation(), ink::BOTTOM_RIGHT);
  EXPECT_EQ(cooldown->getColor(), ink::GREEN);
}

TEST_F(ClassProtocol, HandlesTwoStepsPerFrame) {
  auto* hero = new StandInHero;
  frames(5);
  EXPECT_EQ(hero->steps, 10);
}

TEST_F(ClassProtocol, WalksByVelocityAppliedTwicePerKey) {
  const float s2 = 2 * StandInHero::kWalk;
  struct Case {
    const char* name;
    std::vector<Key> keys;
    ink::Vector held;  // velocity while the keys are held
  } cases[] = {
      {"D", {ink::Keyboard::D}, {s2, 0}},
      {"A", {ink::Keyboard::A}, {-s2, 0}},
      {"W", {ink::Keyboard::W}, {0, -s2}},
      {"S", {ink::Keyboard::S}, {0, s2}},
      {"A+D cancel", {ink::Keyboard::A, ink::Keyboard::D}, {0, 0}},
      {"D+S", {ink::Keyboard::D, ink::Keyboard::S}, {s2, s2}},
  };
  for (const Case& c : cases) {
    start(1);
    auto* hero = new StandInHero;
    for (Key k : c.keys) keyDown(k);
    frames(3);  // KEY_DOWN frames change nothing
    EXPECT_EQ(hero->getVelocity(), c.held) << c.name;
    for (Key k : c.keys) keyUp(k);
    frames(1);
    EXPECT_EQ(hero->getVelocity(), ink::Vector(0, 0)) << c.name << " released";
  }
}

TEST_F(ClassProtocol, FacesTheWayItWalks) {
  auto* hero = new StandInHero;
  tap(ink::Keyboard::A);
  EXPECT_EQ(hero->getAnimation().getName(), ink::resources().getSprite("warrior-rev") ? "warrior-rev" : "");
  tap(ink::Keyboard::D);
  EXPECT_EQ(hero->getAnimation().getName(), ink::resources().getSprite("warrior") ? "warrior" : "");
}

TEST_F(ClassProtocol, AHitCostsHealthOnceThenFortyFiveStepsOfInvulnerability) {
  auto* hero = new StandInHero;
  EventDamage hit(2);
  EXPECT_EQ(hero->eventHandler(&hit), 1);
  EXPECT_EQ(hero->getHealth(), 18);
  EXPECT_EQ(readoutValue("Health"), 18);
  EXPECT_EQ(hero->eventHandler(&hit), 1) << "ignored within the invulnerability";
  EXPECT_EQ(readoutValue("Health"), 18);
  frames(22);  // 44 steps
  hero->eventHandler(&hit);
  EXPECT_EQ(hero->getHealth(), 18);
  frames(1);  // the 45th step: the 23rd frame after the hit
  hero->eventHandler(&hit);
  EXPECT_EQ(hero->getHealth(), 16);
  EXPECT_EQ(readoutValue("Health"), 16);
}

TEST_F(ClassProtocol, HealthAtExactlyZeroDiesAndTheLethalHitStillStartsInvulnerability) {
  auto* hero = new StandInHero;
  EventDamage lethal(20);
  hero->eventHandler(&lethal);
  EXPECT_TRUE(ink::world().isMarked(hero));
  EXPECT_EQ(hero->invulnerable(), 45);
  EXPECT_EQ(readoutValue("Health"), 0);
}

TEST_F(ClassProtocol, FreezeHoldsItForSixtyStepsAndIgnoresClicks) {
  auto* hero = new StandInHero;
  keyDown(ink::Keyboard::D);
  frames(1);
  EventFreeze freeze;
  EXPECT_EQ(hero->eventHandler(&freeze), 1);
  EXPECT_TRUE(hero->isFrozen());
  EXPECT_EQ(hero->getVelocity(), ink::Vector(0, 0));
  const float x = hero->getPosition().getX();
  click(ink::Mouse::LEFT, 10, 10);
  click(ink::Mouse::RIGHT, 10, 10);
  EXPECT_EQ(hero->leftClicks, 0);
  EXPECT_EQ(hero->abilityUses, 0);
  frames(27);  // 29 frames = 58 steps in all
  EXPECT_TRUE(hero->isFrozen());
  frames(1);
  EXPECT_FALSE(hero->isFrozen()) << "the 60th step thaws it";
  EXPECT_EQ(hero->getPosition().getX(), x) << "it stood still";
  keyUp(ink::Keyboard::D);
  frames(3);
  EXPECT_EQ(hero->getVelocity(), ink::Vector(0, 0)) << "a key held through the freeze does not move it";
  click(ink::Mouse::LEFT, 10, 10);
  EXPECT_EQ(hero->leftClicks, 2) << "a click is offered twice";
}

TEST_F(ClassProtocol, ASecondFreezeRestartsTheSixtySteps) {
  auto* hero = new StandInHero;
  EventFreeze freeze;
  hero->eventHandler(&freeze);
  frames(25);
  EXPECT_EQ(hero->freezeLeft(), 10);
  hero->eventHandler(&freeze);
  EXPECT_EQ(hero->freezeLeft(), 60);
}

TEST_F(ClassProtocol, TheCooldownReadoutCountsDownInUnitsOfThirtySteps) {
  auto* hero = new StandInHero;
  ink::ViewObject* cooldown = readout("Test Cooldown:");
  frames(20);
  EXPECT_EQ(cooldown->getValue(), 10) << "a ready ability sends nothing";
  click(ink::Mouse::RIGHT, 10, 10, 0);
  struct Row {
    int frames;  // frames from the click (the click's frame is the first)
    int shown;
  } rows[] = {{14, 10}, {15, 9}, {30, 8}, {149, 1}, {150, 0}, {160, 0}};
  int done = 0;
  for (const Row& r : rows) {
    frames(r.frames - done);
    done = r.frames;
    EXPECT_EQ(cooldown->getValue(), r.shown) << "after " << r.frames << " frames";
  }
  EXPECT_EQ(hero->abilityUses, 1) << "the second offer of the click met the cooldown";
}

TEST_F(ClassProtocol, QGivesUpWithAHundredDamageWhateverTheAction) {
  for (ink::EventKeyboardAction action : {ink::KEY_PRESSED, ink::KEY_DOWN, ink::KEY_RELEASED}) {
    start(1);
    auto* hero = new StandInHero;
    ink::EventKeyboard q(ink::Keyboard::Q, action);
    hero->eventHandler(&q);
    EXPECT_EQ(hero->getHealth(), -80) << "action " << action;
    EXPECT_EQ(readoutValue("Health"), -80);
    EXPECT_TRUE(ink::world().isMarked(hero));
    EXPECT_FALSE(ink::game().getGameOver()) << "giving up is not quitting";
  }
}

// At a world edge only the move along the axis that takes the hero's box out of the world is
// not made: the hero slides along the edge, and its velocity (what the keys hold) is left as it
// was. Positions are given from the edge the box touches (hw, hh: half the box).
TEST_F(ClassProtocol, AtAWorldEdgeOnlyTheAxisThatLeavesIsRefused) {
  auto* probe = new StandInHero;
  const float hw = probe->getBox().getHorizontal() / 2, hh = probe->getBox().getVertical() / 2;
  ink::world().markForDelete(probe);
  struct Case {
    ink::Vector from, velocity, after;
  } cases[] = {
      {{316.0f - hw, 48}, {0.75f, 0.5f}, {316.75f - hw, 48.5f}},          // short of the edge: goes on
      {{319.5f - hw, 48}, {0.75f, 0.5f}, {319.5f - hw, 48.5f}},           // right edge: slides down
      {{hw + 0.25f, 48}, {-0.5f, -0.5f}, {hw + 0.25f, 47.5f}},            // left edge: slides up
      {{160, 95.75f - hh}, {0.5f, 0.5f}, {160.5f, 95.75f - hh}},          // bottom edge: slides right
      {{160, hh + 0.25f}, {-0.5f, -0.5f}, {159.5f, hh + 0.25f}},          // top edge: slides left
      {{hw + 0.25f, hh + 0.25f}, {-0.5f, -0.5f}, {hw + 0.25f, hh + 0.25f}},  // a corner: stays
  };
  for (const Case& c : cases) {
    start(1);
    auto* hero = new StandInHero;
    hero->setPosition(c.from);
    hero->setVelocity(c.velocity);
    frames(1);
    EXPECT_EQ(hero->getPosition(), c.after) << c.from.getX() << ", " << c.from.getY();
    EXPECT_EQ(hero->getVelocity(), c.velocity);
    EXPECT_TRUE(ink::world().boxInside(hero->getWorldBox()));
  }
}

// Giving up is not a blow the invulnerability turns away, and the hero's double delivery of
// the key (and its release) lands it only once.
TEST_F(ClassProtocol, QGivesUpWhileInvulnerableOnce) {
  auto* hero = new StandInHero;
  EventDamage hit(1);
  hero->eventHandler(&hit);
  ASSERT_GT(hero->getInvulnerableTimer(), 0);
  tap(ink::Keyboard::Q);
  EXPECT_EQ(count("Warrior"), 0);
  EXPECT_EQ(readoutValue("Health"), 20 - 1 - 100);
}

TEST_F(ClassProtocol, DeathThrowsParticlesButARemovalIsQuiet) {
  auto* hero = new StandInHero;
  ink::world().markForDelete(hero);
  frames(1);
  EXPECT_EQ(count("Warrior"), 0);
  EXPECT_EQ(ink::burstParticleCount(), 0) << "removed with health left: no hand-over";

  hero = new StandInHero;
  tap(ink::Keyboard::Q, 0);
  frames(1);
  EXPECT_EQ(count("Warrior"), 0);
  EXPECT_GT(ink::burstParticleCount(), 0);
}

}  // namespace
