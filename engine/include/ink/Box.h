#pragma once
// An axis-aligned rectangle: a corner and two extents, in world cells.
#include "ink/Vector.h"

namespace ink {

class Box {
 public:
  Box() = default;
  Box(Vector corner, float horizontal, float vertical)
      : corner_(corner), horizontal_(horizontal), vertical_(vertical) {}

  Vector getCorner() const { return corner_; }         // top left corner
  void setCorner(Vector c) { corner_ = c; }            // moves the box
  float getHorizontal() const { return horizontal_; }  // width
  void setHorizontal(float h) { horizontal_ = h; }     // sets the width
  float getVertical() const { return vertical_; }      // height
  void setVertical(float v) { vertical_ = v; }         // sets the height

 private:
  Vector corner_;
  float horizontal_ = 0;
  float vertical_ = 0;
};

}  // namespace ink
