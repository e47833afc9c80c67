#pragma once
// Browser keys by KeyboardEvent.code, the physical key ("KeyW" wherever the layout puts W),
// as the desktop reads scancodes.
#include <string_view>

#include "ink/Keyboard.h"

namespace ink::web {

Keyboard::Key keyFromCode(std::string_view code);

}  // namespace ink::web
