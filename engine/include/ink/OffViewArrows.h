#pragma once
// Arrows at the view's edge toward enemies out of sight, drawn by the display layer over the
// world and under the top layer and the readouts. Looks only: no objects, no random numbers.
#include <string_view>

#include "ink/Color.h"

namespace ink {

// Objects of `type` get an arrow while `atMost` or fewer of them are left and they are out of
// view; an empty type (the default) draws none.
void pointToType(std::string_view type, int atMost);
void drawOffViewArrows();  // one arrow per such object, in its own colour

// The colour an arrow toward a sprite is drawn in: its most used colour, lifted so that it
// reads on a dark ground.
Rgb arrowColor(const struct Frame& frame);

}  // namespace ink
