#pragma once
// The game's actions with their default keys, pad controls and mouse buttons, and the presets
// the options screen offers. The engine's binding table turns the player's input into these
// actions' keys and clicks, so the rest of the game hears only W A S D, the clicks, Q and the
// title's keys, whatever the player chose.
#include <vector>

#include "ink/Bindings.h"

namespace stinkbane {

inline constexpr const char* kPlayGroup = "play";    // the run's keys
inline constexpr const char* kTitleGroup = "title";  // the title screen's

// Declares the actions (every binding back to its default; the configuration is read at start-up).
void declareControls();
const std::vector<ink::BindingPreset>& controlPresets();

}  // namespace stinkbane
