// The enemy counter: counts by its tag only and fires at zero or below.
#include "GameFixture.h"
#include "enemies/Skunk.h"
#include "ink/EventView.h"
#include "quest/EnemyCounter.h"

namespace {

using Counter = GameFixture;

// Records when the counter would move the run on.
class WatchedCounter : public EnemyCounter {
 public:
  using EnemyCounter::EnemyCounter;
  std::vector<int> firedAt;  // the count each time it fired

 protected:
  // Replaces the base step without calling it, so a firing leaves just a record here and the test
  // can go on feeding events to the same counter.
  void nextStep() override { firedAt.push_back(getValue()); }
};

TEST_F(Counter, FiresWheneverTheCountIsZeroOrBelow) {
  auto* counter = new WatchedCounter(0, 0);
  // The running count is 1, 2, 1, 0, -1, 0, 1, 0. It fires at the fourth, fifth, sixth and eighth
  // event, so climbing from -1 back to 0 fires too.
  for (int delta : {+1, +1, -1, -1, -1, +1, +1, -1}) {
    ink::EventView e("Skunks Remaining:", delta, true);
    ink::world().onEvent(&e);
  }
  // The count stands at 0 here, so a counter that ignored the tag would drop to -3 and record a
  // fifth firing.
  ink::EventView other("Health", -3, true);
  ink::world().onEvent(&other);
  EXPECT_EQ(counter->firedAt, (std::vector<int>{0, -1, 0, 0}));
}

TEST_F(Counter, FiresInTheFrameTheLastSkunkIsRemoved) {
  // The counter has to exist before the skunks, because it learns of them through the events they
  // cause.
  auto* counter = new WatchedCounter(0, 0);
  for (int i = 0; i < 10; ++i) new Skunk;
  ink::ObjectList skunks = all("Skunk");
  // Marks nine of the ten, which leaves the count at 1 after the frame, one short of firing.
  ink::world().markForDelete(ink::ObjectList(skunks.begin(), skunks.end() - 1));
  frames(1);
  EXPECT_TRUE(counter->firedAt.empty());
  ink::world().markForDelete(skunks.back());
  frames(1);
  EXPECT_EQ(counter->firedAt, std::vector<int>{0});
}

TEST_F(Counter, IsAMagentaReadoutAtTheTopRight) {
  auto* c = new EnemyCounter(2, 3);
  EXPECT_EQ(c->getType(), "ViewObject");
  EXPECT_EQ(c->getViewString(), "Skunks Remaining:");
  EXPECT_EQ(c->getLocation(), ink::TOP_RIGHT);
  EXPECT_EQ(c->getColor(), ink::MAGENTA);
  EXPECT_EQ(c->getValue(), 0);
  EXPECT_EQ(c->getAreaIndex(), 2);
  EXPECT_EQ(c->getHeroType(), 3);
}

TEST_F(Counter, CountsViewEventsWithItsTagOnly) {
  struct Case {
    const char* tag;
    int value;
    // True adds the value to the count, false replaces it: from 5, a value of 3 sent as false
    // gives 3, not 8.
    bool delta;
    int handled;
    int after;  // starting from 5
  } cases[] = {
      {"Skunks Remaining:", 1, true, 1, 6},
      {"Skunks Remaining:", -1, true, 1, 4},
      {"Skunks Remaining:", -5, true, 1, 0},
      {"Skunks Remaining:", -7, true, 1, -2},
      {"Health", -1, true, 0, 5},
      {"Skunks remaining:", -1, true, 0, 5},
      {"Skunks Remaining:", 3, false, 1, 3},
  };
  for (const Case& c : cases) {
    // A restarted engine drops the counter of the case before, so a single counter is in play.
    start(1);
    auto* counter = new EnemyCounter(0, 0);
    counter->setValue(5);
    ink::EventView e(c.tag, c.value, c.delta);
    EXPECT_EQ(counter->eventHandler(&e), c.handled) << c.tag << " " << c.value;
    EXPECT_EQ(counter->getValue(), c.after) << c.tag << " " << c.value;
  }
  start(1);
  auto* counter = new EnemyCounter(0, 0);
  ink::Event step(ink::STEP_EVENT);
  EXPECT_EQ(counter->eventHandler(&step), 0);
}

TEST_F(Counter, FollowsTheSkunksAndReachingZeroLeavesTheWorldIntactForNow) {
  // At zero it creates the next area's banner (QuestFlowTest); for an unknown area it does
  // nothing, and it never removes itself.
  for (int area : {9, -1}) {
    start(1);
    auto* counter = new EnemyCounter(area, 0);
    for (int i = 0; i < 3; ++i) new Skunk;
    EXPECT_EQ(counter->getValue(), 3);
    // Taken after the skunks are made, so the drop of 3 below is the skunks alone and a banner or
    // a removed counter would upset it.
    const std::size_t objects = ink::world().objectCount();
    tap(ink::Keyboard::F6);
    EXPECT_EQ(counter->getValue(), 0) << "area " << area;
    EXPECT_EQ(ink::world().objectCount(), objects - 3);
    EXPECT_FALSE(ink::world().isMarked(counter));
  }
}

}  // namespace
