#include "CollisionGrid.h"

#include <algorithm>
#include <cmath>

namespace ink {
namespace {

constexpr float kBucket = 8.0f;         // cells per side of a collision bucket
constexpr int kMaxBuckets = 64;         // larger objects go to the wide list
constexpr long kMaxArray = 1L << 18;    // buckets in the array (16 MB); a larger world is all hashed
constexpr float kFarthest = 1 << 28;    // bucket coordinates beyond (2 billion cells out): wide
constexpr std::uint32_t kNoRef = ~0u;

}  // namespace

void CollisionGrid::reset(const Box& boundary) {
  boundary_ = boundary;
  const float w = std::ceil(boundary.getHorizontal() / kBucket), h = std::ceil(boundary.getVertical() / kBucket);
  columns_ = rows_ = 0;
  if (std::isfinite(w) && std::isfinite(h) && w * h <= static_cast<float>(kMaxArray)) {
    columns_ = std::max(1, static_cast<int>(w));
    rows_ = std::max(1, static_cast<int>(h));
  }
  buckets_.assign(static_cast<std::size_t>(columns_) * rows_, Bucket{});
  spill_.assign(buckets_.size(), {});
  outside_.clear();
  refs_.clear();
  freeRefs_.clear();
  wide_.clear();
}

void CollisionGrid::clear() {
  for (Bucket& b : buckets_) b.count = 0;
  for (auto& s : spill_) s.clear();
  outside_.clear();
  refs_.clear();
  freeRefs_.clear();
  wide_.clear();
}

// The buckets a box covers, also beyond the world (negative or past the last column). False
// for a box no bucket can hold: not finite, billions of cells out, or spanning more than
// kMaxBuckets.
bool CollisionGrid::rangeOf(const Entry& b, Range& r) const {
  const float ox = boundary_.getCorner().getX(), oy = boundary_.getCorner().getY();
  const float fx0 = (b.x0 - ox) / kBucket, fx1 = (b.x1 - ox) / kBucket;
  const float fy0 = (b.y0 - oy) / kBucket, fy1 = (b.y1 - oy) / kBucket;
  // Written so that NaN fails too.
  if (!(fx0 > -kFarthest && fy0 > -kFarthest && fx1 < kFarthest && fy1 < kFarthest)) return false;
  // The floor by truncation (std::floor is a call here).
  auto floored = [](float v) {
    const int i = static_cast<int>(v);
    return static_cast<float>(i) > v ? i - 1 : i;
  };
  r = Range{floored(fx0), floored(fy0), floored(fx1), floored(fy1)};
  return (static_cast<long>(r.x1) - r.x0 + 1) * (static_cast<long>(r.y1) - r.y0 + 1) <= kMaxBuckets;
}

CollisionGrid::Entry CollisionGrid::entryOf(const Object* object, std::uint32_t ref) {
  const Box b = object->getWorldBox();
  const float x = b.getCorner().getX(), y = b.getCorner().getY();
  return Entry{x, y, x + b.getHorizontal(), y + b.getVertical(), ref};
}

void CollisionGrid::add(int x, int y, const Entry& entry) {
  if (!inArray(x, y)) {
    outside_[keyOf(x, y)].push_back(entry);
    return;
  }
  const std::size_t i = static_cast<std::size_t>(y) * columns_ + x;
  Bucket& b = buckets_[i];
  if (b.count < kInline) b.first[b.count] = entry;
  else spill_[i].push_back(entry);
  ++b.count;
}

// The last entry takes the dropped one's place: order within a bucket means nothing, the
// caller sorts what a query finds.
void CollisionGrid::drop(int x, int y, std::uint32_t ref) {
  if (!inArray(x, y)) {
    auto it = outside_.find(keyOf(x, y));
    if (it == outside_.end()) return;
    auto& v = it->second;
    auto e = std::find_if(v.begin(), v.end(), [&](const Entry& en) { return en.ref == ref; });
    if (e == v.end()) return;
    *e = v.back();
    v.pop_back();
    if (v.empty()) outside_.erase(it);  // escapees travel: keep only the buckets in use
    return;
  }
  const std::size_t i = static_cast<std::size_t>(y) * columns_ + x;
  Bucket& b = buckets_[i];
  auto& spill = spill_[i];
  auto at = [&](std::uint32_t k) -> Entry& { return k < kInline ? b.first[k] : spill[k - kInline]; };
  for (std::uint32_t k = 0; k < b.count; ++k) {
    if (at(k).ref != ref) continue;
    at(k) = at(b.count - 1);
    if (b.count > kInline) spill.pop_back();
    --b.count;
    return;
  }
}

void CollisionGrid::replace(int x, int y, const Entry& entry) {
  if (!inArray(x, y)) {
    auto it = outside_.find(keyOf(x, y));
    if (it == outside_.end()) return;
    for (Entry& e : it->second)
      if (e.ref == entry.ref) e = entry;
    return;
  }
  const std::size_t i = static_cast<std::size_t>(y) * columns_ + x;
  Bucket& b = buckets_[i];
  const std::uint32_t inl = std::min<std::uint32_t>(b.count, kInline);
  for (std::uint32_t k = 0; k < inl; ++k)
    if (b.first[k].ref == entry.ref) {
      b.first[k] = entry;
      return;
    }
  for (Entry& e : spill_[i])
    if (e.ref == entry.ref) {
      e = entry;
      return;
    }
}

template <typename Visit>
void CollisionGrid::visit(int x, int y, Visit&& visit) const {
  if (!inArray(x, y)) {
    if (outside_.empty()) return;
    auto it = outside_.find(keyOf(x, y));
    if (it != outside_.end())
      for (const Entry& e : it->second) visit(e);
    return;
  }
  const std::size_t i = static_cast<std::size_t>(y) * columns_ + x;
  const Bucket& b = buckets_[i];
  const std::uint32_t inl = std::min<std::uint32_t>(b.count, kInline);
  for (std::uint32_t k = 0; k < inl; ++k) visit(b.first[k]);
  if (b.count > kInline)
    for (const Entry& e : spill_[i]) visit(e);
}

void CollisionGrid::insert(Object* object) {
  Object::GridPlace& place = object->gridPlace_;
  place = {};
  if (!object->isSolid() || !object->active_) return;
  place.inGrid = true;
  Range r{};
  if (!rangeOf(entryOf(object, kNoRef), r)) {
    wide_.push_back(object);  // checked against every query
    return;
  }
  std::uint32_t ref;
  if (!freeRefs_.empty()) {
    ref = freeRefs_.back();
    freeRefs_.pop_back();
    refs_[ref] = object;
  } else {
    ref = static_cast<std::uint32_t>(refs_.size());
    refs_.push_back(object);
  }
  place.ref = ref;
  place.x0 = r.x0;
  place.y0 = r.y0;
  place.x1 = r.x1;
  place.y1 = r.y1;
  const Entry entry = entryOf(object, ref);
  for (int y = r.y0; y <= r.y1; ++y)
    for (int x = r.x0; x <= r.x1; ++x) add(x, y, entry);
}

void CollisionGrid::erase(Object* object) {
  Object::GridPlace& place = object->gridPlace_;
  if (!place.inGrid) return;
  place.inGrid = false;
  if (place.x1 < place.x0) {
    auto it = std::find(wide_.begin(), wide_.end(), object);
    if (it != wide_.end()) {
      *it = wide_.back();
      wide_.pop_back();
    }
    return;
  }
  for (int y = place.y0; y <= place.y1; ++y)
    for (int x = place.x0; x <= place.x1; ++x) drop(x, y, place.ref);
  refs_[place.ref] = nullptr;
  freeRefs_.push_back(place.ref);
}

void CollisionGrid::update(Object* object) {
  const Object::GridPlace& place = object->gridPlace_;
  const bool wanted = object->isSolid() && object->active_;
  if (wanted && place.inGrid && place.x1 >= place.x0) {
    // Still in the same buckets? Then only the boxes change (the common case for a move).
    const Entry entry = entryOf(object, place.ref);
    Range r{};
    if (rangeOf(entry, r) && r.x0 == place.x0 && r.y0 == place.y0 && r.x1 == place.x1 && r.y1 == place.y1) {
      for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) replace(x, y, entry);
      return;
    }
  }
  erase(object);
  if (wanted) insert(object);
}

