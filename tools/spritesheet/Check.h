#pragma once
// The sprite check: every file of the catalogue present, readable, of its size and frame count,
// and every "-rev" sprite the true mirror of its pair. Plain C++: runs without a display.
#include <filesystem>
#include <string>
#include <vector>

#include "ink/Sprite.h"

namespace art {

struct Problem {
  std::string file;  // the file name under the sprites folder
  int line = 0;      // 0 when the problem is not tied to a line
  std::string what;
  std::string text() const;  // "file:line: what" or "file: what"
};

// Checks one sprite folder against the catalogue.
std::vector<Problem> checkSprites(const std::filesystem::path& dir);

// Cell-by-cell mirror check of `rev` against `right`; problems are reported against `revFile`.
// Exposed for the tests.
std::vector<Problem> checkMirror(const ink::Sprite& right, const ink::Sprite& rev, const std::string& revFile);

// Reads a sprite file; a failure to open or parse is a problem.
struct Loaded {
  std::unique_ptr<ink::Sprite> sprite;
  std::vector<Problem> problems;
};
Loaded loadSprite(const std::filesystem::path& path);

}  // namespace art
