#pragma once
// Geometry helpers.
#include "ink/Box.h"
#include "ink/Vector.h"

namespace ink {

class Object;

float distance(Vector a, Vector b);                  // Euclidean, in cells
float distance(const Object* a, const Object* b);    // between their positions
// Corner inclusive, far edges exclusive.
inline bool boxContainsPosition(const Box& box, Vector p) {
  const float x0 = box.getCorner().getX(), y0 = box.getCorner().getY();
  return p.getX() >= x0 && p.getX() < x0 + box.getHorizontal() && p.getY() >= y0 && p.getY() < y0 + box.getVertical();
}
// Overlap of positive area.
inline bool boxIntersectsBox(const Box& a, const Box& b) {
  const float ax0 = a.getCorner().getX(), ay0 = a.getCorner().getY();
  const float bx0 = b.getCorner().getX(), by0 = b.getCorner().getY();
  return ax0 < bx0 + b.getHorizontal() && bx0 < ax0 + a.getHorizontal() && ay0 < by0 + b.getVertical() &&
         by0 < ay0 + a.getVertical();
}
Vector viewToWorld(Vector viewPosition);             // a view cell to the world cell shown there
Vector worldToView(Vector worldPosition);            // the other way

}  // namespace ink
