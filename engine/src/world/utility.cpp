/*
 * Measures distances and converts positions between world and view by the view's corner: with the
 * corner at (10, 5), view (3, 2) is world (13, 7).
 */
#include "ink/utility.h"

#include <cmath>

#include "ink/Object.h"
#include "ink/WorldManager.h"

namespace ink {

float distance(Vector a, Vector b) { return (a - b).getMagnitude(); }

float distance(const Object* a, const Object* b) { return distance(a->getPosition(), b->getPosition()); }

Vector viewToWorld(Vector viewPosition) { return viewPosition + world().getView().getCorner(); }

Vector worldToView(Vector worldPosition) { return worldPosition - world().getView().getCorner(); }

}  // namespace ink
