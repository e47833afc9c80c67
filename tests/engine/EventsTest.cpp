// Event delivery and the deletion sweep: who hears what, and when objects really go.
#include <algorithm>

#include "EngineFixture.h"

namespace {

using inktest::Engine;
using inktest::Probe;
using Journal = std::vector<std::string>;

// Checks which objects hear an event, in what order, and when marked objects are destroyed. Probes
// write each event and their own destruction into the fixture's journal, and comparing it as a
// list checks the order too. An event goes out through onEvent, which returns the number of
// deliveries made. Deletion takes two steps: marking leaves the object alive and listening, and
// the sweep, run at the end of a frame or called directly, destroys it. Handlers and destructors
// given as lambdas register, broadcast, mark or sweep while one of these is under way.
class Events : public Engine {};
// The same fixture under a second name, so that the deletion tests form a suite of their own.
class Deletion : public Engine {};

// Registering for the same type again is not merged: every registration counts toward the limit
// and brings its own delivery, so one object hears a single event a hundred times.
TEST_F(Events, OneDeliveryPerRegistrationUpToAHundred) {
  auto* p = new Probe("p");
  for (int i = 0; i < ink::kMaxInterests; ++i) ASSERT_EQ(p->registerInterest("damage"), 0) << i;
  EXPECT_EQ(p->registerInterest("damage"), -1);
  EXPECT_EQ(p->registerInterest("freeze"), -1);  // the limit is per object, over every type
  ink::Event damage("damage");
  EXPECT_EQ(ink::world().onEvent(&damage), ink::kMaxInterests);
  EXPECT_EQ(p->heard, ink::kMaxInterests);
}

TEST_F(Events, CustomTypesBroadcastLikeTheEnginesOwn) {
  auto* a = new Probe("a", &j);
  auto* b = new Probe("b", &j);
  // Registered for nothing, this probe must not appear in the journal.
  new Probe("deaf", &j);
  a->registerInterest("damage");
  b->registerInterest("damage");
  b->registerInterest("freeze");
  b->registerInterest(ink::STEP_EVENT);
  ink::Event damage("damage"), freeze("freeze"), other("other");
  EXPECT_EQ(ink::world().onEvent(&damage), 2);
  EXPECT_EQ(ink::world().onEvent(&freeze), 1);
  EXPECT_EQ(ink::world().onEvent(&other), 0);
  // The engine's first frame carries step count 0, and only b asked for steps.
  ink::game().runFrames(1);
  EXPECT_EQ(j, (Journal{"a damage", "b damage", "b freeze", "b ink-step 0"}));
}

TEST(EventAs, ReadsAClassOnlyUnderItsOwnType) {
  ink::EventStep step(3);
  ASSERT_EQ(ink::eventAs<ink::EventStep>(&step), &step);
  EXPECT_EQ(ink::eventAs<ink::EventStep>(&step)->getStepCount(), 3);
  EXPECT_EQ(ink::eventAs<ink::EventKeyboard>(&step), nullptr);
  // eventAs wants both the type name and the class to match. Here the name fits and the class does
  // not; the renamed step below is the reverse case.
  ink::Event borrowed(ink::STEP_EVENT);  // the name without the class behind it
  EXPECT_EQ(ink::eventAs<ink::EventStep>(&borrowed), nullptr);
  ink::EventStep renamed(3);
  renamed.setType("other");
  EXPECT_EQ(ink::eventAs<ink::EventStep>(&renamed), nullptr);
  EXPECT_EQ(ink::eventAs<ink::EventStep>(nullptr), nullptr);
}

TEST_F(Events, UnregisterDropsEveryRegistrationOfTheType) {
  auto* p = new Probe("p");
  p->registerInterest("damage");
  p->registerInterest("damage");
  p->registerInterest("freeze");
  EXPECT_EQ(p->unregisterInterest("damage"), 0);
  // The first call removed both registrations, so nothing is left to remove and the call reports
  // failure.
  EXPECT_EQ(p->unregisterInterest("damage"), -1);
  ink::Event damage("damage"), freeze("freeze");
  EXPECT_EQ(ink::world().onEvent(&damage), 0);
  EXPECT_EQ(ink::world().onEvent(&freeze), 1);
  // The freed registrations count again toward the hundred.
  for (int i = 0; i < ink::kMaxInterests - 1; ++i) ASSERT_EQ(p->registerInterest("damage"), 0) << i;
  // One "freeze" registration remains from before, and 99 new ones bring the total back to the
  // limit.
  EXPECT_EQ(p->registerInterest("damage"), -1);
}

TEST_F(Events, InactiveObjectsHearNothing) {
  auto* p = new Probe("p");
  p->registerInterest("damage");
  // Being inactive only silences the object. Its registration stays, so it hears again once active
  // without registering anew.
  p->setActive(false);
  ink::Event damage("damage");
  EXPECT_EQ(ink::world().onEvent(&damage), 0);
  p->setActive(true);
  EXPECT_EQ(ink::world().onEvent(&damage), 1);
}

TEST_F(Events, DeliveryUsesTheRegistrationsAsTheyWereWhenItStarted) {
  auto* a = new Probe("a", &j);
  auto* late = new Probe("late", &j);
  a->registerInterest("damage");
  // a's handler registers `late` and a newcomer; neither hears the event already under way.
  a->react = [&](Probe&, const ink::Event&) {
    late->registerInterest("damage");
    (new Probe("newcomer", &j))->registerInterest("damage");
    return 1;
  };
  ink::Event damage("damage");
  EXPECT_EQ(ink::world().onEvent(&damage), 1);
  // Without this the second broadcast would run the handler again and register late and another
  // newcomer once more.
  a->react = nullptr;
  EXPECT_EQ(ink::world().onEvent(&damage), 3);
  EXPECT_EQ(j, (Journal{"a damage", "a damage", "late damage", "newcomer damage"}));
}

TEST_F(Events, HandlersMayNest) {
  auto* a = new Probe("a", &j);
  auto* b = new Probe("b", &j);
  a->registerInterest("damage");
  b->registerInterest("damage");
  b->registerInterest("freeze");
  // Counts the "damage" events a has handled. Only the first one broadcasts, or sending the same
  // event again from inside would never end.
  int depth = 0;
  a->react = [&](Probe&, const ink::Event& e) {
    if (e.getType() == "damage" && depth++ == 0) {
      ink::Event freeze("freeze");
      ink::world().onEvent(&freeze);  // a broadcast inside a broadcast
      ink::Event direct("direct");
      // A direct call needs no registration; b never asked for "direct" and still gets it.
      b->eventHandler(&direct);  // and a direct call
      ink::world().onEvent(&e);  // the same event again, one level deeper
    }
    return 1;
  };
  ink::Event damage("damage");
  ink::world().onEvent(&damage);
  // The inner "damage" reaches a and b before the outer delivery moves on to b, so b's two entries
  // come last, the inner one first.
  EXPECT_EQ(j, (Journal{"a damage", "b freeze", "b direct", "a damage", "b damage", "b damage"}));
}

// --- Deletion -----------------------------------------------------------------------------

TEST_F(Deletion, AnObjectMarkingItselfInItsHandlerGoesAtTheEndOfTheFrame) {
  auto* p = new Probe("p", &j);
  // Two registrations mean the handler runs again after the object has marked itself, which also
  // marks it a second time.
  p->registerInterest(ink::STEP_EVENT);
  p->registerInterest(ink::STEP_EVENT);
  p->react = [](Probe& self, const ink::Event&) {
    ink::world().markForDelete(&self);
    return 1;
  };
  // The handle is taken now because the pointer dangles once the frame has swept the object.
  ink::Handle h = p->getHandle();
  ink::game().runFrames(1);
  // Marked, it still heard its second registration; then it was destroyed, once.
  EXPECT_EQ(j, (Journal{"p ink-step 0", "p ink-step 0", "p destroyed"}));
  EXPECT_EQ(ink::world().find(h), nullptr);
  ink::game().runFrames(2);
  // Still the same three entries: a destroyed object neither hears later steps nor is destroyed
  // again.
  EXPECT_EQ(j.size(), 3u);
}

TEST_F(Deletion, MarkingAnotherDuringABroadcastLetsItHearTheRestOfTheFrame) {
  auto* killer = new Probe("killer", &j);
  auto* victim = new Probe("victim", &j);
  killer->registerInterest("damage");
  victim->registerInterest("damage");
  // The handler looks the victim up by handle because it runs once more after the sweep, when a
  // kept pointer would dangle and find returns null.
  const ink::Handle victimHandle = victim->getHandle();
  killer->react = [&](Probe&, const ink::Event&) {
    if (ink::Object* v = ink::world().find(victimHandle)) {
      ink::world().markForDelete(v);
      ink::world().markForDelete(v);  // twice is harmless
    }
    return 1;
  };
  ink::Event damage("damage");
  ink::world().onEvent(&damage);
  // The broadcast is over, but without a sweep the victim is still alive, so its pointer may be
  // used here.
  EXPECT_TRUE(ink::world().isMarked(victim));
  ink::world().onEvent(&damage);  // a marked object still hears events
  ink::world().sweep();
  EXPECT_EQ(j, (Journal{"killer damage", "victim damage", "killer damage", "victim damage", "victim destroyed"}));
  j.clear();
  EXPECT_EQ(ink::world().onEvent(&damage), 1);  // the destroyed one hears nothing more
  EXPECT_EQ(j, (Journal{"killer damage"}));
}

TEST_F(Deletion, AnObjectDestroyedDuringDeliveryIsSkipped) {
  // Destruction only happens in the sweep; a handler that runs the sweep itself (as a nested
  // frame phase would) must not leave a dangling registration behind in the delivery.
  auto* first = new Probe("first", &j);
  auto* second = new Probe("second", &j);
  first->registerInterest("damage");
  second->registerInterest("damage");
  first->react = [&](Probe&, const ink::Event&) {
    ink::world().markForDelete(second);
    // Sweeping here destroys second after the delivery has started and before its turn has come.
    ink::world().sweep();
    return 1;
  };
  ink::Event damage("damage");
  // The skipped object is not counted either, so the result is the number of deliveries really
  // made.
  EXPECT_EQ(ink::world().onEvent(&damage), 1);
  EXPECT_EQ(j, (Journal{"first damage", "second destroyed"}));
}

TEST_F(Deletion, SweepDestroysInMarkingOrderAndDrainsWhatDestructorsAdd) {
  auto* a = new Probe("a", &j);
  auto* b = new Probe("b", &j);
  auto* c = new Probe("c", &j);
  ink::Handle spawnHandle;
  // a's destructor spawns an object and marks c; c's destructor marks the spawn.
  a->dying = [&](Probe&) {
    auto* spawn = new Probe("spawn", &j);
    spawnHandle = spawn->getHandle();
    // c joins the list while the sweep is working through it, and must be destroyed in that same
    // sweep.
    ink::world().markForDelete(c);
  };
  // This lambda and a's hold the test's locals by reference, so both objects must be destroyed
  // before the test body ends. The single frame below sees to that.
  c->dying = [&](Probe&) {
    if (auto* spawn = ink::world().find(spawnHandle)) ink::world().markForDelete(spawn);
  };
  ink::world().markForDelete(ink::ObjectList{b, a});
  ink::game().runFrames(1);
  // The list order b, a decides the start. A probe writes its entry before its dying function
  // runs, so "a destroyed" comes before anything a's destructor sets off.
  EXPECT_EQ(j, (Journal{"b destroyed", "a destroyed", "c destroyed", "spawn destroyed"}));
  EXPECT_EQ(ink::world().objectCount(), 0u);
}

TEST_F(Deletion, ASpawnMadeByADestructorLivesOnWhenUnmarked) {
  auto* a = new Probe("a", &j);
  a->dying = [&](Probe&) { (new Probe("spawn", &j))->registerInterest(ink::STEP_EVENT); };
  ink::world().markForDelete(a);
  // The first frame, step 0, ends with the sweep that creates the spawn. It therefore hears only
  // the second frame's step, number 1.
  ink::game().runFrames(2);
  EXPECT_EQ(j, (Journal{"a destroyed", "spawn ink-step 1"}));
  ASSERT_EQ(ink::world().objectsOfType("spawn").size(), 1u);
}

TEST_F(Deletion, DestroyingRemovesRegistrationsAndStaleHandlesFindNothing) {
  auto* p = new Probe("p");
  p->registerInterest("damage");
  p->registerInterest(ink::STEP_EVENT);
  ink::Handle h = p->getHandle();
  EXPECT_EQ(ink::world().find(h), p);
  ink::world().markForDelete(p);
  EXPECT_EQ(ink::world().find(h), p);  // marked is not gone
  ink::world().sweep();
  EXPECT_EQ(ink::world().find(h), nullptr);
  EXPECT_EQ(ink::world().find(ink::Handle{}), nullptr);
  // A new object never takes the old one's handle, even where it takes its memory.
  auto* q = new Probe("q");
  // A handle kept from the old object must not find the new one, so the two have to differ even if
  // the allocator reuses the address.
  EXPECT_NE(q->getHandle(), h);
  EXPECT_EQ(ink::world().find(h), nullptr);
  ink::Event damage("damage");
  // The old registration for "damage" went with the object, and the new one has made none.
  EXPECT_EQ(ink::world().onEvent(&damage), 0);
}

TEST_F(Deletion, NullAndTwiceAreHarmless) {
  // The cast picks the overload for a single object, since there is also one for a list.
  EXPECT_EQ(ink::world().markForDelete(static_cast<ink::Object*>(nullptr)), -1);
  auto* p = new Probe("p", &j);
  EXPECT_EQ(ink::world().markForDelete(p), 0);
  // Marking again reports success, not an error, and the object is still destroyed only once, even
  // when a list names it twice more.
  EXPECT_EQ(ink::world().markForDelete(p), 0);
  EXPECT_EQ(ink::world().markForDelete(ink::ObjectList{p, p}), 0);
  ink::game().runFrames(1);
  EXPECT_EQ(j, (Journal{"p destroyed"}));
}

TEST_F(Deletion, ShuttingDownDestroysEverythingRunningDestructors) {
  auto* a = new Probe("a", &j);
  new Probe("b", &j);
  auto* marked = new Probe("marked", &j);
  // Marked but not swept, since no frame runs. Shutdown has to destroy it exactly once along with
  // the unmarked ones.
  ink::world().markForDelete(marked);
  // A destructor that spawns during shutdown: the spawn is destroyed too.
  a->dying = [&](Probe&) { new Probe("late", &j); };
  // Called here so that the journal can be checked within the test. The fixture's TearDown shuts
  // the engine down a second time.
  ink::game().shutDown();
  // Sorted because the order in which shutdown destroys objects is not part of this check.
  std::sort(j.begin(), j.end());
  EXPECT_EQ(j, (Journal{"a destroyed", "b destroyed", "late destroyed", "marked destroyed"}));
  EXPECT_EQ(ink::world().objectCount(), 0u);
  EXPECT_TRUE(ink::world().getAllObjects(true).empty());
}

}  // namespace
