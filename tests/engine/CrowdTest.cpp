// The world's promises on a crowd large enough for the collision buckets, the hashed buckets
// beyond the world's edge, the wide list and the event lists to matter: collisions in world
// order, one per pair per move, checked against a plain model of the rules; destruction in
// marking order; delivery to the registrations as they stood when delivery began; drawing of
// what lies on the view.
#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "EngineFixture.h"
#include "ink/EventOut.h"
#include "ink/EventView.h"
#include "ink/utility.h"

namespace {

// A fixed sequence of its own, so the crowd is the same whatever ran before.
struct Draws {
  unsigned next = 12345;
  int below(int n) {
    next = next * 1103515245u + 12345u;
    return static_cast<int>((next >> 8) % static_cast<unsigned>(n));
  }
};

using Heard = std::tuple<char, std::int64_t, std::int64_t>;  // 'm' mover's, 'o' other's, 'x' out

struct Body : ink::Object {
  std::vector<Heard>* heard;
  explicit Body(std::vector<Heard>* log) : heard(log) { setType("Body"); }
  int eventHandler(const ink::Event* e) override {
    if (auto* c = dynamic_cast<const ink::EventCollision*>(e)) {
      bool mover = c->getObject1() == this;
      heard->emplace_back(mover ? 'm' : 'o', c->getObject1()->getId(), c->getObject2()->getId());
      return 1;
    }
    if (e->getType() == ink::OUT_EVENT) {
      heard->emplace_back('x', getId(), 0);
      return 1;
    }
    return 0;
  }
};

// What one frame's moves should do, by the rules, with every pair checked.
struct Model {
  struct Thing {
    ink::Object* o;
    ink::Vector at, v;
    bool solid, hard;
  };
  std::vector<Thing> things;
  std::vector<Heard> heard;

  explicit Model(const ink::ObjectList& active) {
    for (ink::Object* o : active)
      things.push_back({o, o->getPosition(), o->getVelocity(), o->isSolid(), o->getSolidness() == ink::HARD});
  }
  ink::Box boxAt(const Thing& t, ink::Vector where) const { return t.o->getWorldBoxAt(where); }
  void moveAll(const ink::Box& boundary) {
    for (Thing& t : things) {
      if (t.v.getX() == 0 && t.v.getY() == 0) continue;
      ink::Vector where = t.at + t.v;
      bool blocked = false;
      if (t.solid) {
        for (Thing& other : things) {
          if (&other == &t || !other.solid || !ink::boxIntersectsBox(boxAt(t, where), boxAt(other, other.at))) continue;
          heard.emplace_back('m', t.o->getId(), other.o->getId());
          heard.emplace_back('o', t.o->getId(), other.o->getId());
          if (t.hard && other.hard && !ink::boxIntersectsBox(boxAt(t, t.at), boxAt(other, other.at))) blocked = true;
        }
      }
      if (blocked) continue;
      t.at = where;
      if (!ink::boxContainsPosition(boundary, where)) heard.emplace_back('x', t.o->getId(), 0);
    }
  }
};

class Crowd : public inktest::Engine {
 protected:
  std::vector<Heard> heard;
  Draws draws;

  void SetUp() override {
    inktest::Engine::SetUp();
    // Boxes from a cell to one wider than 64 buckets (the wide list).
    const std::vector<std::pair<int, int>> sizes = {{3, 2}, {9, 9}, {20, 4}, {2, 17}, {90, 90}};
    for (auto [w, h] : sizes) {
      std::string art;
      for (int r = 0; r < h; ++r) art += std::string(w, '#') + (r + 1 < h ? "\n" : "");
      ASSERT_TRUE(inktest::loadSprite(std::to_string(w) + "x" + std::to_string(h), inktest::spriteText(w, h, {art})));
    }
    ink::world().setBoundary(ink::Box(ink::Vector(0, 0), 400, 200));
  }

