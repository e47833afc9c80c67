// The desert, swamp and frost skunks: their numbers, the burrow cycle, the stink clouds and
// the frost pulse. A recording probe stands in for the hero they target.
#include "GameFixture.h"
#include "QuestHelpers.h"
#include "combat/EventDamage.h"
#include "combat/EventFreeze.h"
#include "enemies/DesertSkunk.h"
#include "enemies/FrostySkunk.h"
#include "enemies/Skunk.h"
#include "enemies/StinkCloud.h"
#include "enemies/SwampSkunk.h"
#include "ink/EventCollision.h"
#include "ink/EventKeyboard.h"
#include "ink/EventStep.h"
#include "ink/utility.h"

namespace {

using quest_test::Probe;

// The static helpers hand events straight to one skunk without running a frame. A test can
// therefore pick any step number, and nothing moves or is deleted between calls: a skunk may chase
// for hundreds of steps and stay where it was put. Only frames() lets the world act.
class Variants : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ensureArt();
  }
  void restart() {
    // The art is ensured again after every start(), because the tests here compare sprite names
    // without first asking whether the sprite is loaded.
    start(1);
    ensureArt();
  }
  static void ensureArt() {
    quest_test::ensureSprites({"skunk", "skunk-rev", "desert-skunk", "desert-skunk-rev", "swamp-skunk",
                               "swamp-skunk-rev", "frost-skunk", "frost-skunk-rev", "sand", "cloud"});
  }
  // Steps one skunk directly with a chosen step count.
  static void stepAt(Skunk* s, int stepCount) {
    ink::EventStep step(stepCount);
    EXPECT_EQ(s->eventHandler(&step), 1);
  }
  static void damage(Skunk* s, int amount) {
    EventDamage d(amount);
    EXPECT_EQ(s->eventHandler(&d), 1);
  }
  // Returns the handler's result unchecked, so that each test can assert it beside the state it
  // expects.
  static int freeze(Skunk* s) {
    EventFreeze f;
    return s->eventHandler(&f);
  }
};

// Through the rules rather than the numbers: each kind outlasts one point less than its health
// and goes with the next, and shows its own art the way it moves, turning when its way turns.
TEST_F(Variants, EachKindDiesOnTheHitThatEmptiesItsHealthAndFacesTheWayItMoves) {
  struct Case {
    // A plain function pointer, so each lambda has to spell out Skunk* as its return type: one
    // returning DesertSkunk* would not convert.
    Skunk* (*make)();
    int hitsToKill;
    const char* right;
    const char* left;
  } cases[] = {
      {[]() -> Skunk* { return new DesertSkunk(); }, 10, "desert-skunk", "desert-skunk-rev"},
      {[]() -> Skunk* { return new SwampSkunk(); }, 15, "swamp-skunk", "swamp-skunk-rev"},
      {[]() -> Skunk* { return new FrostySkunk(); }, 7, "frost-skunk", "frost-skunk-rev"},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 6; ++i) {  // both directions turn up among a few
      restart();
      Skunk* s = c.make();
      EXPECT_EQ(s->getType(), "Skunk") << "projectiles and the tally know every kind by it";
      const bool left = s->getVelocity().getX() < 0;
      EXPECT_EQ(s->getAnimation().getName(), left ? c.left : c.right);
      // Aims at a point ten cells to the side it is not facing, which forces a turn whichever way
      // the random drift went.
      s->chase(s->getPosition() + ink::Vector(left ? 10.0f : -10.0f, 0));
      EXPECT_EQ(s->getAnimation().getName(), left ? c.right : c.left) << "turned";

      const ink::Handle h = s->getHandle();
      // Stops one hit short: nine for the desert skunk's ten health.
      for (int hit = 1; hit < c.hitsToKill; ++hit) damage(s, 1);
      frames(1);
      // This has to be an ASSERT, since the next line still uses the pointer, which would dangle
      // if the skunk had already gone.
      ASSERT_NE(ink::world().find(h), nullptr) << c.right << " one point short of dying";
      damage(s, 1);
      frames(1);
      EXPECT_EQ(ink::world().find(h), nullptr) << c.right << " on the last point";
    }
  }
}

