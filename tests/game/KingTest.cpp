// The skunk king: its start, the attack period, each of the five attacks, its reach, the
// disguise, the health bar and its death. A recording probe stands in for the hero.
#include <cmath>
#include <set>

#include "GameFixture.h"
#include "QuestHelpers.h"
#include "combat/EventDamage.h"
#include "combat/EventFreeze.h"
#include "combat/HolyBolt.h"
#include "enemies/Mephitidae.h"
#include "enemies/Skunk.h"
#include "enemies/StinkCloud.h"
#include "heroes/Warrior.h"
#include "ink/EventCollision.h"
#include "ink/EventKeyboard.h"
#include "ink/EventStep.h"
#include "ink/Particles.h"
#include "ink/Random.h"
#include "ink/utility.h"
#include "quest/EnemyCounter.h"

namespace {

using quest_test::Probe;

enum Attack { CHARGE = 0, STINK = 1, NOVA = 2, DISGUISE = 3, VOLLEY = 4 };

class King : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    quest_test::ensureSprites({"skunk-king", "skunk-king-rev", "snow", "snowball", "cloud"});
  }
  // The hero at `gap` cells to the king's left, then the king with its health bar.
  void meet(float gap = 20) {
    hero = new Probe("Warrior", ink::Vector(285 - gap, 35));
    bar = new ink::ViewObject();
    bar->setViewString("Mephitidae:");
    bar->setValue(50);
    king = new Mephitidae();
  }
  void stepAt(int stepCount) {
    ink::EventStep step(stepCount);
    EXPECT_EQ(king->eventHandler(&step), 1);
  }
  // Steps on from `from` for n steps; returns the next step count.
  int stepRun(int from, int n) {
    for (int i = 0; i < n; ++i) stepAt(from + i);
    return from + n;
  }
  // Seeds the game's generator so that the next draw picks this attack.
  static void nextAttackIs(Attack a) {
    for (unsigned seed = 1;; ++seed) {
      ink::srand(seed);
      if (ink::rand() % 5 == a) {
        ink::srand(seed);
        return;
      }
    }
  }
  void hurt(int amount) {
    EventDamage d(amount);
    EXPECT_EQ(king->eventHandler(&d), 1);
  }
  bool attacked() const {
    return king->isCharging() || king->isDisguised() || king->getSnowballsLeft() > 0 || count("StinkCloud") > 0 ||
           hero->freezes > 0;
  }

  Probe* hero = nullptr;
  ink::ViewObject* bar = nullptr;
  Mephitidae* king = nullptr;
};

TEST_F(King, StartsBelowTheCastleWithFiftyHealthAndCountsOnTheTally) {
  auto* counter = new EnemyCounter(4, 0);
  meet();
  EXPECT_EQ(king->getType(), "Skunk");
  EXPECT_EQ(king->getPosition(), ink::Vector(285, 35));
  EXPECT_EQ(king->getHealth(), 50);
  EXPECT_FLOAT_EQ(king->getSpeedFactor(), 0.3f);
  EXPECT_EQ(king->getAnimation().getName(), king->getVelocity().getX() < 0 ? "skunk-king-rev" : "skunk-king");
  EXPECT_EQ(counter->getValue(), 1);
  EventFreeze freeze;
  ink::Vector v = king->getVelocity();
  EXPECT_EQ(king->eventHandler(&freeze), 1);
  EXPECT_FALSE(king->isFrozen());
  EXPECT_EQ(king->getVelocity(), v);
}

TEST_F(King, AttacksWhenTheStepCountIsAMultipleOfHealthPlus110) {
  struct Case {
    int damage;
    int attackStep;
    std::vector<int> quietSteps;
  } cases[] = {{0, 160, {0, 80, 159, 161, 320 - 1}}, {10, 150, {160, 75}}, {49, 111, {110, 112, 160}}};
  for (const Case& c : cases) {
    start(1);
    SetUp();
    meet();
    if (c.damage) hurt(c.damage);
    for (int s : c.quietSteps) {
      nextAttackIs(VOLLEY);
      stepAt(s);
      EXPECT_FALSE(attacked()) << "step " << s << " after " << c.damage << " damage";
    }
    nextAttackIs(VOLLEY);
    stepAt(c.attackStep);
    EXPECT_EQ(king->getSnowballsLeft(), 4) << "step " << c.attackStep << " after " << c.damage << " damage";
  }
}

