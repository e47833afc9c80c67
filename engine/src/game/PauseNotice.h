#pragma once
// The notice over a paused game.
#include "ink/CellScreen.h"

namespace ink {

void drawPauseNotice(CellScreen& screen);  // "PAUSED" and how to resume, in a box in the middle

}  // namespace ink
