#pragma once
// The game's art and audio: each file and the label the game shows or plays it by.
#include <span>
#include <string>

// One resource: its label (exact, spaces included) and its file, relative to the data folder.
struct CatalogueEntry {
  const char* label;
  const char* file;
};

std::span<const CatalogueEntry> spriteCatalogue();  // every sprite, in load order
std::span<const CatalogueEntry> soundCatalogue();   // the sound effects
std::span<const CatalogueEntry> musicCatalogue();   // the looped tracks

// Loads every sprite, sound and music track of the game under its label. A file that fails to
// load is logged by the engine and the rest still load; its label simply stays unknown.
void loadResources();

// When not one sprite (or not one sound) of the catalogue could be loaded, the game was most
// likely started away from its data: a message naming the folders searched and how to start
// it; "" when something of each was found.
std::string missingDataAdvice();
