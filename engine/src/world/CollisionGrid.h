#pragma once
// The world's collision grid: solid objects sorted into square buckets, so a move asks only
// the buckets its box covers. Private to the world; the placement of each object is kept on
// the object itself, where a move finds it without a lookup.
//
// Over the world the buckets are one flat array, each a cache line holding its first few
// boxes (the common case at any crowd), the rest spilling into a list of its own. Beyond the
// world's edge the buckets go on, kept by their coordinates in a hash table, so objects that
// leave the world never pile up in the edge buckets.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ink/Box.h"
#include "ink/Object.h"
#include "ink/ObjectList.h"
#include "ink/utility.h"

namespace ink {

class CollisionGrid {
 public:
  void reset(const Box& boundary);  // empty, with buckets over the boundary
  void clear();                     // empty, same buckets
  void insert(Object* object);      // a solid, active object; others are left out
  void erase(Object* object);       // wherever it is; nothing when it is not in the grid
  void update(Object* object);      // its position, box, solidness or activity changed
  // Appends every object of the grid whose box overlaps `box`, other than `self`. An object
  // spanning several buckets is appended once per bucket: the caller sorts and removes repeats.
  void query(const Object* self, const Box& box, ObjectList& hits) const;
  // Asks the memory for the buckets a box will be looked up in soon: in a large world a bucket
  // is a cache miss, and a move that waits for it costs several times its work.
  void prefetch(const Box& box) const;
  bool large() const { return buckets_.size() > (1u << 14); }  // more buckets than a core's cache holds

 private:
  struct Entry {  // an object's world box where it was last placed, and its number here
    float x0, y0, x1, y1;
    std::uint32_t ref;
  };
  static constexpr int kInline = 3;
  struct alignas(64) Bucket {
    std::uint32_t count = 0;  // entries, the inline ones first
    Entry first[kInline];
  };
  struct Range {
    int x0, y0, x1, y1;
  };
  static Entry entryOf(const Object* object, std::uint32_t ref);
  bool rangeOf(const Entry& box, Range& range) const;
  bool inArray(int x, int y) const { return x >= 0 && y >= 0 && x < columns_ && y < rows_; }
  static std::uint64_t keyOf(int x, int y) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32 | static_cast<std::uint32_t>(y);
  }
  void add(int x, int y, const Entry& entry);
  void drop(int x, int y, std::uint32_t ref);
  void replace(int x, int y, const Entry& entry);
  template <typename Visit>
  void visit(int x, int y, Visit&& visit) const;

  Box boundary_;
  int columns_ = 0, rows_ = 0;  // the array's buckets; 0: a world too large, every bucket hashed
  std::vector<Bucket> buckets_;
  std::vector<std::vector<Entry>> spill_;                           // per bucket, past the inline ones
  std::unordered_map<std::uint64_t, std::vector<Entry>> outside_;  // buckets off the array, by place
  std::vector<Object*> refs_;         // an entry's object by its number
  std::vector<std::uint32_t> freeRefs_;
  std::vector<Object*> wide_;  // objects too large for buckets, or not finite
};

}  // namespace ink
