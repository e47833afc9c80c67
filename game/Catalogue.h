#pragma once
#include <string>

// Loads every sprite, sound and music track of the game under its label. A file that fails to
// load is logged by the engine and the rest still load; its label simply stays unknown.
void loadResources();

// When not one sprite (or not one sound) of the catalogue could be loaded, the game was most
// likely started away from its data: a message naming the folders searched and how to start
// it; "" when something of each was found.
std::string missingDataAdvice();