TEST_F(King, ChargeWindsUpFor45StepsThenDashesForTen) {
  meet();
  stepAt(1);  // chases: a velocity toward the hero
  ink::Vector roaming = king->getVelocity();
  nextAttackIs(CHARGE);
  stepAt(160);
  ASSERT_TRUE(king->isCharging());
  int s = 161;
  for (int i = 1; i < 45; ++i) {
    stepAt(s++);
    EXPECT_TRUE(king->isCharging());
    EXPECT_FLOAT_EQ(king->getSpeedFactor(), 0);
    EXPECT_EQ(king->getVelocity(), roaming) << "no steering during the wind-up";
  }
  hero->setPosition(ink::Vector(285, 5));  // the hero has moved: the dash follows it (within 80)
  stepAt(s++);                             // the 45th: the dash
  EXPECT_FALSE(king->isCharging());
  EXPECT_FLOAT_EQ(king->getSpeedFactor(), 4);
  EXPECT_NEAR(king->getVelocity().getX(), 0, 1e-5);
  EXPECT_NEAR(king->getVelocity().getY(), -4, 1e-5);
  for (int i = 1; i < 10; ++i) {
    EXPECT_FLOAT_EQ(king->getSpeedFactor(), 4) << "dash step " << i;
    stepAt(s++);
  }
  EXPECT_FLOAT_EQ(king->getSpeedFactor(), 0.3f) << "ten dash steps, the first included";
  EXPECT_NEAR(king->getVelocity().getMagnitude(), 0.3f, 1e-5);
}

TEST_F(King, ChargeAimsAtWhereTheHeroStoodWhenTheHeroIsOutOfReach) {
  meet();
  nextAttackIs(CHARGE);
  stepAt(160);
  ink::Vector aim = hero->getPosition();
  hero->setPosition(ink::Vector(100, 90));  // far away when the dash starts
  stepRun(161, 45);                         // the 45th step starts the dash
  ink::Vector toward = aim - king->getPosition();
  toward.normalize();
  EXPECT_NEAR(king->getVelocity().getX(), toward.getX() * 4, 1e-4);
  EXPECT_NEAR(king->getVelocity().getY(), toward.getY() * 4, 1e-4);
}

TEST_F(King, StinkBurstLeavesTenCloudsAroundTheKing) {
  meet();
  nextAttackIs(STINK);
  stepAt(160);
  ink::ObjectList clouds = all("StinkCloud");
  ASSERT_EQ(clouds.size(), 10u);
  for (ink::Object* c : clouds) {
    ink::Vector d = c->getPosition() - king->getPosition();
    EXPECT_GE(d.getX(), -15);
    EXPECT_LE(d.getX(), 14);
    EXPECT_GE(d.getY(), -15);
    EXPECT_LE(d.getY(), 14);
    EXPECT_EQ(d.getX(), std::floor(d.getX()));
  }
}

TEST_F(King, FrostNovaFreezesAnActiveHeroWithinThirtyCells) {
  struct Case {
    float gap;
    bool active;
    int freezes;
  } cases[] = {{30, true, 1}, {30.5f, true, 0}, {10, false, 0}};
  for (const Case& c : cases) {
    start(1);
    SetUp();
    meet(c.gap);
    hero->setActive(c.active);
    nextAttackIs(NOVA);
    stepAt(160);
    EXPECT_EQ(hero->freezes, c.freezes) << c.gap << (c.active ? " active" : " inactive");
  }
}

TEST_F(King, DisguiseMakesItImmuneFasterAndSnowyForSixtySteps) {
  meet();
  nextAttackIs(DISGUISE);
  stepAt(160);
  ASSERT_TRUE(king->isDisguised());
  EXPECT_FLOAT_EQ(king->getSpeedFactor(), 0.6f);
  stepAt(161);
  EXPECT_EQ(king->getAnimation().getName(), "snow");
  EXPECT_NEAR(king->getVelocity().getMagnitude(), 0.6f, 1e-5);
  hurt(5);
  auto* bolt = quest_test::standIn("HolyBolt", king->getPosition());
  ink::EventCollision touch(bolt, king, king->getPosition());
  king->eventHandler(&touch);
  EXPECT_EQ(king->getHealth(), 50);
  EXPECT_EQ(bar->getValue(), 50) << "the health bar does not move";
  stepRun(162, 59);  // the 60th step after the pick ends it
  EXPECT_FALSE(king->isDisguised());
  EXPECT_FLOAT_EQ(king->getSpeedFactor(), 0.3f);
  EXPECT_EQ(king->getAnimation().getName(), king->getVelocity().getX() < 0 ? "skunk-king-rev" : "skunk-king");
  hurt(5);
  EXPECT_EQ(king->getHealth(), 45);
  EXPECT_EQ(bar->getValue(), 45);
}

