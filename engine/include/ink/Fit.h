#pragma once
// How the cell grid fits a screen: the size a window should have on a desktop, and where the
// grid sits in a window of any size. The grid is scaled by whole multiples where it fits; where
// even scale 1 does not, the cells get smaller (the font is drawn at a smaller size) rather
// than the picture being smoothed. Painting and the mouse both go through here, so a click
// lands on the cell that was drawn under the pointer. Plain arithmetic, no platform.
#include <algorithm>

#include "ink/Vector.h"

namespace ink {

// Cells smaller than this are not legible; below it the picture itself is shrunk.
constexpr int kMinCellWidth = 4, kMinCellHeight = 8;

struct Letterbox {
  float scale = 1;            // output pixels per grid pixel; whole unless the window is too small
  int x = 0, y = 0;           // the grid's top-left corner, in output pixels
  int width = 0, height = 0;  // the grid's size, in output pixels
};

// Fits a grid of gridWidth x gridHeight pixels (at scale 1) into an output of the given size.
// An output smaller than the grid shrinks it to fit (the only case with a fractional scale).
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

// How a grid of cells is shown in an area: at which whole scale, and how large a cell may be.
struct ScreenFit {
  int scale = 1;                          // whole output pixels per cell pixel
  int cellWidth = 0, cellHeight = 0;      // the largest cell that fits, at most the base cell
  int windowWidth = 0, windowHeight = 0;  // the grid at that cell and scale, in window units
  Letterbox box;                          // the grid in the area, in output pixels
};

// Fits columns x rows cells of baseCellWidth x baseCellHeight output pixels into an area of
// areaWidth x areaHeight window units, where a window unit is pixelRatio output pixels (2 on a
// HiDPI screen). maxScale (0: no limit) caps the scale. The cell shown may be smaller than the
// one returned: a font only comes in some sizes, so the caller fits its cell inside this one
// and places the grid with fitGrid.
inline ScreenFit fitScreen(int areaWidth, int areaHeight, int columns, int rows, int baseCellWidth, int baseCellHeight,
                           float pixelRatio = 1, int maxScale = 0) {
  ScreenFit fit;
  if (columns <= 0 || rows <= 0 || baseCellWidth <= 0 || baseCellHeight <= 0) return fit;
  const float ratio = pixelRatio > 0 ? pixelRatio : 1;
  const int outW = std::max(0, static_cast<int>(areaWidth * ratio)),
            outH = std::max(0, static_cast<int>(areaHeight * ratio));
  fit.scale = std::max(1, std::min(outW / (columns * baseCellWidth), outH / (rows * baseCellHeight)));
  if (maxScale > 0) fit.scale = std::min(fit.scale, maxScale);
  fit.cellWidth = std::clamp(outW / columns, std::min(kMinCellWidth, baseCellWidth), baseCellWidth);
  fit.cellHeight = std::clamp(outH / rows, std::min(kMinCellHeight, baseCellHeight), baseCellHeight);
  const int gridW = columns * fit.cellWidth * fit.scale, gridH = rows * fit.cellHeight * fit.scale;
  fit.windowWidth = static_cast<int>(gridW / ratio + 0.999f);
  fit.windowHeight = static_cast<int>(gridH / ratio + 0.999f);
  if (gridW <= outW && gridH <= outH) {
    fit.box = Letterbox{static_cast<float>(fit.scale), (outW - gridW) / 2, (outH - gridH) / 2, gridW, gridH};
  } else {
    fit.box = fitGrid(outW, outH, columns * fit.cellWidth, rows * fit.cellHeight);  // below the smallest cell
  }
  return fit;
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

}  // namespace ink
