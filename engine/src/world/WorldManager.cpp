#include "ink/WorldManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "CollisionGrid.h"
#include "Readouts.h"

#include "ink/DisplayManager.h"
#include "ink/Effects.h"
#include "ink/EventCollision.h"
#include "ink/EventOut.h"
#include "ink/OffViewArrows.h"
#include "ink/Particles.h"
#include "ink/ViewObject.h"
#include "ink/utility.h"

namespace ink {
namespace {

// A delivery asks for the objects a few registrations ahead, and for the line after the
// engine's own where a handler's fields start: in a large world each is a cache miss
// otherwise, and the delivery waits for each in turn. (A hint: it never faults, not even for
// an object destroyed meanwhile.)
constexpr std::size_t kReadAhead = 8;
inline void readAhead(const Object* object) {
  __builtin_prefetch(object);
  __builtin_prefetch(reinterpret_cast<const char*>(object) + 64);  // where its own fields start
}

}  // namespace

WorldManager::WorldManager() : grid_(std::make_unique<CollisionGrid>()) {}
WorldManager::~WorldManager() = default;

WorldManager& WorldManager::getInstance() {
  static WorldManager instance;
  return instance;
}

int WorldManager::startUp() {
  shutDown();
  // World and view start as large as the screen, so that what is drawn is what is seen.
  float cols = display().getHorizontal() > 0 ? static_cast<float>(display().getHorizontal()) : 80;
  float rows = display().getVertical() > 0 ? static_cast<float>(display().getVertical()) : 24;
  boundary_ = Box(Vector(0, 0), cols, rows);
  view_ = Box(Vector(0, 0), cols, rows);
  setBoundary(boundary_);
  nextId_ = 1;  // each run numbers its objects from 1, so that replays give the same snapshots
  return 0;
}

void WorldManager::shutDown() {
  // Marked objects die first, in marking order, as at the end of a frame; then the rest,
  // newest first. A destructor may create or mark objects; they go in later rounds.
  sweep();
  ++purgeHeld_;  // one purge for the lot, not one per destructor that sends an event
  while (live_ > 0) {
    while (!objects_.empty() && !objects_.back()) objects_.pop_back();
    if (objects_.empty()) break;
    Object* last = objects_.back();
    remove(last);
    delete last;
    doomed_.clear();
  }
  --purgeHeld_;
  objects_.clear();
  foundByGrid_.clear();
  foundCount_ = 0;
  byId_.clear();
  interests_.clear();
  deadIds_.clear();
  tombstones_ = false;
  doomed_.clear();
  grid_->clear();
  live_ = holes_ = 0;
  following_ = Handle{};
}

ObjectList WorldManager::getAllObjects(bool inactiveToo) const {
  ObjectList list;
  list.reserve(live_);
  for (Object* o : objects_)
    if (o && o->active_) list.push_back(o);
  if (inactiveToo)
    for (Object* o : objects_)
      if (o && !o->active_) list.push_back(o);
  return list;
}

ObjectList WorldManager::objectsOfType(std::string_view type) const {
  ObjectList list;
  for (Object* o : getAllObjects(true))
    if (o->type_ == type) list.push_back(o);
  return list;
}

Object* WorldManager::find(Handle handle) const {
  if (!handle) return nullptr;
  auto it = byId_.find(handle.id);
  return it == byId_.end() ? nullptr : it->second;
}

bool WorldManager::alive(Object* object, std::int64_t id) const {
  auto it = byId_.find(id);
  return it != byId_.end() && it->second == object;
}

int WorldManager::markForDelete(Object* object) {
  if (!object) return -1;
  if (!alive(object, object->id_)) return -1;  // already destroyed or being destroyed
  if (object->marked_) return 0;
  object->marked_ = true;
  doomed_.push_back(object);
  return 0;
}

int WorldManager::markForDelete(const ObjectList& list) {
  int result = 0;
  for (Object* o : list)
    if (markForDelete(o) != 0) result = -1;
  return result;
}

bool WorldManager::isMarked(const Object* object) const { return object && object->marked_; }

void WorldManager::insert(Object* object) {
  object->slot_ = static_cast<std::uint32_t>(objects_.size());
  objects_.push_back(object);
  foundByGrid_.push_back(0);
  byId_[object->id_] = object;
  object->inWorld_ = true;
  ++live_;
  grid_->insert(object);
  refreshFound(object);
}

void WorldManager::remove(Object* object) {
  if (byId_.erase(object->id_) == 0) return;
  object->inWorld_ = false;
  if (object->slot_ < objects_.size() && objects_[object->slot_] == object) {
    foundCount_ -= foundByGrid_[object->slot_];
    foundByGrid_[object->slot_] = 0;
    objects_[object->slot_] = nullptr;
    ++holes_;
  }
  --live_;
  grid_->erase(object);
  // Its registrations go in one pass once the sweep is over (see purgeRegistrations), not one
  // scan of every list per object: a sweep of many objects stays linear. Until then they are
  // skipped by id, and so is a registration it dropped during a delivery still under way.
  if (!object->interestTypes_.empty() || tombstones_) deadIds_.insert(object->id_);
  object->interestTypes_.clear();
  if (object->marked_) {
    auto it = std::find(doomed_.begin(), doomed_.end(), object);
    if (it != doomed_.end()) doomed_.erase(it);
  }
}

void WorldManager::compact() {
  if (holes_ == 0) return;
  std::size_t out = 0;
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    Object* o = objects_[i];
    if (!o) continue;
    o->slot_ = static_cast<std::uint32_t>(out);
    foundByGrid_[out] = foundByGrid_[i];
    objects_[out++] = o;
  }
  objects_.resize(out);
  foundByGrid_.resize(out);
  holes_ = 0;
}

