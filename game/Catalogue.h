#pragma once
// Loads every sprite, sound and music track of the game under its label. A file that fails to
// load is logged by the engine and the rest still load; its label simply stays unknown.
void loadResources();