TEST_F(Variants, VariantsChaseWithinSixtyCellsAtTheirOwnSpeed) {
  struct Case {
    Skunk* (*make)();
    float speed;
  } cases[] = {{[]() -> Skunk* { return new DesertSkunk(); }, 0.2f},
               {[]() -> Skunk* { return new SwampSkunk(); }, 0.08f},
               {[]() -> Skunk* { return new FrostySkunk(); }, 0.15f}};
  for (const Case& c : cases) {
    // The two gaps sit on either side of a strict limit: 59.9 cells is a chase, 60 is not.
    for (float gap : {59.9f, 60.0f}) {
      restart();
      // The hero comes first because a skunk picks its target while it is being constructed.
      auto* hero = new Probe("Rogue", ink::Vector(200, 50));
      Skunk* s = c.make();
      s->setPosition(ink::Vector(200 - gap, 50));
      ink::Vector before = s->getVelocity();
      stepAt(s, 7);  // not a wander step
      if (gap < 60) {
        // The hero is level with the skunk and to its right, so x carries the full speed. The
        // tolerance allows for float rounding in the direction.
        EXPECT_NEAR(s->getVelocity().getX(), c.speed, 1e-6) << gap;
        EXPECT_NEAR(s->getVelocity().getY(), 0, 1e-6);
      } else {
        EXPECT_EQ(s->getVelocity(), before) << "at 60 cells it keeps drifting";
      }
      (void)hero;
    }
  }
}

TEST_F(Variants, DistantVariantsPickANewDirectionEverySixtySteps) {
  new Probe("Rogue", ink::Vector(10, 10));
  auto* s = new SwampSkunk();
  s->setPosition(ink::Vector(300, 90));
  // Step 0 is a multiple of sixty but brings no turn, 40 is the plain skunk's beat and must not
  // count here, and 59 is one short.
  for (int stepCount : {0, 40, 59}) {
    ink::Vector before = s->getVelocity();
    stepAt(s, stepCount);
    EXPECT_EQ(s->getVelocity(), before) << stepCount;
  }
  ink::Vector before = s->getVelocity();
  // The second multiple of sixty, with the hero about 300 cells away and so no chase to explain
  // the change.
  stepAt(s, 120);
  EXPECT_NE(s->getVelocity(), before);
}

TEST_F(Variants, DesertSkunkBurrowsEvery210StepsForSixty) {
  new Probe("Rogue", ink::Vector(10, 10));
  auto* s = new DesertSkunk();
  s->setPosition(ink::Vector(300, 90));  // far from the hero: it drifts
  // Step events 1..209 above ground; the 210th goes under, the burrow's 60th (269) surfaces,
  // and it goes under again 210 steps after it last did.
  for (int step = 1; step <= 480; ++step) {
    stepAt(s, step);
    // Step 210 is the first of the burrow's sixty, so 269 is the last and finds the skunk up
    // again. The next burrow is timed from going under, not from surfacing: 210 + 210 = 420.
    bool under = (step >= 210 && step < 269) || (step >= 420 && step < 479);
    ASSERT_EQ(s->isBuried(), under) << "after step " << step;
    // Above ground the sprite is not checked, because the sand can stay on after surfacing.
    if (under) {
      EXPECT_EQ(s->getAnimation().getName(), "sand");
    }
  }
}

TEST_F(Variants, BuriedDesertSkunkTakesNoDamageButLogsEachEvent) {
  new Probe("Rogue", ink::Vector(10, 10));
  auto* s = new DesertSkunk();
  s->setPosition(ink::Vector(300, 90));
  for (int step = 1; step <= 210; ++step) stepAt(s, step);
  ASSERT_TRUE(s->isBuried());
  // Lines are counted from here, so that the two hits can be told apart from anything logged
  // before.
  int logged = logCount("Received dmg event");
  damage(s, 3);
  // Twice its health, so a hit that got through would have killed it.
  damage(s, 20);
  EXPECT_EQ(s->getHealth(), 10);
  EXPECT_EQ(logCount("Received dmg event"), logged + 2);
  // Runs on past step 269, where it surfaces; from then on damage counts again and 10 - 3 leaves
  // 7.
  for (int step = 211; step <= 270; ++step) stepAt(s, step);
  ASSERT_FALSE(s->isBuried());
  damage(s, 3);
  EXPECT_EQ(s->getHealth(), 7);
  ink::Handle h = s->getHandle();
  damage(s, 7);  // exactly 0 is lethal
  frames(1);
  EXPECT_EQ(ink::world().find(h), nullptr);
}

