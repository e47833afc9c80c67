// The plain skunk: placement, chasing and drifting, touch, damage, freeze, F6 and the tally.
#include <cmath>

#include "GameFixture.h"
#include "combat/EventDamage.h"
#include "combat/EventFreeze.h"
#include "enemies/Skunk.h"
#include "heroes/Player.h"
#include "ink/EventCollision.h"
#include "ink/EventKeyboard.h"
#include "ink/EventOut.h"
#include "ink/Random.h"
#include "ink/utility.h"

namespace {

// Any object with a type of our choosing; counts the damage it is handed.
struct Thing : ink::Object {
  // Adds up amounts, not hits, so a single event of 2 and two events of 1 read the same.
  int damage = 0;
  // HARD is the default so that a Thing occupies its cell, which the placement tests need; the
  // flying bolt asks for SOFT.
  Thing(const char* type, ink::Vector at, ink::Solidness s = ink::HARD) {
    setType(type);
    setSolidness(s);
    setPosition(at);
  }
  // The cast gives null for any event that is not damage, so those leave the sum alone. The result
  // is 1 either way.
  int eventHandler(const ink::Event* e) override {
    if (auto* d = dynamic_cast<const EventDamage*>(e)) damage += d->getDamage();
    return 1;
  }
};

// The readout that the enemy counter is, without its progression.
ink::ViewObject* tally() {
  // The view string is all that ties this readout to the skunks. Tests build it before the first
  // skunk so that it is there to be counted on.
  auto* v = new ink::ViewObject;
  v->setViewString("Skunks Remaining:");
  return v;
}

using SkunkRules = GameFixture;

TEST_F(SkunkRules, IsCountedOnTheTallyWhileItLives) {
  ink::ViewObject* t = tally();
  auto* a = new Skunk;
  new Skunk;
  EXPECT_EQ(t->getValue(), 2);
  ink::world().markForDelete(a);
  frames(1);
  EXPECT_EQ(t->getValue(), 1);
}

TEST_F(SkunkRules, StartsWithFourHealthAndARandomDriftFacingItsWay) {
  // Several seeds check the drift limits and the facing on more than one draw. A horizontal speed
  // of exactly 0 counts as facing right.
  for (int seed = 1; seed <= 6; ++seed) {
    start(seed);
    auto* s = new Skunk;
    EXPECT_EQ(s->getHealth(), 4);
    const ink::Vector v = s->getVelocity();
    EXPECT_LE(std::fabs(v.getX()), 0.25f);
    EXPECT_LE(std::fabs(v.getY()), 0.25f);
    if (ink::resources().getSprite("skunk")) {
      EXPECT_EQ(s->getAnimation().getName(), v.getX() < 0 ? "skunk-rev" : "skunk") << "seed " << seed;
    }
  }
}

// A variant that brings a skunk where one stands (one that splits in two, say) uses this.
struct PlacedSkunk : Skunk {
  explicit PlacedSkunk(ink::Vector at) : Skunk(at) {}
};

TEST_F(SkunkRules, APlacedSkunkStandsWhereItIsToldEvenOnAnotherAndDrawsOnlyItsDrift) {
  ink::ViewObject* t = tally();
  const ink::Vector at(101.5f, 40.25f);
  new Thing("Rock", at);  // an occupied cell: no walk to a free one
  ink::srand(9);
  // The vertical part is drawn before the horizontal one. Subtracting in double and then narrowing
  // to float repeats the skunk's own rounding, which the exact comparison below depends on.
  const float vy = static_cast<float>(static_cast<double>(ink::rand() / 65534.0f) - 0.25);
  const float vx = static_cast<float>(static_cast<double>(ink::rand() / 65534.0f) - 0.25);
  // Taken as the draw that must come next. If the constructor used one draw more or fewer than
  // two, the value after it would differ.
  const int third = ink::rand();
  ink::srand(9);
  auto* s = new PlacedSkunk(at);
  EXPECT_EQ(s->getPosition(), at);
  EXPECT_EQ(s->getVelocity(), ink::Vector(vx, vy)) << "its drift is the first two draws";
  EXPECT_EQ(ink::rand(), third) << "no draw for a position";
  EXPECT_EQ(s->getHealth(), 4);
  EXPECT_EQ(t->getValue(), 1);
}

TEST_F(SkunkRules, PlacementMovesRightInStepsOfTenPastOccupiedCells) {
  // A skunk that wide could still overlap a rock one step of ten behind it, so the number of steps
  // would no longer equal the number of rocks.
  if (spriteSize("skunk").getX() >= 10) GTEST_SKIP() << "the skunk art is 10 or more cells wide";
  struct Case {
    int blocked;  // cells blocked at the drawn spot, +10, +20, ...
  } cases[] = {{0}, {1}, {2}, {40}};
  for (const Case& c : cases) {
    start(7);
    ink::srand(7);
    const int y = ink::rand() % 96;
    const int x = ink::rand() % 320;
    // The rocks draw no random numbers, so seeding before they are built still gives the skunk the
    // predicted cell, row first.
    ink::srand(7);
    for (int i = 0; i < c.blocked; ++i) new Thing("Rock", ink::Vector(x + 10 * i, y));
    auto* s = new Skunk;
    // With two rocks and a drawn x of 100, the rocks stand at 100 and 110 and the skunk lands on
    // 120. Forty rocks push it 400 cells right, beyond the 320 columns, so the walk neither wraps
    // nor stops at the edge.
    EXPECT_EQ(s->getPosition(), ink::Vector(x + 10 * c.blocked, y)) << c.blocked << " blocked";
  }
}

TEST_F(SkunkRules, ChasesAHeroCloserThanForty) {
  // The limit is strict: 39.9 cells starts a chase, exactly 40 does not.
  struct Case {
    float distance;
    bool chases;
  } cases[] = {{39.9f, true}, {40.0f, false}, {5, true}};
  for (const Case& c : cases) {
    start(1);
    new Player;  // at (160, 48)
    auto* s = new Skunk;
    s->setPosition(ink::Vector(160 + c.distance, 48));
    const ink::Vector before = s->getVelocity();
    frames(1);  // step 0: never a new random direction
    // The hero is straight to the left, so the whole chase speed of 0.1 goes into a negative x.
    if (c.chases) EXPECT_EQ(s->getVelocity(), ink::Vector(-0.1f, 0)) << c.distance;
    else EXPECT_EQ(s->getVelocity(), before) << c.distance;
  }
}

TEST_F(SkunkRules, ADistantSkunkTakesANewDirectionAtMultiplesOfFortySteps) {
  new Player;
  auto* s = new Skunk;
  s->setPosition(ink::Vector(20, 48));
  std::vector<int> changedAt;
  for (int f = 0; f <= 120; ++f) {
    // Read before the frame runs, because this is the step number the skunk will be given in it.
    // The 121 rounds cover steps 0 to 120, and step 0 brings no change although it is a multiple
    // of forty.
    const int step = ink::game().getStepCount();
    const ink::Vector before = s->getVelocity();
    frames(1);
    if (s->getVelocity() != before) changedAt.push_back(step);
    s->setPosition(ink::Vector(20, 48));  // keep it far from the hero
  }
  EXPECT_EQ(changedAt, (std::vector<int>{40, 80, 120}));
}

TEST_F(SkunkRules, WithoutAHeroItKeepsDrifting) {
  auto* s = new Skunk;
  EXPECT_FALSE(ink::world().find(s->getTarget()));
  // These steps pass 40 and 80, where a distant skunk would turn, with a target handle that finds
  // nothing.
  frames(100);
  EXPECT_EQ(count("Skunk"), 1);
}

TEST_F(SkunkRules, TargetsTheLastHeroInWorldOrder) {
  new Player;
  auto* second = new Thing("Cleric", ink::Vector(10, 10));
  // Built after the cleric yet not chosen: the type has to be a hero's exactly, and "Warrior-w" is
  // not one. The target is already set when the constructor returns, so heroes must exist before
  // the skunk.
  new Thing("Warrior-w", ink::Vector(20, 20));
  auto* s = new Skunk;
  EXPECT_EQ(s->getTarget(), second->getHandle());
}

TEST_F(SkunkRules, CollisionsHurtTheHeroByOneAndAHolyBoltHurtsTheSkunk) {
  // Most types appear in one order only, but Player and HolyBolt come in both, since the skunk may
  // be either object of the collision. A bolt takes one of its four health and leaves 3.
  struct Case {
    const char* other;  // the type of the object the skunk meets
    bool skunkMoves;    // the skunk is object 1
    int otherDamage;
    int skunkHealth;
  } cases[] = {
      {"Player", true, 1, 4},   {"Player", false, 1, 4},   {"Warrior", true, 1, 4},   {"Wizard", true, 1, 4},
      {"Rogue", true, 1, 4},    {"Cleric", false, 1, 4},   {"Warrior-w", true, 0, 4}, {"Skunk", true, 0, 4},
      {"HolyBolt", true, 0, 3}, {"HolyBolt", false, 0, 3}, {"Tree", true, 0, 4},
  };
  for (const Case& c : cases) {
    start(1);
    auto* s = new Skunk;
    auto* other = new Thing(c.other, ink::Vector(5, 5));
    // The event goes straight to the skunk's handler, so the distance between the two objects
    // plays no part.
    ink::EventCollision e = c.skunkMoves ? ink::EventCollision(s, other, {}) : ink::EventCollision(other, s, {});
    EXPECT_EQ(s->eventHandler(&e), 1);
    EXPECT_EQ(other->damage, c.otherDamage) << c.other;
    EXPECT_EQ(s->getHealth(), c.skunkHealth) << c.other;
  }
}

TEST_F(SkunkRules, TouchingThePlainHeroThroughTheEngine) {
  auto* hero = new Player;
  auto* s = new Skunk;
  // Two cells from the hero, well inside the chase range, so the skunk keeps pressing against it
  // for all 30 frames.
  s->setPosition(ink::Vector(162, 48));
  frames(30);
  EXPECT_EQ(hero->getHealth(), 9) << "one touch; the hero's invulnerability holds off the rest";
  EXPECT_LT(ink::distance(s->getPosition(), hero->getPosition()), 3);
}

TEST_F(SkunkRules, AHolyBoltFlyingIntoItThroughTheEngine) {
  auto* s = new Skunk;
  s->setPosition(ink::Vector(100, 50));
  s->setVelocity(ink::Vector(0, 0));
  auto* bolt = new Thing("HolyBolt", ink::Vector(90, 50), ink::SOFT);
  // A speed of 10 covers the gap from x 90 to x 100 in the single frame below. With no hero
  // present the skunk has nothing to chase and stays put.
  bolt->setVelocity(ink::Vector(10, 0));
  frames(1);
  EXPECT_EQ(s->getHealth(), 3);
}

TEST_F(SkunkRules, DamageKillsBelowOneHealthAtTheEndOfTheFrame) {
  // Hits add up against four health: 3 in total leaves 1 and it lives, 4 leaves 0 and it dies, and
  // 9 overshoots with the same end.
  struct Case {
    std::vector<int> hits;
    bool survives;
  } cases[] = {{{1, 1, 1}, true}, {{1, 1, 1, 1}, false}, {{4}, false}, {{3}, true}, {{9}, false}};
  for (const Case& c : cases) {
    start(1);
    auto* s = new Skunk;
    // The handle is kept because the pointer must not be used once the frame has deleted the
    // skunk; looking up the handle then simply finds nothing.
    const ink::Handle h = s->getHandle();
    for (int amount : c.hits) {
      EventDamage d(amount);
      EXPECT_EQ(s->eventHandler(&d), 1);
    }
    EXPECT_TRUE(ink::world().find(h)) << "still there until the frame ends";
    frames(1);
    EXPECT_EQ(static_cast<bool>(ink::world().find(h)), c.survives) << c.hits.size() << " hits";
  }
  EXPECT_GE(logCount("Received dmg event"), 1);
}

TEST_F(SkunkRules, FreezeStopsItForNinetyStepsAndASecondOneRestarts) {
  new Player;
  auto* s = new Skunk;
  s->setPosition(ink::Vector(160, 10));  // 38 cells from the hero: it chases when free
  EventFreeze freeze;
  EXPECT_EQ(s->eventHandler(&freeze), 1);
  EXPECT_TRUE(s->isFrozen());
  EXPECT_EQ(s->getVelocity(), ink::Vector(0, 0));
  frames(50);
  EXPECT_EQ(s->getPosition(), ink::Vector(160, 10));
  s->eventHandler(&freeze);
  // Had the second freeze been ignored, the thaw would have come 40 frames after it, on the 90th
  // overall. Still being frozen after 89 more shows that the count began again.
  frames(89);
  EXPECT_TRUE(s->isFrozen());
  EXPECT_EQ(s->getVelocity(), ink::Vector(0, 0));
  frames(1);
  EXPECT_FALSE(s->isFrozen());
  // The hero stands at y 48, below the skunk at y 10, so the chase is a positive y.
  EXPECT_EQ(s->getVelocity(), ink::Vector(0, 0.1f)) << "the thawing step already chases";
}

TEST_F(SkunkRules, LeavingTheWorldPutsItOnARandomCell) {
  auto* s = new Skunk;
  // One step of 1 takes it to 320.5, past the last column.
  s->setPosition(ink::Vector(319.5f, 50));
  s->setVelocity(ink::Vector(1, 0));
  frames(1);
  const ink::Vector p = s->getPosition();
  EXPECT_TRUE(p.getX() >= 0 && p.getX() < 320 && p.getY() >= 0 && p.getY() < 96);
  // Cells are drawn as whole numbers. A skunk merely wrapped or pushed back would most likely keep
  // a fraction.
  EXPECT_EQ(p.getX(), std::floor(p.getX()));
  ink::EventOut out;
  EXPECT_EQ(s->eventHandler(&out), 1);
}

TEST_F(SkunkRules, F6RemovesEverySkunkWhateverTheAction) {
  for (ink::EventKeyboardAction action : {ink::KEY_PRESSED, ink::KEY_DOWN, ink::KEY_RELEASED}) {
    start(1);
    ink::ViewObject* t = tally();
    for (int i = 0; i < 5; ++i) new Skunk;
    ink::EventKeyboard f6(ink::Keyboard::F6, action);
    // Handed to the world directly, so that each action can be tried; the tap at the end takes the
    // route through the engine's input.
    ink::world().onEvent(&f6);
    ink::EventKeyboard other(ink::Keyboard::F5, action);
    ink::world().onEvent(&other);
    frames(1);
    EXPECT_EQ(count("Skunk"), 0) << "action " << action;
    EXPECT_EQ(t->getValue(), 0);
  }
  start(1);
  for (int i = 0; i < 3; ++i) new Skunk;
  tap(ink::Keyboard::F6);
  EXPECT_EQ(count("Skunk"), 0) << "through the engine";
}

TEST_F(SkunkRules, LogsEveryEventItHandles) {
  auto* s = new Skunk;
  frames(2);
  EXPECT_GE(logCount("event type: ink-step"), 2);
  EventDamage d(1);
  s->eventHandler(&d);
  EXPECT_EQ(logCount("event type: damage"), 1);
  EXPECT_EQ(logCount("Received dmg event"), 1);
  ink::Event unknown("something");
  // An unknown event is logged too, although the result 0 says it was not handled.
  EXPECT_EQ(s->eventHandler(&unknown), 0);
  EXPECT_EQ(logCount("event type: something"), 1);
}

}  // namespace
