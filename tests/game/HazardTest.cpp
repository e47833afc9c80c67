// The stink cloud, the mushroom and the king's snowball.
#include "GameFixture.h"
#include "QuestHelpers.h"
#include "combat/Snowball.h"
#include "enemies/Mushroom.h"
#include "enemies/StinkCloud.h"
#include "ink/EventCollision.h"
#include "ink/EventKeyboard.h"
#include "ink/EventOut.h"
#include "ink/EventStep.h"
#include "ink/Random.h"

namespace {

using quest_test::Probe;
using Hazards = GameFixture;

// One row per object type, shared by the cloud and snowball tests. The Cleric is the row where the
// two hazards differ: immune to the cloud, hurt by the snowball.
struct Victim {
  const char* type;
  bool hurtByCloud;
  bool hurtBySnowball;
};
// clang-format off
constexpr Victim kVictims[] = {
    {"Player", true, true},   {"Warrior", true, true},  {"Wizard", true, true},
    {"Rogue", true, true},    {"Cleric", false, true},  {"Warrior-w", false, false},
    {"Skunk", false, false},  {"Fireball", false, false}, {"Snowball", false, false},
};
// clang-format on

TEST_F(Hazards, StinkCloudHurtsEveryHeroButTheClericOnEachMoveInsideIt) {
  for (const Victim& v : kVictims) {
    start(1);
    auto* cloud = new StinkCloud(ink::Vector(50, 50));
    EXPECT_EQ(cloud->getType(), "StinkCloud");
    EXPECT_EQ(cloud->getSolidness(), ink::SOFT);
    EXPECT_EQ(cloud->getAltitude(), 2);
    auto* probe = new Probe(v.type, ink::Vector(50, 50));
    probe->setSolidness(ink::SOFT);  // a HARD hero passes it all the same: the cloud never blocks
    // Moves the probe directly to x 50.1, 50.2 and 50.3, all still over the cloud. Each move
    // raises its own collision, hence 3 hits, and no velocity is left to carry it on afterwards.
    for (int i = 1; i <= 3; ++i) ink::world().moveObject(probe, ink::Vector(50 + 0.1f * i, 50));
    EXPECT_EQ(probe->hits, v.hurtByCloud ? 3 : 0) << v.type;
    frames(5);  // standing still inside it hurts nobody
    EXPECT_EQ(probe->hits, v.hurtByCloud ? 3 : 0) << v.type;
    EXPECT_EQ(count("StinkCloud"), 1) << "the cloud is not used up";
  }
}

TEST_F(Hazards, StinkCloudReadsTheHeroFromEitherSideOfTheCollision) {
  auto* cloud = new StinkCloud(ink::Vector(50, 50));
  auto* rogue = new Probe("Rogue");
  auto* skunk = new Probe("Skunk");
  ink::EventCollision heroMoved(rogue, cloud, ink::Vector(50, 50));
  // The cloud is neither party of this event. Handing it over directly shows that the handler
  // looks for a hero in the second place as well as the first, giving 1 + 1 = 2 hits.
  ink::EventCollision heroStruck(skunk, rogue, ink::Vector(50, 50));
  EXPECT_EQ(cloud->eventHandler(&heroMoved), 1);
  EXPECT_EQ(cloud->eventHandler(&heroStruck), 1);
  EXPECT_EQ(rogue->hits, 2);
  EXPECT_EQ(skunk->hits, 0);
  ink::EventStep step(3);
  EXPECT_EQ(cloud->eventHandler(&step), 0);
}

TEST_F(Hazards, MushroomRestsAtRandomCellAndPuffsWhenItsWaitRunsOut) {
  ink::srand(7);
  // Draws the expected values in the order the constructor must use: y, then x, then the wait.
  // Declarators in one declaration are evaluated left to right, so this order is fixed; swapping
  // them, or an extra draw in the constructor, would break the match.
  int y = ink::rand() % 96, x = ink::rand() % 320, wait = ink::rand() % 360;
  // Seeding again rewinds the generator, so the mushroom draws the same three numbers.
  ink::srand(7);
  auto* m = new Mushroom();
  EXPECT_EQ(m->getType(), "Mushroom");
  EXPECT_EQ(m->getPosition(), ink::Vector(x, y));
  EXPECT_EQ(m->getPuffTimer(), wait);
  EXPECT_EQ(m->getSolidness(), ink::SOFT);
  EXPECT_EQ(m->getAltitude(), 0);
  EXPECT_EQ(m->getAnimation().getName(), "shroom");
}

// Steps a mushroom with chosen step counts until its wait is down to 1.
void bringWaitToOne(Mushroom* m) {
  ink::EventStep step(1);  // not a multiple of 30: nothing rests meanwhile
  while (m->getPuffTimer() != 1) m->eventHandler(&step);
}

// The step count at which a mushroom puffs decides how long it shows "shroom-active".
TEST_F(Hazards, MushroomShowsItsPuffUntilTheNextMultipleOfThirty) {
  // A puff shows from its own step up to the one before the next multiple of 30. Puffed at 31 it
  // shows for steps 31 to 59, which is 29; puffed at 30 it lasts through 59, which is 30.
  struct Case {
    int puffStep;
    int activeSteps;  // steps, the puff's own included, that show "shroom-active"
  } cases[] = {{30, 30}, {31, 29}, {59, 1}};
  for (const Case& c : cases) {
    Mushroom* m = nullptr;
    for (;;) {  // a mushroom whose next wait outlasts the puff, so no second puff blurs it
      m = new Mushroom();
      // With the wait at 1, the very next step is the puff, so the test can choose the step count
      // it happens on.
      bringWaitToOne(m);
      ink::EventStep puff(c.puffStep);
      EXPECT_EQ(m->eventHandler(&puff), 1);
      ASSERT_EQ(m->getAnimation().getName(), "shroom-active") << c.puffStep;
      // The puff has already drawn the next wait, so it can be compared with the steps about to be
      // counted.
      if (m->getPuffTimer() > c.activeSteps) break;
    }
    // Starts at 1 because the puff's own step already showed the active sprite.
    int active = 1;
    for (int s = c.puffStep + 1;; ++s) {
      ink::EventStep step(s);
      m->eventHandler(&step);
      if (m->getAnimation().getName() != "shroom-active") break;
      ++active;
    }
    EXPECT_EQ(active, c.activeSteps) << "puffed at step " << c.puffStep;
  }
}

TEST_F(Hazards, MushroomWithNoWaitPuffsOnItsFirstStep) {
  auto* m = new Mushroom();
  bringWaitToOne(m);
  // A count of 1 is no multiple of 30, so the puff is not put to rest in the same step.
  ink::EventStep step(1);
  m->eventHandler(&step);  // the wait reaches 0 here: this is the puff
  EXPECT_EQ(m->getAnimation().getName(), "shroom-active");
  ink::EventKeyboard key(ink::Keyboard::A, ink::KEY_PRESSED);
  EXPECT_EQ(m->eventHandler(&key), 0);
}

TEST_F(Hazards, SnowballFliesAtTwoCellsAStepTowardItsAim) {
  auto* s = new Snowball(ink::Vector(10, 10), ink::Vector(13, 14));
  EXPECT_EQ(s->getType(), "Snowball");
  EXPECT_EQ(s->getSolidness(), ink::SOFT);
  EXPECT_EQ(s->getAltitude(), 0);
  EXPECT_EQ(s->getPosition(), ink::Vector(10, 10));
  // The aim is (3, 4) away, a distance of 5, so the direction is (0.6, 0.8) and two cells a step
  // give (1.2, 1.6). Five frames then add (6, 8) to the start.
  EXPECT_NEAR(s->getVelocity().getX(), 1.2f, 1e-5);
  EXPECT_NEAR(s->getVelocity().getY(), 1.6f, 1e-5);
  frames(5);
  EXPECT_NEAR(s->getPosition().getX(), 16, 1e-4);
  EXPECT_NEAR(s->getPosition().getY(), 18, 1e-4);
}

TEST_F(Hazards, SnowballAimedAtItsOwnCellStaysAndMeltsAfter180Steps) {
  auto* s = new Snowball(ink::Vector(40, 40), ink::Vector(40, 40));
  ink::Handle h = s->getHandle();
  // With the aim on the start there is no direction to scale, and the velocity must come out as
  // plain zero.
  EXPECT_EQ(s->getVelocity(), ink::Vector(0, 0));
  // Stops one step short of the limit, so the two checks pin the melting to step 180 exactly.
  frames(179);
  ASSERT_TRUE(alive(s, h));
  EXPECT_EQ(s->getPosition(), ink::Vector(40, 40));
  frames(1);
  // Looked up by handle, since the pointer may no longer be used once the snowball is gone.
  EXPECT_EQ(ink::world().find(h), nullptr);
}

TEST_F(Hazards, SnowballFliesOnOutsideTheWorld) {
  auto* s = new Snowball(ink::Vector(310, 50), ink::Vector(400, 50));
  ink::Handle h = s->getHandle();
  ink::EventOut out;
  EXPECT_EQ(s->eventHandler(&out), 0);
  // Thirty steps of 2 cells lead from 310 to 370, well past the edge and well within the 180 steps
  // it lasts.
  frames(30);
  ASSERT_TRUE(alive(s, h));
  EXPECT_GT(s->getPosition().getX(), 320);
}

TEST_F(Hazards, SnowballHurtsAHeroOnEveryCollisionAndFliesOn) {
  for (const Victim& v : kVictims) {
    start(1);
    auto* s = new Snowball(ink::Vector(10, 10), ink::Vector(30, 10));
    ink::Handle h = s->getHandle();
    auto* probe = new Probe(v.type);
    auto* other = new Probe("Tree");
    ink::EventCollision asMover(probe, s, ink::Vector(10, 10));
    ink::EventCollision asStruck(s, probe, ink::Vector(10, 10));
    // No hero takes part here, yet the handler still returns 1: the collision counts as handled
    // even when nobody is hurt.
    ink::EventCollision neither(s, other, ink::Vector(10, 10));
    EXPECT_EQ(s->eventHandler(&asMover), 1);
    EXPECT_EQ(s->eventHandler(&asStruck), 1);
    EXPECT_EQ(s->eventHandler(&neither), 1);
    EXPECT_EQ(probe->hits, v.hurtBySnowball ? 2 : 0) << v.type;
    // Two deliveries at 1 damage each.
    EXPECT_EQ(probe->damage, v.hurtBySnowball ? 2 : 0) << v.type;
    // Runs a frame so that a deletion requested by the handler would have taken effect before the
    // check.
    frames(1);
    EXPECT_TRUE(alive(s, h)) << "a hit does not use the snowball up";
  }
}

TEST_F(Hazards, SnowballThroughAStandingHeroHitsItWhileItOverlaps) {
  auto* probe = new Probe("Wizard", ink::Vector(30, 10));
  auto* s = new Snowball(ink::Vector(20, 10), ink::Vector(60, 10));
  ink::Handle h = s->getHandle();
  // Twelve steps of 2 cells carry it from 20 to 44, beyond the hero at 30. The number of hits
  // depends on the box sizes, so at least one is asked for.
  frames(12);
  EXPECT_GE(probe->hits, 1);
  EXPECT_TRUE(alive(s, h));
  EXPECT_GT(s->getPosition().getX(), 40);
}

}  // namespace