void CollisionGrid::prefetch(const Box& box) const {
  if (buckets_.empty()) return;
  const float ox = boundary_.getCorner().getX(), oy = boundary_.getCorner().getY();
  const float fx0 = (box.getCorner().getX() - ox) / kBucket, fy0 = (box.getCorner().getY() - oy) / kBucket;
  const float fx1 = fx0 + box.getHorizontal() / kBucket, fy1 = fy0 + box.getVertical() / kBucket;
  // Only where the box lies on the array; anything else is looked up without the hint.
  if (!(fx0 >= 0 && fy0 >= 0 && fx1 < columns_ && fy1 < rows_)) return;
  const int x0 = static_cast<int>(fx0), y0 = static_cast<int>(fy0);
  const int x1 = static_cast<int>(fx1), y1 = static_cast<int>(fy1);
  const Bucket* b = buckets_.data();
  __builtin_prefetch(b + static_cast<std::size_t>(y0) * columns_ + x0);
  if (x1 != x0) __builtin_prefetch(b + static_cast<std::size_t>(y0) * columns_ + x1);
  if (y1 != y0) {
    __builtin_prefetch(b + static_cast<std::size_t>(y1) * columns_ + x0);
    if (x1 != x0) __builtin_prefetch(b + static_cast<std::size_t>(y1) * columns_ + x1);
  }
}

void CollisionGrid::query(const Object* self, const Box& box, ObjectList& hits) const {
  for (Object* other : wide_)
    if (other != self && boxIntersectsBox(box, other->getWorldBox())) hits.push_back(other);
  const float bx0 = box.getCorner().getX(), by0 = box.getCorner().getY();
  const float bx1 = bx0 + box.getHorizontal(), by1 = by0 + box.getVertical();
  Range r{};
  if (!rangeOf(Entry{bx0, by0, bx1, by1, kNoRef}, r)) {
    // A box too large for the buckets (or not finite) is checked against every entry.
    if (!std::isfinite(bx0 + bx1 + by0 + by1)) return;
    for (const Object* o : refs_)
      if (o && o != self && boxIntersectsBox(box, o->getWorldBox())) hits.push_back(const_cast<Object*>(o));
    return;
  }
  const std::uint32_t selfRef = self->gridPlace_.inGrid && self->gridPlace_.x1 >= self->gridPlace_.x0
                                    ? self->gridPlace_.ref
                                    : kNoRef;
  // The buckets keep each box, so a miss never touches the object.
  auto check = [&](const Entry& e) {
    if (bx0 < e.x1 && e.x0 < bx1 && by0 < e.y1 && e.y0 < by1 && e.ref != selfRef) hits.push_back(refs_[e.ref]);
  };
  for (int y = r.y0; y <= r.y1; ++y)
    for (int x = r.x0; x <= r.x1; ++x) visit(x, y, check);
}

}  // namespace ink