TEST_F(Variants, SurfacedDesertSkunkShowsSandUntilItTurns) {
  auto* hero = new Probe("Rogue", ink::Vector(150, 50));
  auto* s = new DesertSkunk();
  s->setPosition(ink::Vector(120, 50));  // the hero straight to its right, within 60
  // Sets it moving right, the way it will chase, so that the chase itself brings no turn later on.
  s->setVelocity(ink::Vector(0.1f, 0));
  // Declared outside the loop so that the two single steps further down carry on with 271 and 272.
  int step = 1;
  for (; step <= 270; ++step) stepAt(s, step);  // under at 210, up at 270
  ASSERT_FALSE(s->isBuried());
  EXPECT_EQ(s->getAnimation().getName(), "sand") << "nothing restores its own sprite";
  stepAt(s, step++);
  EXPECT_EQ(s->getAnimation().getName(), "sand") << "chasing on to the right keeps the sand";
  // Thirty cells to the left is still within chase range, so the next step reverses the skunk, and
  // it is the change of direction that sets a sprite.
  hero->setPosition(ink::Vector(90, 50));  // now to its left: the turn shows the skunk again
  stepAt(s, step++);
  EXPECT_EQ(s->getAnimation().getName(), "desert-skunk-rev");
}

TEST_F(Variants, BuriedDesertSkunkStillChasesAndHurtsByTouch) {
  auto* hero = new Probe("Warrior", ink::Vector(150, 50));
  auto* s = new DesertSkunk();
  s->setPosition(ink::Vector(300, 90));
  for (int step = 1; step <= 210; ++step) stepAt(s, step);
  ASSERT_TRUE(s->isBuried());
  // Kept far away until it is under and only then set ten cells from the hero, so that both the
  // chase and the touch happen while buried.
  s->setPosition(ink::Vector(140, 50));
  stepAt(s, 211);
  EXPECT_NEAR(s->getVelocity().getX(), 0.2f, 1e-6);
  // Built by hand because no frame runs here that could bring the two together.
  ink::EventCollision touch(s, hero, hero->getPosition());
  s->eventHandler(&touch);
  EXPECT_EQ(hero->hits, 1);
}

TEST_F(Variants, DesertSkunkThatBurrowsWhileFrozenKeepsItsSpriteYetIsImmune) {
  new Probe("Rogue", ink::Vector(10, 10));
  auto* s = new DesertSkunk();
  s->setPosition(ink::Vector(300, 90));
  // Stops at step 199, still above ground, so that the freeze comes before the burrow.
  for (int step = 1; step < 200; ++step) stepAt(s, step);
  std::string sprite = s->getAnimation().getName();
  EXPECT_EQ(freeze(s), 1);
  EXPECT_TRUE(s->isFrozen());
  // The burrow count runs on through the freeze and reaches 210 on the way. These are only 16 of
  // the 90 frozen steps, so the skunk is buried and frozen at once.
  for (int step = 200; step <= 215; ++step) stepAt(s, step);
  ASSERT_TRUE(s->isBuried());
  EXPECT_TRUE(s->isFrozen());
  EXPECT_EQ(s->getAnimation().getName(), sprite);
  EXPECT_EQ(s->getVelocity(), ink::Vector(0, 0));
  damage(s, 5);
  // Being buried is enough to ward off the damage, even though the sprite does not show it.
  EXPECT_EQ(s->getHealth(), 10);
}

TEST_F(Variants, SwampSkunksLeaveACloudEveryNinetyStepsOnTheSameBeat) {
  new Probe("Rogue", ink::Vector(10, 10));
  auto* a = new SwampSkunk();
  auto* b = new SwampSkunk();
  frames(1);  // step 0 counts: one cloud each
  EXPECT_EQ(count("StinkCloud"), 2);
  frames(89);  // steps 1..89
  EXPECT_EQ(count("StinkCloud"), 2);
  // Read before the frame, since the cloud is dropped where the skunk stands when it gets the
  // step, not where that frame's move takes it.
  ink::Vector at = a->getPosition();  // where it stands on step 90
  frames(1);
  EXPECT_EQ(count("StinkCloud"), 4);
  bool dropped = false;
  // Every cloud is searched because the other skunk's and those of step 0 are in the list too, and
  // their order is not relied on.
  for (ink::Object* c : all("StinkCloud"))
    if (ink::distance(c->getPosition(), at) < 1e-3f) dropped = true;
  EXPECT_TRUE(dropped) << "the cloud is left where the skunk stands";
  (void)b;
}

TEST_F(Variants, FrozenSwampSkunkLeavesNoCloud) {
  new Probe("Rogue", ink::Vector(10, 10));
  auto* s = new SwampSkunk();
  s->setPosition(ink::Vector(300, 90));
  EXPECT_EQ(freeze(s), 1);
  // Steps 0 to 88 are 89 frozen steps, one short of the thaw.
  for (int step = 0; step < 89; ++step) stepAt(s, step);  // frozen, step 0 a cloud beat
  EXPECT_TRUE(s->isFrozen());
  EXPECT_EQ(count("StinkCloud"), 0);
  stepAt(s, 89);  // the 90th frozen step thaws it
  EXPECT_FALSE(s->isFrozen());
  // The beat follows the step number, not the time since the thaw: 90 is a multiple of ninety, so
  // a cloud comes just one step after it.
  stepAt(s, 90);
  EXPECT_EQ(count("StinkCloud"), 1);
}