TEST_F(King, VolleyThrowsFourSnowballsThirtyStepsApartEachAimedAnew) {
  meet();
  nextAttackIs(VOLLEY);
  stepAt(160);
  ASSERT_EQ(king->getSnowballsLeft(), 4);
  int s = 161;
  ink::Vector spots[] = {{265, 35}, {285, 15}, {305, 35}, {285, 55}};
  for (int throwN = 0; throwN < 4; ++throwN) {
    hero->setPosition(spots[throwN]);
    s = stepRun(s, 29);
    EXPECT_EQ(count("Snowball"), throwN) << "before throw " << throwN + 1;
    ink::Vector from = king->getPosition();
    stepAt(s++);
    ASSERT_EQ(count("Snowball"), throwN + 1);
    ink::Object* ball = all("Snowball").back();
    ink::Vector aim = spots[throwN] - from;
    aim.normalize();
    EXPECT_NEAR(ball->getVelocity().getX(), aim.getX() * 2, 1e-4) << throwN;
    EXPECT_NEAR(ball->getVelocity().getY(), aim.getY() * 2, 1e-4) << throwN;
  }
  EXPECT_EQ(king->getSnowballsLeft(), 0);
  stepRun(s, 60);
  EXPECT_EQ(count("Snowball"), 4);
}

TEST_F(King, BeyondEightyCellsItNeitherSteersNorAttacksButItsTimersRun) {
  meet();
  nextAttackIs(VOLLEY);
  stepAt(160);  // a volley begins close by
  hero->setPosition(ink::Vector(285 - 80.5f, 35));
  ink::Vector v = king->getVelocity();
  nextAttackIs(DISGUISE);
  int s = stepRun(161, 30);
  EXPECT_EQ(king->getVelocity(), v);
  EXPECT_EQ(count("Snowball"), 1) << "the volley goes on";
  stepAt(320);
  EXPECT_FALSE(king->isDisguised()) << "no attack from beyond 80 cells";
  EXPECT_EQ(king->getVelocity(), v);
  (void)s;
}

// The king just under the castle, the hero beyond it: his chase points partly into the wall,
// and the move refused by the castle is made along the wall instead. Only the king does this,
// and only against scenery: a skunk, or the king against any other HARD object, stays put.
TEST_F(King, SlidesAlongTheCastleWallButNothingElseSlides) {
  struct Case {
    const char* what;
    bool king;
    const char* wallType;
    bool slides;
  } cases[] = {
      {"the king under the castle", true, "Castle", true},
      {"a skunk under the castle", false, "Castle", false},
      {"the king under another HARD object", true, "Boulder", false},
  };
  for (const Case& c : cases) {
    start(1);
    quest_test::ensureSprites({"skunk-king", "skunk-king-rev", "castle"});
    auto* wall = new ink::Object();
    wall->setSprite("castle");
    wall->setType(c.wallType);
    wall->setPosition(ink::Vector(285, 14));
    const ink::Box box = wall->getWorldBox();
    const float bottom = box.getCorner().getY() + box.getVertical();
    hero = new Probe("Warrior", ink::Vector(280, 3));  // above the wall, a little to the left
    ink::Object* mover = c.king ? static_cast<ink::Object*>(new Mephitidae()) : new Skunk();
    const ink::Vector from(298, bottom + mover->getBox().getVertical() / 2 + 0.05f);  // closer than a step
    mover->setPosition(from);
    frames(30);
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(ink::boxIntersectsBox(mover->getWorldBox(), box));
    if (c.slides) {
      EXPECT_LT(mover->getPosition().getX(), from.getX() - 3) << "along the wall, toward the hero";
      EXPECT_EQ(mover->getPosition().getY(), from.getY());
    } else {
      EXPECT_EQ(mover->getPosition(), from);
    }
  }
}

// On a whirling Warrior (whose wider box he already overlaps) the king's chase overshoots the
// hero's centre at every step; his facing holds all the same, and he still turns once the hero
// is clearly to his other side.
TEST_F(King, KeepsHisFacingWhileHeStandsOnAWhirlingWarrior) {
  auto* warrior = new Warrior();
  warrior->setPosition(ink::Vector(200, 50));
  king = new Mephitidae();  // finds the hero before it whirls, as in a fight
  king->setPosition(ink::Vector(203, 50));
  click(ink::Mouse::RIGHT, 10, 10);
  ASSERT_EQ(warrior->getType(), "Warrior-w");
  ASSERT_TRUE(ink::boxIntersectsBox(king->getWorldBox(), warrior->getWorldBox()));
  std::string was = king->getAnimation().getName();
  int changes = 0, overshoots = 0;
  float vx = king->getVelocity().getX();
  for (int f = 0; f < 80; ++f) {
    frames(1);
    if (king->getAnimation().getName() != was) ++changes;
    if ((king->getVelocity().getX() < 0) != (vx < 0)) ++overshoots;
    was = king->getAnimation().getName();
    vx = king->getVelocity().getX();
  }
  EXPECT_GT(overshoots, 40) << "the fixture shows the overshooting chase";
  EXPECT_LE(changes, 2);
  warrior->setPosition(king->getPosition() + ink::Vector(king->getVelocity().getX() < 0 ? 40.0f : -40.0f, 0));
  const bool heroLeft = warrior->getPosition().getX() < king->getPosition().getX();
  frames(Mephitidae::kTurnSteps + 1);
  EXPECT_EQ(king->getAnimation().getName(), heroLeft ? "skunk-king-rev" : "skunk-king");
}

