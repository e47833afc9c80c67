#include "ink/utility.h"

#include <cmath>

#include "ink/Object.h"
#include "ink/WorldManager.h"

namespace ink {

float distance(Vector a, Vector b) { return (a - b).getMagnitude(); }

float distance(const Object* a, const Object* b) { return distance(a->getPosition(), b->getPosition()); }

bool boxContainsPosition(const Box& box, Vector p) {
  float x0 = box.getCorner().getX(), y0 = box.getCorner().getY();
  return p.getX() >= x0 && p.getX() < x0 + box.getHorizontal() && p.getY() >= y0 && p.getY() < y0 + box.getVertical();
}

bool boxIntersectsBox(const Box& a, const Box& b) {
  float ax0 = a.getCorner().getX(), ay0 = a.getCorner().getY();
  float bx0 = b.getCorner().getX(), by0 = b.getCorner().getY();
  return ax0 < bx0 + b.getHorizontal() && bx0 < ax0 + a.getHorizontal() && ay0 < by0 + b.getVertical() &&
         by0 < ay0 + a.getVertical();
}

Vector viewToWorld(Vector viewPosition) { return viewPosition + world().getView().getCorner(); }

Vector worldToView(Vector worldPosition) { return worldPosition - world().getView().getCorner(); }

}  // namespace ink
