#pragma once
// The world: every object, their events, movement and collisions, deletion, and the view.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ink/Box.h"
#include "ink/Event.h"
#include "ink/Object.h"
#include "ink/ObjectList.h"

namespace ink {

class CollisionGrid;

class WorldManager {
 public:
  static WorldManager& getInstance();

  int startUp();    // an empty world; 0
  void shutDown();  // destroys every object left, running their destructors

  // Every object in world order: active ones in creation order, then, with true, inactive ones.
  ObjectList getAllObjects(bool inactiveToo = false) const;
  ObjectList objectsOfType(std::string_view type) const;  // every object of the type, world order
  Object* find(Handle handle) const;                      // the object, or null once it is gone
  std::size_t objectCount() const { return live_; }       // objects in the world

  // Queues the object for destruction at the end of the frame; marking twice is harmless.
  int markForDelete(Object* object);
  int markForDelete(const ObjectList& list);
  bool isMarked(const Object* object) const;

  // Moves with collisions: every solid overlap at `where` sends an EventCollision to both
  // objects (object 1 the mover). A HARD mover meeting a HARD object it did not already
  // overlap stays put: -1. Otherwise it moves: 0; leaving the world sends "ink-out".
  int moveObject(Object* object, Vector where);
  // True when the whole box lies in the world (its far edges short of the world's).
  bool boxInside(const Box& box) const;
  // The solid objects that would overlap `object` if it stood at `where`, in world order.
  ObjectList getCollisions(const Object* object, Vector where) const;

  void setBoundary(Box boundary);  // the world's extent
  Box getBoundary() const { return boundary_; }
  void setView(Box view);  // the part of the world on screen
  Box getView() const { return view_; }
  void setViewPosition(Vector centre);   // centres the view there, kept inside the world
  int setViewFollowing(Object* object);  // centres on it every frame; null stops; 0
  Object* getViewFollowing() const { return find(following_); }

  // Delivers to every active object registered for the event's type, once per registration,
  // in registration order. Returns the number of deliveries.
  int onEvent(const Event* event);

  // The frame's phases, called by GameManager.
  void moveAll();     // every active object by its velocity
  void sweep();       // destroys marked objects in marking order until none is left
  void updateView();  // follows the followed object
  void animateAll();  // one frame of every animation
  void drawAll();     // sprites by altitude, then the readouts

 private:
  friend class Object;  // its constructor, destructor and setters keep the books below
  WorldManager();
  ~WorldManager();
  struct Registration {
    Object* object;
    std::int64_t id;
    std::uint64_t removedAt;  // 0, or the last delivery begun before it was dropped
  };

  // Object bookkeeping.
  void insert(Object* object);
  void remove(Object* object);
  int registerInterest(Object* object, std::string_view type);
  int unregisterInterest(Object* object, std::string_view type);
  void boxChanged(Object* object);             // position, box, solidness, activity or the view cull changed
  void refreshFound(Object* object);
  std::int64_t takeId() { return nextId_++; }  // the id of a new object, counted from 1 each run

  bool alive(Object* object, std::int64_t id) const;
  void compact();
  void purgeRegistrations();  // drops the registrations of destroyed objects
  void collisionsInto(const Object* object, Vector where, ObjectList& hits) const;

  std::vector<Object*> objects_;  // creation order; null where destroyed, compacted later
  // By place in objects_: 1 for an object drawn only in view whose box the grid's buckets
  // hold. Drawing finds those on the view through the grid and passes over the rest of them
  // here without touching them: in a large world that is nearly every object.
  std::vector<std::uint8_t> foundByGrid_;
  std::size_t foundCount_ = 0;  // the 1s there
  ObjectList inView_;           // drawAll's objects found by the grid
  std::size_t live_ = 0;
  std::size_t holes_ = 0;
  std::unordered_map<std::int64_t, Object*> byId_;
  std::unordered_map<std::string, std::vector<Registration>> interests_;
  std::deque<Object*> doomed_;
  bool sweeping_ = false;
  Box boundary_{Vector(0, 0), 80, 24};
  Box view_{Vector(0, 0), 80, 24};
  Handle following_;
  std::unique_ptr<CollisionGrid> grid_;  // the solid objects, for moves
  std::int64_t nextId_ = 1;
  std::unordered_set<std::int64_t> deadIds_;  // destroyed objects whose registrations wait for the purge
  bool tombstones_ = false;                   // registrations dropped during a delivery wait too
  std::uint64_t deliveries_ = 0;              // deliveries begun so far
  int delivering_ = 0;                        // deliveries under way (a handler may send events)
  ObjectList layers_[kMaxAltitude + 1];  // drawAll's objects by altitude, kept for their room
  std::vector<std::unique_ptr<ObjectList>> hitLists_;  // moveObject's collisions, one list per depth of moves (they stay put)
  std::size_t moveDepth_ = 0;
  int purgeHeld_ = 0;                         // in a sweep or shut-down: purge once at its end
};

// The world, for short.
inline WorldManager& world() { return WorldManager::getInstance(); }

}  // namespace ink
