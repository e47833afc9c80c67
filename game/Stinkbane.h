#pragma once
// How the game is started, whatever drives it (the desktop, the browser, the tests, the
// benchmarks): the engine's names for it, the size of its world and view, and the title
// screen with its pause key.
#include <string>

#include "ink/Keyboard.h"

namespace stinkbane {

inline constexpr int kWorldWidth = 320;  // cells
inline constexpr int kWorldHeight = 96;
inline constexpr int kViewWidth = 160;
inline constexpr int kViewHeight = 48;
inline constexpr ink::Keyboard::Key kPauseKey = ink::Keyboard::F10;

// The window title and screenshot prefix; before the engine starts.
void configureEngine();
// The world's size and the view at its corner.
void sizeWorld();
// Loads every resource, sizes the world, puts up the title screen and the pause key. Returns the
// advice for a game started away from its data ("" when all is well), already logged and shown.
std::string beginGame();

}  // namespace stinkbane
