#pragma once
// The world's collision grid: solid objects sorted into square buckets, so a move asks only
// the buckets its box covers. Private to the world; an object keeps its number here, and
// whether it is held, in the cache line a move reads of it anyway.
//
// A crowd of many thousands makes a frame cost the memory it touches, so the grid is laid out
// for that. Each object in the grid has a number; its box lives in one dense array by that
// number, and a bucket holds only numbers: a half cache line of them, the rare rest spilling
// into a list of the bucket's own. A move that stays within its buckets (nearly every move)
// then writes one box and no bucket, and a query reads a bucket and the few boxes it names.
// Over the world the buckets are one flat array; beyond the world's edge they go on, kept by
// their coordinates in a hash table, so objects that leave the world never pile up in the edge
// buckets.
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ink/Box.h"
#include "ink/Object.h"
#include "ink/ObjectList.h"
#include "OutsideBuckets.h"
#include "base/LargeArray.h"
#include "ink/utility.h"

namespace ink {

class CollisionGrid {
 public:
  void reset(const Box& boundary);  // empty, with buckets over the boundary
  void clear();                     // empty, same buckets
  void insert(Object* object);      // a solid, active object; others are left out
  void erase(Object* object);       // wherever it is; nothing when it is not in the grid
  // Its position, box, solidness or activity changed. True when it stays in the buckets (if
  // in other ones), so that whether it lies in them did not change.
  bool update(Object* object);
  // Appends every object of the grid whose box overlaps `box`, other than `self`. An object
  // spanning several buckets is appended once per bucket: the caller sorts and removes repeats.
  void query(const Object* self, const Box& box, ObjectList& hits) const;
  // Appends every object held in the buckets (not the wide list) whose box overlaps the area
  // between the edges x0 <= x < x1, y0 <= y < y1; repeats as for query.
  void bucketed(float x0, float y0, float x1, float y1, ObjectList& found) const { bucketed(Bounds{x0, y0, x1, y1}, found); }
  // Whether the object's box lies in the buckets, where bucketed finds it.
  static bool inBuckets(const Object* object) { return object->inGrid_ && !object->gridWide_; }
  // Asks the memory for what a query kAhead moves from now will read: in a large world each
  // bucket and each box it names is a cache miss, and a move that waits for them costs several
  // times its work. Called once a move with the box of the move kAhead ahead.
  static constexpr std::size_t kAhead = 32;
  void prefetch(const Box& box) const;
  bool large() const { return buckets_.size() > (1u << 14); }  // more buckets than a core's cache holds

 private:
  struct Bounds {  // a world box as edges: what a query compares
    float x0, y0, x1, y1;
  };
  static constexpr std::uint32_t kInline = 7;
  struct alignas(32) Bucket {
    std::uint32_t count = 0;          // numbers held, the inline ones first
    std::uint32_t number[kInline]{};  // of the objects whose boxes reach into the bucket
  };
  struct Range {  // buckets, inclusive
    int x0, y0, x1, y1;
    friend bool operator==(const Range&, const Range&) = default;
  };
  static Bounds boundsOf(const Object* object);
  bool rangeOf(const Bounds& box, Range& range, long most) const;
  static bool farRangeOf(float x0, float y0, float x1, float y1, Range& range, long most);  // bucket units
  void bucketed(const Bounds& area, ObjectList& found) const;
  // The objects of the buckets a box covers that overlap it, less `selfNumber`; false when no
  // bucket can hold the box, or it spans more than `most` buckets.
  bool collect(const Bounds& box, std::uint32_t selfNumber, ObjectList& hits, long most) const;
  bool inArray(int x, int y) const { return x >= 0 && y >= 0 && x < columns_ && y < rows_; }
  static std::uint64_t keyOf(int x, int y) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32 | static_cast<std::uint32_t>(y);
  }
  void place(std::uint32_t number, const Range& range);   // into every bucket of the range
  void unplace(std::uint32_t number, const Range& range);  // out of them
  Range placedRange(std::uint32_t number) const;
  void add(int x, int y, std::uint32_t number);
  void drop(int x, int y, std::uint32_t number);
  template <typename Visit>
  void visit(int x, int y, Visit&& visit) const;

  // The last query's box and buckets: a move asks for the box it goes to and then updates to
  // it, so the update finds its buckets here.
  mutable Bounds lastQuery_{NAN, NAN, NAN, NAN};
  mutable Range lastRange_{};
  // The buckets asked for by prefetch, until their boxes are asked for half way.
  static constexpr std::size_t kAheadHalf = kAhead / 2;
  struct Ahead {
    Range range{};
    bool known = false;
  };
  mutable Ahead ahead_[kAheadHalf];
  mutable std::size_t aheadAt_ = 0;

  float originX_ = 0, originY_ = 0;
  int columns_ = 0, rows_ = 0;  // the array's buckets; 0: a world too large, every bucket hashed
  LargeArray<Bucket> buckets_;
  LargeArray<std::vector<std::uint32_t>> spill_;                           // per bucket, past the inline ones
  OutsideBuckets outside_;  // buckets off the array, by place
  LargeArray<Bounds> bounds_;   // by number: the box where the object was last placed
  LargeArray<Object*> objects_;  // by number; null when free
  std::vector<std::uint32_t> freeNumbers_;
  std::vector<Object*> wide_;  // objects too large for buckets, or not finite
};

}  // namespace ink
