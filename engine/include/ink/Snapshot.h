#pragma once
// One snapshot line of the running game (JSON): frame, step, view, readouts, objects, music
// and the screen as text.
#include <string>

namespace ink {

std::string makeSnapshot(int frame, int step);

}  // namespace ink
