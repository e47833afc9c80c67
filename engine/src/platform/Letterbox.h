#pragma once
// Where the cell grid sits in the window: scaled by a whole multiple when the window allows,
// centred between black gutters. Painting and the mouse both go through here, so a click
// lands on the cell that was drawn under the pointer. Plain arithmetic, no SDL.
#include <algorithm>

#include "ink/Vector.h"

namespace ink::platform {

struct Letterbox {
  float scale = 1;            // output pixels per grid pixel; whole unless the window is too small
  int x = 0, y = 0;           // the grid's top-left corner, in output pixels
  int width = 0, height = 0;  // the grid's size, in output pixels
};

// Fits a grid of gridWidth x gridHeight pixels (at scale 1) into an output of the given size.
// A window smaller than the grid shrinks it to fit (the only case with a fractional scale).
inline Letterbox fitGrid(int outputWidth, int outputHeight, int gridWidth, int gridHeight) {
  Letterbox box;
  if (gridWidth <= 0 || gridHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) return box;
  int whole = std::min(outputWidth / gridWidth, outputHeight / gridHeight);
  if (whole >= 1) {
    box.scale = static_cast<float>(whole);
    box.width = gridWidth * whole;
    box.height = gridHeight * whole;
  } else {
    box.scale = std::min(static_cast<float>(outputWidth) / gridWidth, static_cast<float>(outputHeight) / gridHeight);
    box.width = std::max(1, static_cast<int>(gridWidth * box.scale));
    box.height = std::max(1, static_cast<int>(gridHeight * box.scale));
  }
  box.x = (outputWidth - box.width) / 2;
  box.y = (outputHeight - box.height) / 2;
  return box;
}

// A pointer position in window units (what mouse events report) to view cells. pixelRatio is
// output pixels per window unit (2 on a HiDPI screen). The pointer is taken at the centre of the
// window unit it is on, so every unit over the grid maps strictly inside it; the gutters map
// outside 0..columns / 0..rows (not clamped: the game decides what a click there means).
inline Vector windowToCell(int windowX, int windowY, float pixelRatioX, float pixelRatioY, const Letterbox& box,
                           int cellWidth, int cellHeight) {
  float px = (static_cast<float>(windowX) + 0.5f) * pixelRatioX;
  float py = (static_cast<float>(windowY) + 0.5f) * pixelRatioY;
  return Vector((px - static_cast<float>(box.x)) / (box.scale * static_cast<float>(cellWidth)),
                (py - static_cast<float>(box.y)) / (box.scale * static_cast<float>(cellHeight)));
}

}  // namespace ink::platform
