// The world's objects: listing, boxes, velocity, moves with collisions, the view and readouts.
#include <algorithm>
#include <cmath>

#include "EngineFixture.h"
#include "ink/DisplayManager.h"
#include "ink/EventView.h"
#include "ink/ViewObject.h"
#include "ink/utility.h"

namespace {

using inktest::Engine;
using inktest::Probe;
using Journal = std::vector<std::string>;

// World and view are the same 80 x 24 box at the origin, so world and screen positions agree
// unless a test sets its own.
class World : public Engine {
 protected:
  void SetUp() override {
    // The base goes first: it starts the engine, whose world the next lines change.
    Engine::SetUp();
    ink::world().setBoundary(ink::Box(ink::Vector(0, 0), 80, 24));
    ink::world().setView(ink::Box(ink::Vector(0, 0), 80, 24));
  }
};

// Compares lists by type name, so a failure shows readable names and not addresses.
std::vector<std::string> types(const ink::ObjectList& list) {
  std::vector<std::string> out;
  for (ink::Object* o : list) out.push_back(o->getType());
  return out;
}

// b is made inactive before a, yet a comes first among the inactive ones: both groups keep the
// order of creation, not of deactivation. Type queries follow the same order and include inactive
// objects, and so does the count.
TEST_F(World, ListsActiveObjectsInCreationOrderThenInactiveOnes) {
  auto* a = new Probe("a");
  auto* b = new Probe("b");
  new Probe("c");
  auto* d = new Probe("a");
  b->setActive(false);
  a->setActive(false);
  EXPECT_EQ(types(ink::world().getAllObjects()), (std::vector<std::string>{"c", "a"}));
  EXPECT_EQ(types(ink::world().getAllObjects(true)), (std::vector<std::string>{"c", "a", "a", "b"}));
  ink::ObjectList as = ink::world().objectsOfType("a");
  EXPECT_EQ(as, (ink::ObjectList{d, a}));
  EXPECT_TRUE(ink::world().objectsOfType("nothing").empty());
  EXPECT_EQ(ink::world().objectCount(), 4u);
}

// The box is relative to the position, starting half its size up and left: 5 x 3 starts at (-2.5,
// -1.5), which at (10, 10) is (7.5, 8.5) in the world. Without a sprite the box is 1 x 1.
TEST_F(World, BoxComesFromTheSpriteCentredOnThePosition) {
  ASSERT_TRUE(inktest::loadSprite("wide", inktest::spriteText(5, 3, {"#####\n#####\n#####"})));
  auto* o = new Probe("o");
  o->setPosition(ink::Vector(10, 10));
  ink::Box plain = o->getBox();
  EXPECT_EQ(plain.getCorner(), ink::Vector(-0.5f, -0.5f));
  EXPECT_EQ(plain.getHorizontal(), 1);
  EXPECT_EQ(plain.getVertical(), 1);
  EXPECT_EQ(o->setSprite("no such label"), -1);
  EXPECT_EQ(o->getBox().getHorizontal(), 1);
  EXPECT_EQ(o->getAnimation().getSprite(), nullptr);
  ASSERT_EQ(o->setSprite("wide"), 0);
  EXPECT_EQ(o->getBox().getCorner(), ink::Vector(-2.5f, -1.5f));
  EXPECT_EQ(o->getWorldBox().getCorner(), ink::Vector(7.5f, 8.5f));
  EXPECT_EQ(o->getWorldBox().getHorizontal(), 5);
  EXPECT_EQ(o->getWorldBox().getVertical(), 3);
  EXPECT_EQ(o->setSprite("no such label"), -1);  // and a failed change keeps the old one
  EXPECT_EQ(o->getAnimation().getName(), "wide");
}

// Speed and direction are kept apart, so either may be set first and a speed of 0 loses nothing.
// Velocity is zero until both are there.
TEST_F(World, VelocityKeepsADirectionAndASpeed) {
  auto* o = new Probe("o");
  o->setSpeed(2);  // still: a speed without a direction
  EXPECT_FLOAT_EQ(o->getSpeed(), 2);
  EXPECT_EQ(o->getVelocity(), ink::Vector(0, 0));
  // The length of the given direction does not count: (0, -5) becomes (0, -1), and with the speed
  // of 2 the velocity is (0, -2).
  o->setDirection(ink::Vector(0, -5));
  EXPECT_EQ(o->getVelocity(), ink::Vector(0, -2));
  o->setVelocity(ink::Vector(0.3f, -0.7f));
  EXPECT_EQ(o->getVelocity(), ink::Vector(0.3f, -0.7f));  // exactly what was given
  o->setVelocity(ink::Vector(3, 4));
  EXPECT_FLOAT_EQ(o->getSpeed(), 5);
  // (3, 4) has length 5 and direction (0.6, 0.8), so a speed of 10 gives (6, 8). The product may
  // round, hence the float comparison.
  o->setSpeed(10);
  EXPECT_FLOAT_EQ(o->getVelocity().getX(), 6);
  EXPECT_FLOAT_EQ(o->getVelocity().getY(), 8);
  o->setSpeed(0);  // stopping keeps the direction for the next start
  EXPECT_EQ(o->getVelocity(), ink::Vector(0, 0));
  o->setSpeed(5);
  EXPECT_FLOAT_EQ(o->getVelocity().getX(), 3);
  EXPECT_FLOAT_EQ(o->getVelocity().getY(), 4);
}

TEST_F(World, TheFrameMovesActiveObjectsByTheirVelocity) {
  auto* o = new Probe("o");
  o->setPosition(ink::Vector(10, 10));
  o->setVelocity(ink::Vector(1, 0.5f));
  auto* still = new Probe("still");
  still->setPosition(ink::Vector(30, 10));
  still->setVelocity(ink::Vector(1, 0));
  still->setActive(false);
  ink::game().runFrames(3);
  // Three frames add 3 x (1, 0.5) to (10, 10). These numbers are exact in binary, so plain
  // equality will do.
  EXPECT_EQ(o->getPosition(), ink::Vector(13, 11.5f));
  EXPECT_EQ(still->getPosition(), ink::Vector(30, 10));
}

// The mover reaches 11 and 12 in the first two frames. At 12 its box ends at 12.5, where the
// wall's begins; touching is not a collision. Frames three and four try for 13, are refused, and
// tell both objects each time: four entries.
TEST_F(World, MovingByVelocityIntoAHardWallStopsThereAndCollidesEveryFrame) {
  auto* o = new Probe("mover", &j);
  o->setPosition(ink::Vector(10, 10));
  o->setVelocity(ink::Vector(1, 0));
  auto* wall = new Probe("wall", &j);
  wall->setPosition(ink::Vector(13, 10));
  ink::game().runFrames(4);
  EXPECT_EQ(o->getPosition(), ink::Vector(12, 10));
  EXPECT_EQ(j, (Journal{"mover ink-collision mover wall", "wall ink-collision mover wall",
                        "mover ink-collision mover wall", "wall ink-collision mover wall"}));
}

// What one pair of kinds should do: collides means both objects get the event, blocks means the
// mover stays where it was. The tests find PrintTo by argument lookup and use it to describe a
// failing case.
struct SolidCase {
  ink::Solidness mover, other;
  bool collides, blocks;
  friend void PrintTo(const SolidCase& c, std::ostream* out) { *out << c.mover << " moving into " << c.other; }
};

class Solidness : public World, public ::testing::WithParamInterface<SolidCase> {};

// getCollisions asks what a move would meet; moveObject makes the move and sends the events. The
// journal is checked after both, so it also shows that asking sends nothing. -1 means blocked, and
// 0 means moved even if there was a collision.
TEST_P(Solidness, PairsCollideAndBlockByTheirKinds) {
  const SolidCase& c = GetParam();
  auto* mover = new Probe("mover", &j);
  auto* other = new Probe("other", &j);
  mover->setSolidness(c.mover);
  other->setSolidness(c.other);
  mover->setPosition(ink::Vector(10, 10));
  other->setPosition(ink::Vector(12, 10));
  EXPECT_EQ(ink::world().getCollisions(mover, ink::Vector(12, 10)).size(), c.collides ? 1u : 0u);
  int result = ink::world().moveObject(mover, ink::Vector(12, 10));
  EXPECT_EQ(result, c.blocks ? -1 : 0);
  EXPECT_EQ(mover->getPosition(), c.blocks ? ink::Vector(10, 10) : ink::Vector(12, 10));
  Journal expected;
  if (c.collides) expected = {"mover ink-collision mover other", "other ink-collision mover other"};
  EXPECT_EQ(j, expected);
}

// All nine ordered pairs of the three kinds. Only hard into hard blocks, and a spectral object on
// either side means no collision at all.
INSTANTIATE_TEST_SUITE_P(
    AllPairs, Solidness,
    ::testing::Values(SolidCase{ink::HARD, ink::HARD, true, true}, SolidCase{ink::HARD, ink::SOFT, true, false},
                      SolidCase{ink::HARD, ink::SPECTRAL, false, false}, SolidCase{ink::SOFT, ink::HARD, true, false},
                      SolidCase{ink::SOFT, ink::SOFT, true, false}, SolidCase{ink::SOFT, ink::SPECTRAL, false, false},
                      SolidCase{ink::SPECTRAL, ink::HARD, false, false},
                      SolidCase{ink::SPECTRAL, ink::SOFT, false, false},
                      SolidCase{ink::SPECTRAL, ink::SPECTRAL, false, false}));

// At (10, 10) the mover covers x from 8.5 to 11.5 and so meets both the soft object at 11 and the
// hard one at 9. The hard one blocks the move, but the soft one still gets its collision, and the
// events come in order of creation.
TEST_F(World, ABlockedMoveStillReportsEveryOverlap) {
  ASSERT_TRUE(inktest::loadSprite("big", inktest::spriteText(3, 1, {"###"})));
  auto* mover = new Probe("mover", &j);
  mover->setSprite("big");
  mover->setPosition(ink::Vector(10, 5));
  auto* soft = new Probe("soft", &j);
  soft->setSolidness(ink::SOFT);
  soft->setPosition(ink::Vector(11, 10));
  auto* hard = new Probe("hard", &j);
  hard->setPosition(ink::Vector(9, 10));
  new Probe("elsewhere", &j);
  EXPECT_EQ(ink::world().getCollisions(mover, ink::Vector(10, 10)), (ink::ObjectList{soft, hard}));
  EXPECT_EQ(ink::world().moveObject(mover, ink::Vector(10, 10)), -1);
  EXPECT_EQ(j, (Journal{"mover ink-collision mover soft", "soft ink-collision mover soft",
                        "mover ink-collision mover hard", "hard ink-collision mover hard"}));
}

// A hard object blocks only when the move would start an overlap; one that exists already does not
// hold the mover. Without that exception, two objects spawned together could never part.
TEST_F(World, OverlappingObjectsCanMoveApart) {
  auto* a = new Probe("a");
  auto* b = new Probe("b");
  a->setPosition(ink::Vector(10, 10));
  b->setPosition(ink::Vector(10.5f, 10));                           // spawned on top of each other
  EXPECT_EQ(ink::world().moveObject(a, ink::Vector(9.8f, 10)), 0);  // still overlapping, not stuck
  EXPECT_EQ(ink::world().moveObject(a, ink::Vector(8, 10)), 0);
  EXPECT_EQ(ink::world().moveObject(a, ink::Vector(10, 10)), -1);  // apart now: a new overlap blocks
  // Two overlapping objects moving apart by velocity get free within a frame or two.
  b->setVelocity(ink::Vector(1, 0));
  auto* c = new Probe("c");
  c->setPosition(ink::Vector(11, 10));
  c->setVelocity(ink::Vector(-1, 0));
  // b starts at 10.5, overlapping c at 11. Its first step to 11.5 still touches c's box but is
  // allowed, so three frames take it the full distance to 13.5.
  ink::game().runFrames(3);
  EXPECT_EQ(b->getPosition(), ink::Vector(13.5f, 10));
}

// What counts is where a move ends, not whether it crosses the edge: going from outside to outside
// reports again. Placing an object with setPosition reports nothing. x = 80 is already outside a
// world 80 wide, while 79.5 is inside, so three of the five moves send the event.
TEST_F(World, MovesEndingOutsideTheWorldSendOutEveryTime) {
  auto* o = new Probe("o", &j);
  o->setPosition(ink::Vector(-5, 3));  // placed outside: it hears of it on its first move
  EXPECT_EQ(ink::world().moveObject(o, ink::Vector(-4, 3)), 0);
  EXPECT_EQ(ink::world().moveObject(o, ink::Vector(1, 3)), 0);
  EXPECT_EQ(ink::world().moveObject(o, ink::Vector(79.5f, 3)), 0);
  EXPECT_EQ(ink::world().moveObject(o, ink::Vector(80, 3)), 0);
  EXPECT_EQ(ink::world().moveObject(o, ink::Vector(81, 30)), 0);
  EXPECT_EQ(j, (Journal{"o ink-out", "o ink-out", "o ink-out"}));
}

// The answers must be the same as in a small world, whichever way the engine looks for candidates.
TEST_F(World, CollisionsFindObjectsAnywhereInAHugeWorld) {
  // Past the collision grid's size limit the world still finds its overlaps.
  ink::world().setBoundary(ink::Box(ink::Vector(0, 0), 100000, 100000));
  auto* a = new Probe("a");
  auto* b = new Probe("b");
  a->setPosition(ink::Vector(50000, 50000));
  b->setPosition(ink::Vector(50002, 50000));
  EXPECT_EQ(ink::world().getCollisions(a, ink::Vector(50002, 50000)), (ink::ObjectList{b}));
  EXPECT_EQ(ink::world().moveObject(a, ink::Vector(50002, 50000)), -1);
}

// a never moves, because getCollisions only asks. b is looked for at each place it was just put,
// including left of the world and far below it.
TEST_F(World, CollisionsFollowObjectsAcrossTheWorldAndBeyond) {
  // Objects change place, solidness and activity; the queries must follow each change.
  auto* a = new Probe("a");
  auto* b = new Probe("b");
  a->setPosition(ink::Vector(2, 2));
  for (ink::Vector p : {ink::Vector(70, 20), ink::Vector(-30, 5), ink::Vector(40, 500), ink::Vector(40, 12)}) {
    b->setPosition(p);
    EXPECT_EQ(ink::world().getCollisions(a, p), (ink::ObjectList{b})) << p.getX() << "," << p.getY();
  }
  b->setSolidness(ink::SPECTRAL);
  EXPECT_TRUE(ink::world().getCollisions(a, ink::Vector(40, 12)).empty());
  b->setSolidness(ink::SOFT);
  // b is soft by now and would collide again, so the empty answer that follows comes from its
  // being inactive alone.
  b->setActive(false);
  EXPECT_TRUE(ink::world().getCollisions(a, ink::Vector(40, 12)).empty());
  b->setActive(true);
  EXPECT_EQ(ink::world().getCollisions(a, ink::Vector(40, 12)), (ink::ObjectList{b}));
}

// The slab covers 30 to 50 by 7 to 17 and must be listed once, however many buckets hold it. The
// edge object's box runs from 79.1 to 80.1 and from -0.3 to 0.7. The bar at (95, -0.3) starts at x
// = 80 and so overlaps it by a tenth of a cell; at y = -3 it passes above.
TEST_F(World, ALargeObjectIsFoundOnceAndEdgeObjectsAreFoundFromOutside) {
  std::string art;
  for (int r = 0; r < 10; ++r) art += std::string(20, '#') + (r < 9 ? "\n" : "");
  ASSERT_TRUE(inktest::loadSprite("slab", inktest::spriteText(20, 10, {art})));
  auto* slab = new Probe("slab");
  slab->setSprite("slab");
  slab->setPosition(ink::Vector(40, 12));  // across many collision buckets
  auto* edge = new Probe("edge");
  edge->setPosition(ink::Vector(79.6f, 0.2f));  // its box pokes out of the world
  auto* mover = new Probe("mover");
  ASSERT_TRUE(inktest::loadSprite("bar", inktest::spriteText(30, 1, {std::string(30, '=')})));
  mover->setSprite("bar");
  EXPECT_EQ(ink::world().getCollisions(mover, ink::Vector(40, 12)), (ink::ObjectList{slab}));
  EXPECT_EQ(ink::world().getCollisions(mover, ink::Vector(80, -0.3f)), (ink::ObjectList{edge}));
  EXPECT_EQ(ink::world().getCollisions(mover, ink::Vector(95, -0.3f)), (ink::ObjectList{edge}));  // mostly outside
  EXPECT_TRUE(ink::world().getCollisions(mover, ink::Vector(95, -3)).empty());
}

TEST_F(World, AMoveAcrossManyBucketsHearsEachCollisionOnceInWorldOrder) {
  // Two large objects spread over several rows of collision buckets, and small ones between
  // them, created in an order the bucket scan does not follow.
  std::string art;
  for (int r = 0; r < 10; ++r) art += std::string(20, '#') + (r < 9 ? "\n" : "");
  ASSERT_TRUE(inktest::loadSprite("slab", inktest::spriteText(20, 10, {art})));
  auto* first = new Probe("first", &j);
  first->setSprite("slab");
  first->setPosition(ink::Vector(46, 15));  // lower right of the mover, over many buckets
  auto* second = new Probe("second", &j);
  second->setPosition(ink::Vector(31, 8));  // upper left
  auto* third = new Probe("third", &j);
  third->setPosition(ink::Vector(40, 12));
  // Soft, so that nothing blocks the move and its result is 0.
  for (Probe* p : {first, second, third}) p->setSolidness(ink::SOFT);
  auto* big = new Probe("big", &j);
  big->setSprite("slab");
  big->setPosition(ink::Vector(40, 12));
  // Clears whatever the set-up left behind, so the journal holds the one move. big already
  // overlapped all three where it stood; such overlaps do not block, but they are still reported.
  j.clear();
  ASSERT_EQ(ink::world().moveObject(big, ink::Vector(40.5f, 12)), 0);
  EXPECT_EQ(j, (std::vector<std::string>{"big ink-collision big first", "first ink-collision big first",
                                         "big ink-collision big second", "second ink-collision big second",
                                         "big ink-collision big third", "third ink-collision big third"}));
}

// --- View ---------------------------------------------------------------------------------

TEST_F(World, ViewPositionCentresAndStaysInsideTheWorld) {
  // The world is larger than the view here, which leaves the corner room to move from 0 to 60
  // across and from 0 to 30 down.
  ink::world().setBoundary(ink::Box(ink::Vector(0, 0), 100, 50));
  ink::world().setView(ink::Box(ink::Vector(0, 0), 40, 20));
  // Setting the view also sets the size of the display to match.
  EXPECT_EQ(ink::display().getHorizontal(), 40);
  EXPECT_EQ(ink::display().getVertical(), 20);
  struct Case {
    ink::Vector centre, corner;
  };
  // The corner is the centre less half the view, (20, 10), then kept within those limits. (75, 5)
  // gives (55, -5), which becomes (55, 0); (10, 40) gives (-10, 30), which becomes (0, 30).
  for (const Case& c : {Case{{50, 25}, {30, 15}}, Case{{0, 0}, {0, 0}}, Case{{100, 50}, {60, 30}},
                        Case{{10, 40}, {0, 30}}, Case{{75, 5}, {55, 0}}}) {
    ink::world().setViewPosition(c.centre);
    EXPECT_EQ(ink::world().getView().getCorner(), c.corner) << c.centre.getX() << "," << c.centre.getY();
    EXPECT_EQ(ink::world().getView().getHorizontal(), 40);
  }
  ink::world().setViewPosition(ink::Vector(50, 25));
  // The view's corner is at (30, 15), so a view position gains that on its way to the world and
  // loses it on the way back.
  EXPECT_EQ(ink::viewToWorld(ink::Vector(3, 4)), ink::Vector(33, 19));
  EXPECT_EQ(ink::worldToView(ink::Vector(33, 19)), ink::Vector(3, 4));
}

TEST_F(World, ViewFollowsAnObjectUntilItIsGone) {
  ink::world().setBoundary(ink::Box(ink::Vector(0, 0), 100, 50));
  ink::world().setView(ink::Box(ink::Vector(0, 0), 40, 20));
  auto* o = new Probe("o");
  o->setPosition(ink::Vector(50, 25));
  o->setVelocity(ink::Vector(2, 1));
  EXPECT_EQ(ink::world().setViewFollowing(o), 0);
  EXPECT_EQ(ink::world().getViewFollowing(), o);
  ink::game().runFrames(2);
  // After two frames the object is at (54, 27), and the corner is that less (20, 10).
  EXPECT_EQ(ink::world().getView().getCorner(), ink::Vector(34, 17));
  // The object is destroyed while the next frames run, so o must not be used after them. The world
  // has to drop its own pointer too; the view then stays where it was.
  ink::world().markForDelete(o);
  ink::game().runFrames(2);
  EXPECT_EQ(ink::world().getViewFollowing(), nullptr);
  EXPECT_EQ(ink::world().getView().getCorner(), ink::Vector(34, 17));
}

TEST_F(World, TheDefaultViewIsTheWholeScreen) {
  // The fixture has already set a view of its own, so the engine is started afresh to see the one
  // it chooses itself.
  ink::game().shutDown();
  inktest::headlessConfig();
  ASSERT_EQ(ink::game().startUp(), 0);
  ink::Box v = ink::world().getView();
  EXPECT_EQ(v.getHorizontal(), ink::display().getHorizontal());
  EXPECT_EQ(v.getVertical(), ink::display().getVertical());
}

// --- Readouts -----------------------------------------------------------------------------

TEST_F(World, ReadoutsAreSpectralAndChangeOnlyForTheirTag) {
  auto* v = new ink::ViewObject;
  EXPECT_EQ(v->getType(), "ViewObject");
  EXPECT_EQ(v->getSolidness(), ink::SPECTRAL);
  v->setViewString("Score:");
  v->setValue(10);
  EXPECT_EQ(v->displayText(), "Score: 10");
  struct Case {
    std::string tag;
    int value;
    bool delta;
    int handled, after;
  };
  // The cases run in order on one readout, each starting from the value the last one left: 10 + 5
  // = 15, 15 - 20 = -5, then 3 set outright. The last two carry other tags, return 0 and change
  // nothing; a tag must match whole, so "Score" without its colon does not count.
  for (const Case& c :
       {Case{"Score:", 5, true, 1, 15}, Case{"Score:", -20, true, 1, -5}, Case{"Score:", 3, false, 1, 3},
        Case{"Lives:", 9, false, 0, 3}, Case{"Score", 9, false, 0, 3}}) {
    ink::EventView e(c.tag, c.value, c.delta);
    EXPECT_EQ(v->eventHandler(&e), c.handled) << c.tag;
    EXPECT_EQ(v->getValue(), c.after) << c.tag;
  }
  ink::EventView broadcast("Score:", 4, true);
  EXPECT_EQ(ink::world().onEvent(&broadcast), 1);
  EXPECT_EQ(v->getValue(), 7);
  v->setDrawValue(false);
  EXPECT_EQ(v->displayText(), "Score:");
}

// Nine readouts with distinct texts are drawn over a sprite that fills the screen, then looked for
// in the rows of the screen.
TEST_F(World, ReadoutsSitAtTheirNineLocationsOverEverything) {
  // A full-screen sprite at the top altitude: the readouts must still show over it.
  std::string row(80, '#'), art;
  for (int r = 0; r < 24; ++r) art += row + (r < 23 ? "\n" : "");
  ASSERT_TRUE(inktest::loadSprite("cover", inktest::spriteText(80, 24, {art})));
  auto* cover = new Probe("cover");
  cover->setSolidness(ink::SPECTRAL);
  cover->setSprite("cover");
  cover->setAltitude(ink::kMaxAltitude);
  // The middle of columns 0 to 79 is 39.5 and that of rows 0 to 23 is 11.5, so from here the art
  // covers every cell.
  cover->setPosition(ink::Vector(39.5f, 11.5f));
  for (int loc = ink::TOP_LEFT; loc <= ink::BOTTOM_RIGHT; ++loc) {
    auto* v = new ink::ViewObject;
    v->setLocation(static_cast<ink::ViewObjectLocation>(loc));
    v->setViewString("L" + std::to_string(loc));
    v->setValue(loc * 11);
  }
  ink::game().runFrames(1);
  std::vector<std::string> screen = ink::display().screen().text();
  ASSERT_EQ(screen.size(), 24u);
  EXPECT_EQ(screen[5], row);  // the cover is drawn where no readout is
  for (int loc = ink::TOP_LEFT; loc <= ink::BOTTOM_RIGHT; ++loc) {
    std::string text = "L" + std::to_string(loc) + " " + std::to_string(loc * 11);
    // The locations are numbered row by row from the top left, so loc / 3 gives the row group and
    // loc % 3 the column. Location 5 is the middle row, right side.
    int wantRow = loc / 3 == 0 ? 0 : loc / 3 == 1 ? 12 : 23;
    bool found = false;
    for (int r = 0; r < 24 && !found; ++r) {
      std::size_t at = screen[r].find(text);
      if (at == std::string::npos) continue;
      found = true;
      EXPECT_NEAR(r, wantRow, 1) << text;
      // Both columns are inclusive. The screen holds plain ASCII here, so a byte offset is also a
      // column.
      int first = static_cast<int>(at), last = first + static_cast<int>(text.size()) - 1;
      switch (loc % 3) {
        case 0: EXPECT_LE(first, 2) << text; break;
        case 1: EXPECT_NEAR((first + last) / 2.0, 39.5, 1.0) << text; break;
        case 2: EXPECT_GE(last, 77) << text; break;
      }
    }
    EXPECT_TRUE(found) << text << " is not on the screen";
  }
}

}  // namespace

