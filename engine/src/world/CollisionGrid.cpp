#include "CollisionGrid.h"

#include <algorithm>
#include <cmath>

namespace ink {
namespace {

constexpr float kBucket = 8.0f;  // cells per side of a collision bucket
constexpr int kMaxBuckets = 64;  // larger objects go to the wide list

}  // namespace

void CollisionGrid::reset(const Box& boundary) {
  boundary_ = boundary;
  columns_ = std::max(1, static_cast<int>(std::ceil(boundary.getHorizontal() / kBucket)));
  rows_ = std::max(1, static_cast<int>(std::ceil(boundary.getVertical() / kBucket)));
  if (static_cast<long>(columns_) * rows_ > 1'000'000) columns_ = rows_ = 0;  // absurd worlds: no grid
  wide_.clear();
  buckets_.assign(static_cast<std::size_t>(columns_) * rows_, {});
}

void CollisionGrid::clear() {
  wide_.clear();
  for (auto& b : buckets_) b.clear();
}

// The buckets a box covers, clamped to the grid: a box partly or wholly outside the world
// sits in the edge buckets, and a query clamped the same way still meets it (clamping keeps
// overlapping ranges overlapping). False for a box no bucket can hold (not finite).
bool CollisionGrid::bucketRange(const Box& b, int& x0, int& y0, int& x1, int& y1) const {
  const float ox = boundary_.getCorner().getX(), oy = boundary_.getCorner().getY();
  const float fx0 = (b.getCorner().getX() - ox) / kBucket;
  const float fy0 = (b.getCorner().getY() - oy) / kBucket;
  const float fx1 = (b.getCorner().getX() + b.getHorizontal() - ox) / kBucket;
  const float fy1 = (b.getCorner().getY() + b.getVertical() - oy) / kBucket;
  if (!std::isfinite(fx0) || !std::isfinite(fy0) || !std::isfinite(fx1) || !std::isfinite(fy1)) return false;
  // Clamped to 0 first, truncation is the floor (and negative values clamp to 0 either way).
  auto clampTo = [](float v, int count) {
    return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(count - 1)));
  };
  x0 = clampTo(fx0, columns_);
  x1 = clampTo(fx1, columns_);
  y0 = clampTo(fy0, rows_);
  y1 = clampTo(fy1, rows_);
  return true;
}

CollisionGrid::Entry CollisionGrid::entryOf(Object* object) {
  Box b = object->getWorldBox();
  float x = b.getCorner().getX(), y = b.getCorner().getY();
  return Entry{object, x, y, x + b.getHorizontal(), y + b.getVertical()};
}

void CollisionGrid::insert(Object* object) {
  Object::GridPlace& place = object->gridPlace_;
  place = {};
  if (!object->isSolid() || !object->active_) return;
  place.inGrid = true;
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  // Not finite, very large, or a world too large for the grid: checked against every query.
  bool wide = columns_ == 0 || !bucketRange(object->getWorldBox(), x0, y0, x1, y1) ||
              (x1 - x0 + 1) * (y1 - y0 + 1) > kMaxBuckets;
  if (wide) {
    wide_.push_back(object);
    return;
  }
  place.x0 = x0;
  place.y0 = y0;
  place.x1 = x1;
  place.y1 = y1;
  const Entry entry = entryOf(object);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) bucket(x, y).push_back(entry);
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
    for (int x = place.x0; x <= place.x1; ++x) {
      auto& v = bucket(x, y);
      auto it = std::find_if(v.begin(), v.end(), [&](const Entry& e) { return e.object == object; });
      if (it != v.end()) {
        *it = v.back();
        v.pop_back();
      }
    }
}

void CollisionGrid::update(Object* object) {
  const Object::GridPlace& place = object->gridPlace_;
  bool wanted = object->isSolid() && object->active_;
  if (wanted && place.inGrid && place.x1 >= place.x0) {
    // Still in the same buckets? Then only the boxes change (the common case for a move).
    int x0, y0, x1, y1;
    if (bucketRange(object->getWorldBox(), x0, y0, x1, y1) && x0 == place.x0 && y0 == place.y0 && x1 == place.x1 &&
        y1 == place.y1) {
      const Entry entry = entryOf(object);
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
          for (Entry& e : bucket(x, y))
            if (e.object == object) e = entry;
      return;
    }
  }
  erase(object);
  if (wanted) insert(object);
}

void CollisionGrid::query(const Object* self, const Box& box, ObjectList& hits) const {
  for (Object* other : wide_)
    if (other != self && boxIntersectsBox(box, other->getWorldBox())) hits.push_back(other);
  int x0, y0, x1, y1;
  if (columns_ == 0 || !bucketRange(box, x0, y0, x1, y1)) return;
  // The buckets keep each box beside its object, so a miss never touches the object.
  const float bx0 = box.getCorner().getX(), by0 = box.getCorner().getY();
  const float bx1 = bx0 + box.getHorizontal(), by1 = by0 + box.getVertical();
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      for (const Entry& e : bucket(x, y))
        if (e.object != self && bx0 < e.x1 && e.x0 < bx1 && by0 < e.y1 && e.y0 < by1) hits.push_back(e.object);
}

}  // namespace ink
