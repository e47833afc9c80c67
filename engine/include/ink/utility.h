#pragma once
// Geometry helpers.
#include "ink/Box.h"
#include "ink/Vector.h"

namespace ink {

class Object;

float distance(Vector a, Vector b);                  // Euclidean, in cells
float distance(const Object* a, const Object* b);    // between their positions
bool boxContainsPosition(const Box& box, Vector p);  // corner inclusive, far edges exclusive
bool boxIntersectsBox(const Box& a, const Box& b);   // overlap of positive area
Vector viewToWorld(Vector viewPosition);             // a view cell to the world cell shown there
Vector worldToView(Vector worldPosition);            // the other way

}  // namespace ink
