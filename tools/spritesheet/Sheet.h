#pragma once
// Renders sprites to PNG in the game's font and colours, for reviewing the art.
#include <filesystem>
#include <string>

namespace art {

// The whole catalogue on one black sheet, labelled, animated sprites frame by frame.
// Returns false and prints the reason on failure.
bool renderSheet(const std::filesystem::path& spritesDir, const std::filesystem::path& out);

// One sprite file, every frame, one under another.
bool renderSprite(const std::filesystem::path& file, const std::filesystem::path& out);

}  // namespace art
