#pragma once
// The readouts' layout: where each of the nine locations puts its readouts on the screen.
#include <vector>

#include "ink/CellScreen.h"
#include "ink/ViewObject.h"

namespace ink {

// Draws the readouts over everything, in the order given: each on a dark panel, the second
// one at a location in the row below (or above, at the bottom) the first.
void drawReadouts(const std::vector<ViewObject*>& readouts, CellScreen& screen);

}  // namespace ink
