#pragma once
// The world's collision grid: solid objects sorted into square buckets over the world, so a
// move asks only the buckets its box covers. Private to the world; the placement of each
// object is kept on the object itself, where a move finds it without a lookup.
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

 private:
  struct Entry {  // a solid object and its world box where it was last placed
    Object* object;
    float x0, y0, x1, y1;
  };
  static Entry entryOf(Object* object);
  bool bucketRange(const Box& box, int& x0, int& y0, int& x1, int& y1) const;
  std::vector<Entry>& bucket(int x, int y) { return buckets_[y * columns_ + x]; }
  const std::vector<Entry>& bucket(int x, int y) const { return buckets_[y * columns_ + x]; }

  Box boundary_;
  int columns_ = 0, rows_ = 0;  // 0: no grid (an absurd world), everything is wide
  std::vector<std::vector<Entry>> buckets_;
  std::vector<Object*> wide_;  // objects outside every bucket range or too large for one
};

}  // namespace ink