int WorldManager::registerInterest(Object* object, std::string_view type) {
  std::string key(type);
  interests_[key].push_back(Registration{object, object->id_, 0});
  auto& types = object->interestTypes_;
  if (std::find(types.begin(), types.end(), key) == types.end()) types.push_back(key);
  return 0;
}

int WorldManager::unregisterInterest(Object* object, std::string_view type) {
  auto it = interests_.find(std::string(type));
  if (it == interests_.end()) return 0;
  auto& regs = it->second;
  // By id too: a destroyed object's registration may still wait for its purge at this address.
  auto mine = [&](const Registration& r) { return r.object == object && r.id == object->id_ && r.removedAt == 0; };
  int removed = 0;
  if (delivering_ > 0) {
    // A delivery may be walking this list: the registration stays until it ends, marked
    // with the deliveries that began before, which still reach it (they took their snapshot).
    for (Registration& r : regs)
      if (mine(r)) {
        r.removedAt = deliveries_;
        ++removed;
      }
    if (removed > 0) tombstones_ = true;
  } else {
    auto before = regs.size();
    regs.erase(std::remove_if(regs.begin(), regs.end(), mine), regs.end());
    removed = static_cast<int>(before - regs.size());
  }
  auto& types = object->interestTypes_;
  types.erase(std::remove(types.begin(), types.end(), std::string(type)), types.end());
  return removed;
}

void WorldManager::purgeRegistrations() {
  if (deadIds_.empty() && !tombstones_) return;
  for (auto& [type, regs] : interests_)
    regs.erase(std::remove_if(regs.begin(), regs.end(),
                              [&](const Registration& r) { return r.removedAt != 0 || deadIds_.count(r.id) != 0; }),
               regs.end());
  deadIds_.clear();
  tombstones_ = false;
}

int WorldManager::onEvent(const Event* event) {
  // The destroyed objects' registrations go in one pass, between deliveries and outside a
  // sweep, so that destroying many objects whose destructors send events stays linear.
  if (delivering_ == 0 && purgeHeld_ == 0) purgeRegistrations();
  auto it = interests_.find(event->getType());
  if (it == interests_.end()) return 0;
  // Deliver to the registrations as they stood when delivery began, without copying them:
  // registrations made meanwhile lie past `count` and wait for the next event; those dropped
  // meanwhile stay in place until no delivery is under way (see unregisterInterest); objects
  // destroyed meanwhile are skipped by id. The list is read by index, as a handler that
  // registers may move it.
  std::vector<Registration>& regs = it->second;
  const std::size_t count = regs.size();
  const std::uint64_t serial = ++deliveries_;
  ++delivering_;
  int delivered = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kReadAhead < count) readAhead(regs[i + kReadAhead].object);
    const Registration r = regs[i];
    if (r.removedAt != 0 && r.removedAt < serial) continue;
    if (!deadIds_.empty() && deadIds_.count(r.id) != 0) continue;
    if (!r.object->active_) continue;
    r.object->eventHandler(event);
    ++delivered;
  }
  --delivering_;
  return delivered;
}

// --- Collisions --------------------------------------------------------------------------

void WorldManager::boxChanged(Object* object) {
  if (!object->inWorld_) return;  // already gone
  if (!grid_->update(object)) refreshFound(object);
}

