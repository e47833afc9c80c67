#pragma once
// Physical keys (SDL scancodes) to the engine's key codes, so WASD and the digit row are
// found by their place on the keyboard whatever the layout prints on them.
#include <SDL_scancode.h>

#include "ink/Keyboard.h"

namespace ink::platform {

// The engine key at this place on the keyboard; UNDEFINED_KEY for keys the engine does not name.
Keyboard::Key keyFromScancode(SDL_Scancode scancode);

}  // namespace ink::platform