TEST_F(King, DamageLowersTheHealthBarAndAHolyBoltCostsOneMore) {
  meet();
  hurt(3);
  EXPECT_EQ(king->getHealth(), 47);
  EXPECT_EQ(bar->getValue(), 47);
  auto* bolt = quest_test::standIn("HolyBolt", king->getPosition());
  ink::EventCollision touch(king, bolt, king->getPosition());
  EXPECT_EQ(king->eventHandler(&touch), 1);
  EXPECT_EQ(king->getHealth(), 46);
  EXPECT_EQ(bar->getValue(), 46);
}

TEST_F(King, KilledItShakesAndBurstsAndEndsTheFight) {
  new EnemyCounter(4, 0);
  meet();
  frames(1);
  ink::clearParticles();
  hurt(50);
  ink::Handle h = king->getHandle();
  frames(1);
  EXPECT_EQ(ink::world().find(h), nullptr);
  EXPECT_GT(ink::burstParticleCount(), 0);
  EXPECT_EQ(count("Win"), 1) << "the tally's zero opens the victory screen";
}

TEST_F(King, RemovedByF6ItGoesQuietlyButStillEndsTheFight) {
  new EnemyCounter(4, 0);
  meet();
  frames(1);
  ink::clearParticles();
  tap(ink::Keyboard::F6);
  EXPECT_EQ(count("Skunk"), 0);
  EXPECT_EQ(ink::burstParticleCount(), 0);
  EXPECT_EQ(count("Win"), 1);
}

// The death shake moves the whole picture for a few frames; seen here on a still screen away
// from the king (so no burst shows), against the screen once the shake is over.
TEST_F(King, OnlyAKilledKingShakesTheScreen) {
  for (bool killed : {true, false}) {
    start(1);
    SetUp();
    meet();
    auto* marker = new ink::ViewObject();
    marker->setViewString("still");
    marker->setLocation(ink::CENTER_CENTER);
    ink::world().setViewPosition(ink::Vector(80, 72));
    frames(1);
    if (killed) {
      hurt(50);
    } else {
      keyDown(ink::Keyboard::F6);
    }
    std::vector<std::vector<std::string>> screens;
    for (int i = 0; i < 12; ++i) {
      frames(1);
      screens.push_back(screenRows());
    }
    frames(20);
    std::vector<std::string> still = screenRows();
    int shaken = 0;
    for (const auto& screen : screens) shaken += screen != still;
    EXPECT_EQ(count("Skunk"), 0);
    if (killed) {
      EXPECT_GT(shaken, 0);
    } else {
      EXPECT_EQ(shaken, 0) << "F6 removes the king quietly";
    }
  }
}

// A king walking straight down onto the hero keeps the way he faces through every kind of blow:
// only his motion turns him, and straight down has no side to it.
TEST_F(King, KeepsHisFacingWhenHitWalkingStraightDown) {
  enum Blow { DAMAGE, BOLT, STRIKE };
  std::set<std::string> facings;
  for (Blow blow : {DAMAGE, BOLT, STRIKE}) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
      start(1);
      SetUp();
      ink::srand(seed * 7919);  // the king's first facing comes from his random start
      auto* warrior = new Warrior();
      warrior->setPosition(ink::Vector(285, 50));
      king = new Mephitidae();
      const std::string facing = king->getAnimation().getName();
      facings.insert(facing);
      for (int f = 0; f < 90; ++f) {
        if (f % 15 == 10) {
          if (blow == DAMAGE) hurt(1);
          if (blow == BOLT) new HolyBolt(king->getPosition() + ink::Vector(0, 3));
          if (blow == STRIKE) {
            const ink::Vector at = ink::worldToView(king->getPosition());
            click(ink::Mouse::LEFT, at.getX(), at.getY(), 0);
          }
        }
        frames(1);
        ASSERT_EQ(king->getVelocity().getX(), 0) << "blow " << blow << " seed " << seed << " frame " << f;
        ASSERT_EQ(king->getAnimation().getName(), facing) << "blow " << blow << " seed " << seed << " frame " << f;
      }
      EXPECT_LT(king->getHealth(), Mephitidae::kFullHealth) << "blow " << blow << " seed " << seed << " landed";
    }
  }
  EXPECT_EQ(facings, (std::set<std::string>{"skunk-king", "skunk-king-rev"}));
}

}  // namespace

