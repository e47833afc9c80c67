#pragma once
// SDL's keyboard, mouse and window-close events as the engine's raw input. Keys are read by
// their place on the keyboard; the pointer is given in view cells.
#include <SDL_events.h>

#include <functional>
#include <vector>

#include "ink/Backend.h"

namespace ink::platform {

// Where a pointer position in window units falls, in view cells.
using PointerToCell = std::function<Vector(int windowX, int windowY)>;

// Appends the raw input of one event (nothing for events the engine does not use). Auto-repeat
// is not a press; consecutive pointer moves within a poll merge into the last one.
void translateInput(const SDL_Event& event, const PointerToCell& toCell, std::vector<RawInput>& out);

}  // namespace ink::platform
