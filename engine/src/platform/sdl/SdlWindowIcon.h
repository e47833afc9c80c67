#pragma once
// The window's own icon, so the task bar and the window switcher show the game's picture
// even where no desktop entry names it (a game run from its build folder, say).
#include <SDL.h>

#include <string>

namespace ink::platform {

// The icon of the program at `exe`: where an install puts it, <prefix>/share/icons/hicolor/
// 128x128/apps/<program>.png beside <prefix>/bin/<program>, or <program>.png beside the
// program itself (the build folder). Empty when there is none.
std::string findWindowIcon(const std::string& exe);

// Gives the window the running program's icon; logs and goes on without one.
void setWindowIcon(SDL_Window* window);

}  // namespace ink::platform