TEST_F(Variants, SwampSkunkTakesThePlainSkunksDamage) {
  new Probe("Rogue", ink::Vector(10, 10));
  auto* s = new SwampSkunk();
  int logged = logCount("Received dmg event");
  damage(s, 4);
  EXPECT_EQ(s->getHealth(), 11);
  EXPECT_EQ(logCount("Received dmg event"), logged + 1);
}

TEST_F(Variants, FrostPulseFreezesAnActiveHeroWithinEighteenCellsEvery120Steps) {
  // The range includes its limit, unlike the chase: 18 cells freezes, 18.01 does not. Steps 0, 120
  // and 240 are beats and 60 is not. Each case gives a single step, so the count is 0 or 1.
  struct Case {
    float gap;
    bool active;
    int stepCount;
    int freezes;
  } cases[] = {
      {18.0f, true, 120, 1}, {18.01f, true, 120, 0}, {5.0f, false, 120, 0},
      {5.0f, true, 0, 1},    {5.0f, true, 60, 0},    {5.0f, true, 240, 1},
  };
  for (const Case& c : cases) {
    restart();
    auto* hero = new Probe("Wizard", ink::Vector(150, 50));
    auto* s = new FrostySkunk();
    s->setPosition(ink::Vector(150 - c.gap, 50));
    // Set after the skunk is built, when its target is already chosen.
    hero->setActive(c.active);
    stepAt(s, c.stepCount);
    EXPECT_EQ(hero->freezes, c.freezes) << "gap " << c.gap << " active " << c.active << " step " << c.stepCount;
  }
}

TEST_F(Variants, FrostySkunkShrugsOffFreezesButNotDamage) {
  new Probe("Rogue", ink::Vector(10, 10));
  auto* s = new FrostySkunk();
  ink::Vector v = s->getVelocity();
  // The result is still 1: the event counts as handled although it changes neither the speed nor
  // the frozen state.
  EXPECT_EQ(freeze(s), 1);
  EXPECT_FALSE(s->isFrozen());
  EXPECT_EQ(s->getVelocity(), v);
  int logged = logCount("Received dmg event");
  damage(s, 2);
  EXPECT_EQ(s->getHealth(), 5);
  EXPECT_EQ(logCount("Received dmg event"), logged + 1);
}

TEST_F(Variants, DesertAndSwampSkunksFreezeForNinetySteps) {
  new Probe("Rogue", ink::Vector(10, 10));
  Skunk* kinds[] = {new DesertSkunk(), new SwampSkunk()};
  for (Skunk* s : kinds) {
    s->setPosition(ink::Vector(300, 90));
    EXPECT_EQ(freeze(s), 1);
    EXPECT_EQ(s->getVelocity(), ink::Vector(0, 0));
    // What counts is the number of steps received, not their value: 1 to 89 is 89 of them, and the
    // 90th thaws.
    for (int step = 1; step < 90; ++step) stepAt(s, step);
    EXPECT_TRUE(s->isFrozen());
    stepAt(s, 90);
    EXPECT_FALSE(s->isFrozen());
  }
}

TEST_F(Variants, VariantStepsWriteNoEventLogLine) {
  new Probe("Rogue", ink::Vector(10, 10));
  Skunk* kinds[] = {new DesertSkunk(), new SwampSkunk(), new FrostySkunk()};
  int steps = logCount("event type: ink-step");
  for (Skunk* s : kinds) stepAt(s, 3);
  EXPECT_EQ(logCount("event type: ink-step"), steps);
  int keys = logCount("event type: ink-keyboard");
  ink::EventKeyboard f6(ink::Keyboard::F6, ink::KEY_RELEASED);
  // The skunks are only marked for deletion here, so the pointers stay good for the loop below
  // until the frame runs.
  for (Skunk* s : kinds) EXPECT_EQ(s->eventHandler(&f6), 1);
  EXPECT_EQ(logCount("event type: ink-keyboard"), keys + 3) << "the rest goes through the plain skunk";
  ink::EventStep unknown;
  // A step object under another type name is refused with 0, so the handlers go by the type string
  // and not by the C++ class.
  unknown.setType("nothing");
  for (Skunk* s : kinds) EXPECT_EQ(s->eventHandler(&unknown), 0);
  frames(1);
  EXPECT_EQ(count("Skunk"), 0) << "F6 removes every kind";
}

}  // namespace