  // A crowd inside the world and all around it, some far out, one not even at a number.
  void build(int n) {
    static const char* const sprites[] = {"", "", "3x2", "3x2", "3x2", "9x9", "20x4", "2x17"};
    static const float steps[] = {0, 0.1f, -0.1f, 0.25f, -0.5f, 1, -1, 8, 0.3f};
    for (int i = 0; i < n; ++i) {
      auto* b = new Body(&heard);
      const char* sprite = i % 400 == 7 ? "90x90" : sprites[draws.below(8)];
      if (*sprite) b->setSprite(sprite);
      // Whole, half and odd positions, so that boxes meet bucket edges exactly too.
      float x = -100 + draws.below(600) + (draws.below(3) == 0 ? 0.5f : 0) + (draws.below(5) == 0 ? 0.1f : 0);
      float y = -100 + draws.below(400) + (draws.below(3) == 0 ? 0.5f : 0);
      b->setPosition(ink::Vector(x, y));
      b->setVelocity(ink::Vector(steps[draws.below(9)], steps[draws.below(9)]));
      const int kind = draws.below(10);
      b->setSolidness(kind < 6 ? ink::HARD : kind < 9 ? ink::SOFT : ink::SPECTRAL);
      if (draws.below(20) == 0) b->setActive(false);
    }
    auto* far = new Body(&heard);  // hashed, a hundred million cells out
    far->setPosition(ink::Vector(1e9f, -3e8f));
    far->setVelocity(ink::Vector(-1e7f, 0));
    auto* farther = new Body(&heard);  // past every bucket: the wide list
    farther->setPosition(ink::Vector(5e9f, 0));
    farther->setVelocity(ink::Vector(0, 1));
    new Body(&heard);  // and one not at a number, which meets nothing
    ink::world().getAllObjects().back()->setPosition(ink::Vector(std::nanf(""), 3));
  }
};

TEST_F(Crowd, MovesCollideInWorldOrderOncePerPairAsThePlainRulesSay) {
  build(2500);
  for (int frame = 0; frame < 8; ++frame) {
    Model model(ink::world().getAllObjects());
    model.moveAll(ink::world().getBoundary());
    heard.clear();
    ink::world().moveAll();
    ASSERT_EQ(heard.size(), model.heard.size()) << "frame " << frame;
    for (std::size_t i = 0; i < heard.size(); ++i)
      ASSERT_EQ(heard[i], model.heard[i]) << "frame " << frame << ", event " << i << " of " << heard.size();
    for (const Model::Thing& t : model.things) {
      ink::Vector p = t.o->getPosition();
      if (std::isnan(t.at.getX())) continue;
      ASSERT_EQ(p.getX(), t.at.getX()) << "object " << t.o->getId() << ", frame " << frame;
      ASSERT_EQ(p.getY(), t.at.getY()) << "object " << t.o->getId() << ", frame " << frame;
    }
    // Objects change what they are between frames: the buckets follow.
    for (ink::Object* o : ink::world().getAllObjects(true)) {
      if (draws.below(50) == 0) o->setSolidness(o->isSolid() ? ink::SPECTRAL : ink::HARD);
      if (draws.below(60) == 0) o->setActive(!o->isActive());
      if (draws.below(70) == 0) o->setSprite(draws.below(2) ? "9x9" : "3x2");
    }
  }
  // Some collided, some were blocked, some left the world: the crowd did exercise the rules.
  EXPECT_GT(std::count_if(heard.begin(), heard.end(), [](const Heard& h) { return std::get<0>(h) == 'm'; }), 100);
  EXPECT_GT(std::count_if(heard.begin(), heard.end(), [](const Heard& h) { return std::get<0>(h) == 'x'; }), 100);
}

TEST_F(Crowd, CollisionsAtAPlaceAreEveryOverlapInWorldOrder) {
  build(2500);
  ink::ObjectList all = ink::world().getAllObjects();
  auto* probe = new Body(&heard);
  probe->setSprite("20x4");
  for (int i = 0; i < 400; ++i) {
    ink::Vector at(-120 + draws.below(640) + 0.5f * draws.below(2), -120 + draws.below(440));
    ink::ObjectList expected;
    for (ink::Object* o : all)
      if (o->isSolid() && ink::boxIntersectsBox(probe->getWorldBoxAt(at), o->getWorldBox())) expected.push_back(o);
    ASSERT_EQ(ink::world().getCollisions(probe, at), expected) << "at " << at.getX() << "," << at.getY();
  }
}

// Drawn only in view, and says when it is drawn.
struct Seen : Body {
  std::vector<std::int64_t>* drawn;
  Seen(std::vector<Heard>* log, std::vector<std::int64_t>* d) : Body(log), drawn(d) {}
  int draw() override {
    drawn->push_back(getId());
    return Body::draw();
  }
};

TEST_F(Crowd, DrawingShowsWhatLiesOnTheViewByAltitudeInWorldOrder) {
  std::vector<std::int64_t> drawn;
  static const char* const sprites[] = {"3x2", "3x2", "9x9", "20x4", "2x17", "90x90"};
  std::vector<Seen*> crowd;
  for (int i = 0; i < 3000; ++i) {
    auto* s = new Seen(&heard, &drawn);
    s->setSprite(sprites[i % 97 == 0 ? 5 : draws.below(5)]);
    s->setPosition(ink::Vector(-20 + draws.below(440) + 0.5f * draws.below(2), -20 + draws.below(240)));
    s->setVelocity(ink::Vector(draws.below(7) - 3.0f, (draws.below(5) - 2) / 2.0f));
    s->setSolidness(draws.below(4) == 0 ? ink::SPECTRAL : ink::SOFT);
    s->setAltitude(draws.below(5));
    s->setDrawnOnlyInView(draws.below(10) != 0);
    crowd.push_back(s);
  }
  ink::world().setView(ink::Box(ink::Vector(0, 0), 160, 48));
  for (int frame = 0; frame < 30; ++frame) {
    ink::world().setViewPosition(ink::Vector(draws.below(420), draws.below(220)));
    ink::world().moveAll();
    for (Seen* s : crowd) {  // and they change what they are
      if (draws.below(40) == 0) s->setSolidness(s->isSolid() ? ink::SPECTRAL : ink::SOFT);
      if (draws.below(40) == 0) s->setActive(!s->isActive());
      if (draws.below(40) == 0) s->setDrawnOnlyInView(!s->isDrawnOnlyInView());
      if (draws.below(60) == 0) s->setSprite(sprites[draws.below(6)]);
    }
    if (frame == 10) {  // and some go, and others come
      for (int i = 0; i < 300; ++i) ink::world().markForDelete(crowd[draws.below(static_cast<int>(crowd.size()))]);
      ink::world().sweep();
      crowd.clear();
      for (ink::Object* o : ink::world().objectsOfType("Body")) crowd.push_back(static_cast<Seen*>(o));
    }
    // The plain rule: every active object by altitude in world order, less those drawn only in
    // view whose boxes lie a cell or more off it.
    const ink::Box v = ink::world().getView();
    const ink::Box near(v.getCorner() - ink::Vector(1, 1), v.getHorizontal() + 2, v.getVertical() + 2);
    std::vector<std::int64_t> expected;
    for (int altitude = 0; altitude <= ink::kMaxAltitude; ++altitude)
      for (ink::Object* o : ink::world().getAllObjects())
        if (o->getAltitude() == altitude && (!o->isDrawnOnlyInView() || ink::boxIntersectsBox(near, o->getWorldBox())))
          expected.push_back(o->getId());
    drawn.clear();
    ink::world().drawAll();
    ASSERT_EQ(drawn, expected) << "frame " << frame;
  }
}

// Destroyers mark others and bring new objects that they mark too; each destructor tells
// everyone registered, as an enemy tells the counter.
struct Mortal : ink::Object {
  static inline int living = 0;
  std::vector<std::int64_t>* destroyed;
  std::vector<std::pair<int, int>>* told;  // per destructor: deliveries, and the living then
  std::function<void(Mortal&)> last;
  Mortal(std::vector<std::int64_t>* d, std::vector<std::pair<int, int>>* t) : destroyed(d), told(t) {
    ++living;
    setSolidness(ink::SPECTRAL);
    registerInterest(ink::VIEW_EVENT);
  }
  ~Mortal() override {
    --living;  // out of the world already
    destroyed->push_back(getId());
    if (last) last(*this);
    ink::EventView gone("gone", -1, true);
    told->emplace_back(ink::world().onEvent(&gone), living);
  }
  int eventHandler(const ink::Event* e) override { return e->getType() == ink::VIEW_EVENT; }
};

TEST_F(Crowd, ASweepDestroysInMarkingOrderAndDestructorsReachOnlyTheLiving) {
  Mortal::living = 0;
  std::vector<std::int64_t> destroyed, marked;
  std::vector<std::pair<int, int>> told;
  std::vector<Mortal*> crowd;
  const int n = 2000;
  for (int i = 0; i < n; ++i) crowd.push_back(new Mortal(&destroyed, &told));
  std::vector<std::int64_t> ids;  // read before any is destroyed
  for (Mortal* m : crowd) ids.push_back(m->getId());
  std::set<std::int64_t> isMarked;
  auto mark = [&](Mortal* m) {
    if (isMarked.insert(m->getId()).second) marked.push_back(m->getId());
    ink::world().markForDelete(m);
  };
  for (int i = 0; i < n; ++i) {
    // Another one, which may be marked already (never one destroyed: it is gone).
    const int other = (i * 31 + 5) % n;
    if (i % 7 == 3)
      crowd[i]->last = [&, other, id = ids[other]](Mortal&) {
        if (std::find(destroyed.begin(), destroyed.end(), id) == destroyed.end()) mark(crowd[other]);
      };
    if (i % 50 == 9) crowd[i]->last = [&](Mortal&) { mark(new Mortal(&destroyed, &told)); };
  }
  // Every other object, in a shuffled order; the rest are marked by the destroyers or stay.
  std::vector<int> order;
  for (int i = 0; i < n; i += 2) order.push_back(i);
  for (std::size_t i = order.size() - 1; i > 0; --i) std::swap(order[i], order[draws.below(static_cast<int>(i) + 1)]);
  for (int i : order) mark(crowd[i]);
  ink::world().sweep();
  EXPECT_EQ(destroyed, marked);
  EXPECT_GT(marked.size(), order.size() + n / 50);  // the destroyers did mark more
  // Each destructor's event reached every registered object still in the world, and no other.
  ASSERT_EQ(told.size(), destroyed.size());
  for (std::size_t k = 0; k < told.size(); ++k) ASSERT_EQ(told[k].first, told[k].second) << "destructor " << k;
  // What is left hears once each.
  ink::EventView ping("ping", 0, true);
  EXPECT_EQ(ink::world().onEvent(&ping), Mortal::living);
  const auto born = std::count_if(marked.begin(), marked.end(), [&](std::int64_t id) { return id > ids.back(); });
  EXPECT_GT(born, 0);
  EXPECT_EQ(Mortal::living, n + born - static_cast<int>(marked.size()));
  // The rest go while what their destructors write to is still here.
  for (std::size_t i = 0; i < crowd.size(); ++i)
    if (ink::world().find(ink::Handle{ids[i]})) crowd[i]->last = nullptr;
  ink::world().markForDelete(ink::world().getAllObjects(true));
  ink::world().sweep();
}

// Members hear "crowd" events; during a delivery they drop others' registrations, bring new
// members, mark and destroy others, and one sends the event again.
struct Member : ink::Object {
  static constexpr const char* kType = "crowd";
  std::vector<std::int64_t>* heard;
  std::function<void(Member&)> act;
  explicit Member(std::vector<std::int64_t>* h) : heard(h) {
    setSolidness(ink::SPECTRAL);
    registerInterest(kType);
  }
  int eventHandler(const ink::Event* e) override {
    if (e->getType() != kType) return 0;
    heard->push_back(getId());
    if (act) act(*this);
    return 1;
  }
};

TEST_F(Crowd, DeliveryReachesTheRegistrationsAsTheyStoodWhenItBegan) {
  std::vector<std::int64_t> heard, nestedHeard;
  const int n = 3000;
  std::vector<Member*> members;
  for (int i = 0; i < n; ++i) members.push_back(new Member(&heard));
  // The model: registrations in order, and who is gone.
  std::vector<std::int64_t> registered, ids;
  for (Member* m : members) ids.push_back(m->getId());
  registered = ids;
  std::set<std::int64_t> destroyedIds, markedIds;
  auto unregister = [&](Member* m) {
    if (m->unregisterInterest(Member::kType) == 0)
      registered.erase(std::remove(registered.begin(), registered.end(), m->getId()), registered.end());
  };
  auto sweep = [&] {
    for (std::int64_t id : markedIds) {
      destroyedIds.insert(id);
      registered.erase(std::remove(registered.begin(), registered.end(), id), registered.end());
    }
    markedIds.clear();
    ink::world().sweep();
  };
  std::vector<std::int64_t> nestedExpected;
  bool inNested = false;
  for (int i = 0; i < n; ++i) {
    members[i]->act = [&, i](Member&) {
      if (inNested) return;
      if (i % 5 == 0 && i + 1 < n && !destroyedIds.count(ids[i + 1])) unregister(members[i + 1]);
      if (i % 7 == 0) registered.push_back((new Member(&heard))->getId());
      if (i % 11 == 0 && i + 2 < n && !destroyedIds.count(ids[i + 2])) {
        markedIds.insert(ids[i + 2]);
        ink::world().markForDelete(members[i + 2]);
      }
      if (i % 13 == 0 && i + 3 < n && !destroyedIds.count(ids[i + 3])) {
        markedIds.insert(ids[i + 3]);
        ink::world().markForDelete(members[i + 3]);
        sweep();  // destroyed in the middle of the delivery
        // The sweep may have destroyed this very member (marked by an earlier one), and this
        // closure with it: nothing of it may be read any more.
        return;
      }
      if (i == 1500) {
        nestedExpected = registered;
        inNested = true;
        std::swap(heard, nestedHeard);
        struct Crowded : ink::Event {
          Crowded() : ink::Event(Member::kType) {}
        } crowded;
        ink::world().onEvent(&crowded);
        std::swap(heard, nestedHeard);
        inNested = false;
      }
    };
  }
  // Expected by the plain rules: every original member in order, less those destroyed
  // before their turn (marked by an earlier member's act and swept by a later one's).
  std::vector<std::int64_t> expected;
  {
    std::set<int> gone, pending;
    for (int i = 0; i < n; ++i) {
      if (gone.count(i)) continue;
      expected.push_back(ids[i]);
      if (i % 11 == 0 && i + 2 < n && !gone.count(i + 2)) pending.insert(i + 2);
      if (i % 13 == 0 && i + 3 < n && !gone.count(i + 3)) {
        pending.insert(i + 3);
        gone.insert(pending.begin(), pending.end());
        pending.clear();
      }
    }
  }
  struct Crowded : ink::Event {
    Crowded() : ink::Event(Member::kType) {}
  } crowded;
  const std::int64_t lastOriginal = ids.back();
  const int delivered = ink::world().onEvent(&crowded);
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(delivered, static_cast<int>(heard.size()));
  // Dropped registrations still heard this delivery; the new members did not.
  EXPECT_EQ(nestedHeard, nestedExpected);
  EXPECT_GT(nestedExpected.size(), 1000u);
  EXPECT_GT(nestedExpected.back(), lastOriginal);  // the new members heard the nested delivery
  for (std::int64_t id : heard) EXPECT_LE(id, lastOriginal);
  // The next delivery reaches the registrations as they are now, in order.
  heard.clear();
  for (int i = 0; i < n; ++i)
    if (!destroyedIds.count(ids[i])) members[i]->act = nullptr;
  ink::world().sweep();
  for (std::int64_t id : markedIds) registered.erase(std::remove(registered.begin(), registered.end(), id), registered.end());
  ink::world().onEvent(&crowded);
  EXPECT_EQ(heard, registered);
}

}  // namespace
