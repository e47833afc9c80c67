#include "CollisionGrid.h"

#include <algorithm>
#include <cmath>

namespace ink {
namespace {

constexpr float kBucket = 8.0f;         // cells per side of a collision bucket
constexpr float kPerCell = 1 / kBucket;  // exact: a power of two
constexpr int kMaxBuckets = 64;         // larger objects go to the wide list
constexpr long kMaxArray = 1L << 18;    // buckets in the array (8 MB); a larger world is all hashed
constexpr float kFarthest = 1 << 28;    // bucket coordinates beyond (2 billion cells out): wide
constexpr std::uint32_t kNone = ~0u;

}  // namespace

void CollisionGrid::reset(const Box& boundary) {
  originX_ = boundary.getCorner().getX();
  originY_ = boundary.getCorner().getY();
  const float w = std::ceil(boundary.getHorizontal() / kBucket), h = std::ceil(boundary.getVertical() / kBucket);
  columns_ = rows_ = 0;
  if (std::isfinite(w) && std::isfinite(h) && w * h <= static_cast<float>(kMaxArray)) {
    columns_ = std::max(1, static_cast<int>(w));
    rows_ = std::max(1, static_cast<int>(h));
  }
  buckets_.assign(static_cast<std::size_t>(columns_) * rows_, Bucket{});
  spill_.assign(buckets_.size(), {});
  outside_.clear();
  bounds_.clear();
  objects_.clear();
  freeNumbers_.clear();
  wide_.clear();
  lastQuery_ = Bounds{NAN, NAN, NAN, NAN};
  for (Ahead& a : ahead_) a.known = false;
}

void CollisionGrid::clear() {
  for (Bucket& b : buckets_) b.count = 0;
  for (auto& s : spill_) s.clear();
  outside_.clear();
  bounds_.clear();
  objects_.clear();
  freeNumbers_.clear();
  wide_.clear();
}

// The buckets a box covers, also beyond the world (negative or past the last column). False
// for a box no bucket can hold (not finite, or billions of cells out) or spanning more than
// `most` buckets.
inline bool CollisionGrid::rangeOf(const Bounds& b, Range& r, long most) const {
  const float fx0 = (b.x0 - originX_) * kPerCell, fx1 = (b.x1 - originX_) * kPerCell;
  const float fy0 = (b.y0 - originY_) * kPerCell, fy1 = (b.y1 - originY_) * kPerCell;
  if (!(fx0 >= 0 && fy0 >= 0 && fx1 < static_cast<float>(columns_) && fy1 < static_cast<float>(rows_)))
    return farRangeOf(fx0, fy0, fx1, fy1, r, most);
  // On the array, the common case: truncation is the floor.
  r = Range{static_cast<int>(fx0), static_cast<int>(fy0), static_cast<int>(fx1), static_cast<int>(fy1)};
  return static_cast<long>(r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1) <= most;
}

bool CollisionGrid::farRangeOf(float fx0, float fy0, float fx1, float fy1, Range& r, long most) {
  // Written so that NaN fails too.
  if (!(fx0 > -kFarthest && fy0 > -kFarthest && fx1 < kFarthest && fy1 < kFarthest)) return false;
  auto floored = [](float v) {  // std::floor is a call here
    const int i = static_cast<int>(v);
    return static_cast<float>(i) > v ? i - 1 : i;
  };
  r = Range{floored(fx0), floored(fy0), floored(fx1), floored(fy1)};
  return (static_cast<long>(r.x1) - r.x0 + 1) * (static_cast<long>(r.y1) - r.y0 + 1) <= most;
}

CollisionGrid::Bounds CollisionGrid::boundsOf(const Object* object) {
  const Box b = object->getWorldBox();
  const float x = b.getCorner().getX(), y = b.getCorner().getY();
  return Bounds{x, y, x + b.getHorizontal(), y + b.getVertical()};
}

void CollisionGrid::add(int x, int y, std::uint32_t number) {
  if (!inArray(x, y)) {
    outside_.add(keyOf(x, y), number);
    return;
  }
  const std::size_t i = static_cast<std::size_t>(y) * columns_ + x;
  Bucket& b = buckets_[i];
  if (b.count < kInline) b.number[b.count] = number;
  else spill_[i].push_back(number);
  ++b.count;
}

// The last number takes the dropped one's place: order within a bucket means nothing, the
// caller sorts what a query finds.
void CollisionGrid::drop(int x, int y, std::uint32_t number) {
  if (!inArray(x, y)) {
    outside_.drop(keyOf(x, y), number);
    return;
  }
  const std::size_t i = static_cast<std::size_t>(y) * columns_ + x;
  Bucket& b = buckets_[i];
  auto& spill = spill_[i];
  auto at = [&](std::uint32_t k) -> std::uint32_t& { return k < kInline ? b.number[k] : spill[k - kInline]; };
  for (std::uint32_t k = 0; k < b.count; ++k) {
    if (at(k) != number) continue;
    at(k) = at(b.count - 1);
    if (b.count > kInline) spill.pop_back();
    --b.count;
    return;
  }
}

void CollisionGrid::place(std::uint32_t number, const Range& r) {
  for (int y = r.y0; y <= r.y1; ++y)
    for (int x = r.x0; x <= r.x1; ++x) add(x, y, number);
}

void CollisionGrid::unplace(std::uint32_t number, const Range& r) {
  for (int y = r.y0; y <= r.y1; ++y)
    for (int x = r.x0; x <= r.x1; ++x) drop(x, y, number);
}

template <typename Visit>
void CollisionGrid::visit(int x, int y, Visit&& visit) const {
  if (!inArray(x, y)) {
    outside_.visit(keyOf(x, y), visit);
    return;
  }
  const std::size_t i = static_cast<std::size_t>(y) * columns_ + x;
  const Bucket& b = buckets_[i];
  const std::uint32_t inl = std::min(b.count, kInline);
  for (std::uint32_t k = 0; k < inl; ++k) visit(b.number[k]);
  if (b.count > kInline)
    for (std::uint32_t n : spill_[i]) visit(n);
}

void CollisionGrid::insert(Object* object) {
  object->inGrid_ = object->gridWide_ = false;
  if (!object->isSolid() || !object->active_) return;
  object->inGrid_ = true;
  const Bounds bounds = boundsOf(object);
  Range r{};
  if (!rangeOf(bounds, r, kMaxBuckets)) {
    object->gridWide_ = true;
    wide_.push_back(object);  // checked against every query
    return;
  }
  std::uint32_t number;
  if (!freeNumbers_.empty()) {
    number = freeNumbers_.back();
    freeNumbers_.pop_back();
    objects_[number] = object;
    bounds_[number] = bounds;
  } else {
    number = static_cast<std::uint32_t>(objects_.size());
    objects_.push_back(object);
    bounds_.push_back(bounds);
  }
  object->gridNumber_ = number;
  place(number, r);
}

// The buckets an object was placed in: those of the box it was placed with.
CollisionGrid::Range CollisionGrid::placedRange(std::uint32_t number) const {
  Range r{};
  rangeOf(bounds_[number], r, kMaxBuckets);  // it held when placed, with the same origin
  return r;
}

void CollisionGrid::erase(Object* object) {
  if (!object->inGrid_) return;
  object->inGrid_ = false;
  if (object->gridWide_) {
    object->gridWide_ = false;
    auto it = std::find(wide_.begin(), wide_.end(), object);
    if (it != wide_.end()) {
      *it = wide_.back();
      wide_.pop_back();
    }
    return;
  }
  const std::uint32_t number = object->gridNumber_;
  unplace(number, placedRange(number));
  objects_[number] = nullptr;
  freeNumbers_.push_back(number);
}

bool CollisionGrid::update(Object* object) {
  const bool wanted = object->isSolid() && object->active_;
  if (wanted && inBuckets(object)) {
    const Bounds bounds = boundsOf(object);
    const Bounds& q = lastQuery_;
    // A move asks for the box it goes to just before: its buckets are known then.
    const bool asked = (bounds.x0 == q.x0) & (bounds.y0 == q.y0) & (bounds.x1 == q.x1) & (bounds.y1 == q.y1);
    Range r = lastRange_;
    if (asked || rangeOf(bounds, r, kMaxBuckets)) {
      const std::uint32_t number = object->gridNumber_;
      const Range old = placedRange(number);
      bounds_[number] = bounds;
      if (r == old) return true;  // the common case for a move: same buckets, a new box
      unplace(number, old);
      place(number, r);
      return true;
    }
  }
  erase(object);
  if (wanted) insert(object);
  return false;
}

void CollisionGrid::prefetch(const Box& box) const {
  // The buckets of a move kAhead moves ahead now; the boxes of the move kAhead / 2 ahead,
  // whose buckets were asked for as many calls ago and have come in meanwhile.
  Ahead& later = ahead_[aheadAt_];
  aheadAt_ = (aheadAt_ + 1) % kAheadHalf;
  if (later.known)
    for (int y = later.range.y0; y <= later.range.y1; ++y)
      for (int x = later.range.x0; x <= later.range.x1; ++x) {
        const Bucket& b = buckets_[static_cast<std::size_t>(y) * columns_ + x];
        const std::uint32_t inl = std::min(b.count, kInline);
        for (std::uint32_t k = 0; k < inl; ++k) __builtin_prefetch(&bounds_[b.number[k]]);
      }
  // A hint only: boxes of up to four buckets.
  const float x0 = box.getCorner().getX(), y0 = box.getCorner().getY();
  Range r{};
  const bool small = rangeOf(Bounds{x0, y0, x0 + box.getHorizontal(), y0 + box.getVertical()}, r, 4);
  later.range = r;
  later.known = small && r.x0 >= 0 && r.y0 >= 0 && r.x1 < columns_ && r.y1 < rows_;
  if (!later.known) {
    // Off the array, where objects that left the world travel: their buckets' slots.
    if (!small || outside_.empty()) return;
    for (int y = r.y0; y <= r.y1; ++y)
      for (int x = r.x0; x <= r.x1; ++x)
        if (!inArray(x, y)) outside_.prefetch(keyOf(x, y));
    return;
  }
  for (int y = later.range.y0; y <= later.range.y1; ++y)
    for (int x = later.range.x0; x <= later.range.x1; ++x)
      __builtin_prefetch(&buckets_[static_cast<std::size_t>(y) * columns_ + x]);
}

void CollisionGrid::query(const Object* self, const Box& box, ObjectList& hits) const {
  for (Object* other : wide_)
    if (other != self && boxIntersectsBox(box, other->getWorldBox())) hits.push_back(other);
  const float bx0 = box.getCorner().getX(), by0 = box.getCorner().getY();
  const Bounds q{bx0, by0, bx0 + box.getHorizontal(), by0 + box.getVertical()};
  const std::uint32_t selfNumber = inBuckets(self) ? self->gridNumber_ : kNone;
  if (!collect(q, selfNumber, hits, kMaxBuckets)) {
    // A box too large for the buckets (or not finite) is checked against every object.
    if (!std::isfinite(q.x0 + q.x1 + q.y0 + q.y1)) return;
    for (const Object* o : objects_)
      if (o && o != self && boxIntersectsBox(box, o->getWorldBox())) hits.push_back(const_cast<Object*>(o));
  }
}

void CollisionGrid::bucketed(const Bounds& area, ObjectList& found) const {
  // An area wider than a bucket for each object is looked through object by object.
  const long most = std::max<long>(kMaxBuckets, static_cast<long>(objects_.size()));
  if (!collect(area, kNone, found, most) && std::isfinite(area.x0 + area.x1 + area.y0 + area.y1))
    for (std::uint32_t n = 0; n < objects_.size(); ++n) {
      const Bounds& e = bounds_[n];
      if (objects_[n] && area.x0 < e.x1 && e.x0 < area.x1 && area.y0 < e.y1 && e.y0 < area.y1) found.push_back(objects_[n]);
    }
}

bool CollisionGrid::collect(const Bounds& q, std::uint32_t selfNumber, ObjectList& hits, long most) const {
  Range r{};
  if (!rangeOf(q, r, most)) {
    lastQuery_ = Bounds{NAN, NAN, NAN, NAN};
    return false;
  }
  lastQuery_ = q;
  lastRange_ = r;
  // The boxes are the grid's own, so a miss never touches the object. The test has no branch
  // but its outcome, which is nearly always a miss.
  const Bounds* bounds = bounds_.data();
  auto check = [&](std::uint32_t n) {
    const Bounds& e = bounds[n];
    if ((q.x0 < e.x1) & (e.x0 < q.x1) & (q.y0 < e.y1) & (e.y0 < q.y1) & (n != selfNumber)) hits.push_back(objects_[n]);
  };
  if (r.x0 < 0 || r.y0 < 0 || r.x1 >= columns_ || r.y1 >= rows_) {
    for (int y = r.y0; y <= r.y1; ++y)
      for (int x = r.x0; x <= r.x1; ++x) visit(x, y, check);
    return true;
  }
  const std::size_t first = static_cast<std::size_t>(r.y0) * columns_;
  for (std::size_t row = first; row <= first + static_cast<std::size_t>(r.y1 - r.y0) * columns_; row += columns_)
    for (std::size_t i = row + r.x0; i <= row + r.x1; ++i) {
      const Bucket& b = buckets_[i];
      const std::uint32_t inl = std::min(b.count, kInline);
      for (std::uint32_t k = 0; k < inl; ++k) check(b.number[k]);
      if (b.count > kInline)
        for (std::uint32_t n : spill_[i]) check(n);
    }
  return true;
}

}  // namespace ink