namespace {

// A field no constructor sets, for the promise that objects start in zero-filled memory.
struct Unset : ink::Object {
  // The test reads this before anything has written it, so its value shows what the memory held
  // when the object was made.
  int left;
  char room[200];  // sizes apart, so the rooms of several sizes are reused
  // Writes the single byte room[size - 1], or none when size is 0. size must not exceed 200, the
  // length of the array.
  explicit Unset(int size) {
    if (size > 0) room[size - 1] = 'x';
  }
};
// The hundred doubles make this a much larger allocation than a plain Unset, so rooms of more than
// one size are tried.
struct Larger : Unset {
  double more[100];
  Larger() : Unset(0) {}
};

TEST_F(World, ObjectsStartInZeroFilledMemoryEvenInTheRoomOfADestroyedOne) {
  for (int round = 0; round < 3; ++round) {
    std::vector<Unset*> made;
    for (int i = 0; i < 300; ++i) {
      // Every third object is a Larger, with nothing written to its room. The others get a size
      // from 1 to 200 and so have one byte that is not zero, hence 200 or 199 zeros below.
      Unset* u = i % 3 == 0 ? new Larger : new Unset(i % 200 + 1);
      EXPECT_EQ(u->left, 0) << "round " << round << ", object " << i;
      EXPECT_EQ(std::count(u->room, u->room + 200, 0), i % 3 == 0 ? 200 : 199);
      if (i % 3 == 0) {
        auto* l = static_cast<Larger*>(u);
        // Memory filled with zero bytes reads as 0.0 for a double, so the fill has to reach past
        // the base class to pass this.
        EXPECT_EQ(std::count(l->more, l->more + 100, 0.0), 100);
        std::fill(l->more, l->more + 100, 1.5);
      }
      u->left = 7;  // dirty it for the next round, which reuses the room
      std::fill(u->room, u->room + 200, 'y');
      made.push_back(u);
    }
    for (Unset* u : made) ink::world().markForDelete(u);
    // markForDelete only notes the objects; sweep destroys them now, without running a frame. That
    // has to happen before the next round if its objects are to land in the memory dirtied here.
    ink::world().sweep();
  }
}

}  // namespace