void WorldManager::refreshFound(Object* object) {
  const std::uint8_t found = object->drawnOnlyInView_ && CollisionGrid::inBuckets(object);
  std::uint8_t& was = foundByGrid_[object->slot_];
  if (found == was) return;
  foundCount_ = foundCount_ + found - was;
  was = found;
}

void WorldManager::collisionsInto(const Object* object, Vector where, ObjectList& hits) const {
  hits.clear();
  if (!object->isSolid()) return;
  grid_->query(object, object->getWorldBoxAt(where), hits);
  if (hits.size() < 2) return;
  // World order; an object spanning several buckets is found once.
  std::sort(hits.begin(), hits.end(), [](const Object* a, const Object* b) { return a->slot_ < b->slot_; });
  hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
}

ObjectList WorldManager::getCollisions(const Object* object, Vector where) const {
  ObjectList hits;
  collisionsInto(object, where, hits);
  return hits;
}

int WorldManager::moveObject(Object* object, Vector where) {
  if (object->isSolid()) {
    // A list per depth of moves: a collision handler may move something else.
    if (moveDepth_ == hitLists_.size()) hitLists_.push_back(std::make_unique<ObjectList>());
    ObjectList& hits = *hitLists_[moveDepth_];
    collisionsInto(object, where, hits);
    if (!hits.empty()) {
      const Box before = object->getWorldBox();
      bool blocked = false;
      struct Deeper {  // back to this depth however the handlers end
        std::size_t& depth;
        explicit Deeper(std::size_t& d) : depth(++d) {}
        ~Deeper() { --depth; }
      } deeper(moveDepth_);
      for (std::size_t i = 0; i < hits.size(); ++i) {
        Object* other = hits[i];
        // Both hear of it, the mover first; a handler may mark either, which is harmless.
        EventCollision collision(object, other, where);
        object->eventHandler(&collision);
        other->eventHandler(&collision);
        // Objects that already overlap may move apart: only a new HARD overlap blocks.
        if (object->solidness_ == HARD && other->solidness_ == HARD && !boxIntersectsBox(before, other->getWorldBox()))
          blocked = true;
      }
      if (blocked) return -1;
    }
  }
  object->position_ = where;
  boxChanged(object);
  if (object->outByBox_ ? !boxInside(object->getWorldBox()) : !boxContainsPosition(boundary_, where)) {
    EventOut out;
    object->eventHandler(&out);
  }
  return 0;
}

bool WorldManager::boxInside(const Box& box) const {
  const float x0 = boundary_.getCorner().getX(), y0 = boundary_.getCorner().getY();
  const float x = box.getCorner().getX(), y = box.getCorner().getY();
  return x >= x0 && y >= y0 && x + box.getHorizontal() < x0 + boundary_.getHorizontal() &&
         y + box.getVertical() < y0 + boundary_.getVertical();
}

void WorldManager::moveAll() {
  // Objects created during the moves wait for the next frame; nothing is destroyed here.
  const std::size_t count = objects_.size();
  const std::size_t kAhead = CollisionGrid::kAhead;
  const bool prefetch = grid_->large();
  for (std::size_t i = 0; i < count; ++i) {
    if (prefetch && i + kAhead < count)
      if (const Object* next = objects_[i + kAhead]; next && next->active_ && next->isSolid())
        grid_->prefetch(next->getWorldBoxAt(next->position_ + next->velocity_));
    Object* o = objects_[i];
    if (!o || !o->active_) continue;
    Vector v = o->velocity_;
    if (v.getX() == 0 && v.getY() == 0) continue;
    moveObject(o, o->position_ + v);
  }
}

void WorldManager::sweep() {
  if (sweeping_) return;
  sweeping_ = true;
  ++purgeHeld_;
  while (!doomed_.empty()) {
    Object* o = doomed_.front();
    doomed_.pop_front();
    o->marked_ = false;
    if (!alive(o, o->id_)) continue;
    remove(o);  // out of the world first: the destructor sees a world without it
    delete o;
  }
  --purgeHeld_;
  sweeping_ = false;
  compact();
  if (delivering_ == 0 && purgeHeld_ == 0) purgeRegistrations();
}

// --- View --------------------------------------------------------------------------------

void WorldManager::setBoundary(Box boundary) {
  boundary_ = boundary;
  grid_->reset(boundary);
  for (Object* o : objects_)
    if (o) {
      grid_->insert(o);
      refreshFound(o);
    }
}

