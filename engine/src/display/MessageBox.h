#pragma once
// A message over the picture, for a display that cannot show the game (its data is missing):
// the text broken at spaces into a box in the middle of the screen, the same in every display.
#include <string>

#include "ink/CellScreen.h"

namespace ink {

void drawMessageBox(CellScreen& screen, const std::string& message);

}  // namespace ink