void WorldManager::setView(Box view) {
  view_ = view;
  int cols = std::max(1, static_cast<int>(view.getHorizontal()));
  int rows = std::max(1, static_cast<int>(view.getVertical()));
  if (display().getHorizontal() != cols || display().getVertical() != rows) display().screen().resize(cols, rows);
}

void WorldManager::setViewPosition(Vector centre) {
  float w = view_.getHorizontal(), h = view_.getVertical();
  float bx = boundary_.getCorner().getX(), by = boundary_.getCorner().getY();
  float x = centre.getX() - w / 2, y = centre.getY() - h / 2;
  x = std::min(x, bx + boundary_.getHorizontal() - w);
  y = std::min(y, by + boundary_.getVertical() - h);
  x = std::max(x, bx);
  y = std::max(y, by);
  view_.setCorner(Vector(x, y));
}

int WorldManager::setViewFollowing(Object* object) {
  following_ = object ? object->getHandle() : Handle{};
  if (object) setViewPosition(object->getPosition());
  return 0;
}

void WorldManager::updateView() {
  if (Object* o = find(following_)) setViewPosition(o->getPosition());
}

void WorldManager::animateAll() {
  for (Object* o : objects_)
    if (o && o->active_) o->animation_.advance();
}

void WorldManager::drawAll() {
  // Objects drawn only in view are skipped when their boxes lie off it by more than a cell
  // (a frame of odd size sits half a cell off its box).
  constexpr float kMargin = 1;
  const float vx0 = view_.getCorner().getX() - kMargin, vy0 = view_.getCorner().getY() - kMargin;
  const float vx1 = vx0 + (view_.getHorizontal() + 2 * kMargin), vy1 = vy0 + (view_.getVertical() + 2 * kMargin);
  // Those the grid holds are looked up there, the view's buckets only, and put in world order.
  inView_.clear();
  if (foundCount_ > 0) {
    grid_->bucketed(vx0, vy0, vx1, vy1, inView_);
    // Only those it stands for: the grid holds other solid objects too.
    std::erase_if(inView_, [&](const Object* o) { return !foundByGrid_[o->slot_]; });
    std::sort(inView_.begin(), inView_.end(), [](const Object* a, const Object* b) { return a->slot_ < b->slot_; });
    inView_.erase(std::unique(inView_.begin(), inView_.end()), inView_.end());
  }
  inView_.push_back(nullptr);  // the end
  const Object* const* nextInView = inView_.data();
  std::size_t nextSlot = *nextInView ? (*nextInView)->slot_ : objects_.size();
  for (auto& layer : layers_) layer.clear();
  std::vector<ViewObject*> readouts;
  const std::size_t count = objects_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (foundByGrid_[i]) {
      if (i == nextSlot) {  // the grid found it on the view
        const Object* o = *nextInView++;
        nextSlot = *nextInView ? (*nextInView)->slot_ : count;
        layers_[o->altitude_].push_back(const_cast<Object*>(o));
        continue;
      }
      // Off the view, and so is the run of them up to the next one on it: skipped unread.
      const std::size_t until = std::min(nextSlot, count);
      const void* other = std::memchr(&foundByGrid_[i], 0, until - i);
      i = (other ? static_cast<const std::uint8_t*>(other) - foundByGrid_.data() : until) - 1;
      continue;
    }
    Object* o = objects_[i];
    if (!o || !o->active_) continue;
    if (o->readout_) {
      readouts.push_back(static_cast<ViewObject*>(o));
      continue;
    }
    if (o->drawnOnlyInView_) {
      const float x0 = o->position_.getX() + o->box_.getCorner().getX();
      const float y0 = o->position_.getY() + o->box_.getCorner().getY();
      const bool onView = x0 < vx1 && vx0 < x0 + o->box_.getHorizontal() && y0 < vy1 && vy0 < y0 + o->box_.getVertical();
      if (!onView) continue;
    }
    layers_[o->altitude_].push_back(o);
  }
  for (int altitude = 0; altitude <= kMaxAltitude; ++altitude) {
    if (altitude == kMaxAltitude) {
      drawParticles();      // bursts over the world, under the top layer
      drawOffViewArrows();  // so is the way to enemies out of sight
    }
    for (Object* o : layers_[altitude]) {
      beginObjectDraw(*o);  // a struck object is drawn in its flash
      o->draw();
      endObjectDraw();
    }
  }
  drawReadouts(readouts, display().screen());
}

}  // namespace ink
