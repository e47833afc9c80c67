#pragma once
// How the cell grid fits a screen: the size a window should have on a desktop, and where the
// grid sits in a window of any size. The cells are as large as the screen allows, the font
// drawn at that size (larger or smaller) rather than the picture being smoothed; whole
// multiples make up what the font cannot. Painting and the mouse both go through here, so a click
// lands on the cell that was drawn under the pointer. Plain arithmetic, no platform.
#include <algorithm>
#include <functional>

#include "ink/Vector.h"

namespace ink {

// Cells smaller than this are not legible; below it the picture itself is shrunk.
constexpr int kMinCellWidth = 4, kMinCellHeight = 8;
// The largest whole multiple tried for a source of few sizes.
constexpr int kMaxWholeScale = 4;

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

// The cell a glyph source can draw: the largest it has within maxWidth x maxHeight (or its
// smallest, when none is that small). Null stands for a source that draws any size exactly.
struct CellSize {
  int width = 0, height = 0;
};
using CellSource = std::function<CellSize(int maxWidth, int maxHeight)>;

// How a grid of cells is shown in an area: how large a cell is drawn, and at which whole scale.
struct ScreenFit {
  int scale = 1;                          // whole output pixels per cell pixel
  int cellWidth = 0, cellHeight = 0;      // the cell drawn (at scale 1)
  int windowWidth = 0, windowHeight = 0;  // the grid at that cell and scale, in window units
  Letterbox box;                          // the grid in the area, in output pixels
};

// Fits columns x rows cells into an area of areaWidth x areaHeight window units, where a
// window unit is pixelRatio output pixels (2 on a HiDPI screen). The cell grows or shrinks to
// the largest whose whole grid fits, drawn by the source at that size (a font rendered larger,
// not a picture blown up); what the source cannot fill by itself is made up by whole multiples,
// which are exact. maxScale (0: no limit) caps the cell at that many times the base cell.
// Below the smallest legible cell the picture itself is shrunk.
inline ScreenFit fitScreen(int areaWidth, int areaHeight, int columns, int rows, int baseCellWidth, int baseCellHeight,
                           float pixelRatio = 1, int maxScale = 0, const CellSource& cells = nullptr) {
  ScreenFit fit;
  if (columns <= 0 || rows <= 0 || baseCellWidth <= 0 || baseCellHeight <= 0) return fit;
  const float ratio = pixelRatio > 0 ? pixelRatio : 1;
  const int outW = std::max(0, static_cast<int>(areaWidth * ratio)),
            outH = std::max(0, static_cast<int>(areaHeight * ratio));
  int wantW = std::max(outW / columns, std::min(kMinCellWidth, baseCellWidth));
  int wantH = std::max(outH / rows, std::min(kMinCellHeight, baseCellHeight));
  if (maxScale > 0) {
    wantW = std::min(wantW, baseCellWidth * maxScale);
    wantH = std::min(wantH, baseCellHeight * maxScale);
  }
  const auto cellWithin = [&](int w, int h) {
    const CellSize c = cells ? cells(w, h) : CellSize{w, h};
    return CellSize{std::max(1, c.width), std::max(1, c.height)};
  };
  // The source's own cell at scale 1. Where the source has nothing larger (a glyph pack at its
  // largest size), a smaller cell of its own at a whole multiple may fill more: a larger
  // multiple is taken when its picture is at least a tenth larger (each is blockier).
  const CellSize largest = cells ? cellWithin(1 << 15, 1 << 15) : CellSize{};
  CellSize cell = cellWithin(wantW, wantH);
  const bool atItsLargest = cells && cell.width == largest.width && cell.height == largest.height;
  int bestScale = 1;
  long bestArea = static_cast<long>(cell.width) * cell.height;
  for (int k = 2; k <= kMaxWholeScale && atItsLargest; ++k) {
    if (wantW / k < kMinCellWidth || wantH / k < kMinCellHeight) break;
    if (maxScale > 0 && k > maxScale) break;
    const CellSize c = cellWithin(wantW / k, wantH / k);
    const long area = static_cast<long>(c.width) * c.height * k * k;
    if (c.width * k <= wantW && c.height * k <= wantH && area * 10 > bestArea * 11) {
      bestArea = area;
      bestScale = k;
    }
  }
  if (cells) cell = cellWithin(wantW / bestScale, wantH / bestScale);  // the source left at its pick
  fit.cellWidth = cell.width;
  fit.cellHeight = cell.height;
  fit.scale = std::max(1, std::min(outW / (columns * fit.cellWidth), outH / (rows * fit.cellHeight)));
  if (maxScale > 0)
    fit.scale = std::min(fit.scale, std::max(1, std::min(baseCellWidth * maxScale / fit.cellWidth,
                                                         baseCellHeight * maxScale / fit.cellHeight)));
  const int gridW = columns * fit.cellWidth * fit.scale, gridH = rows * fit.cellHeight * fit.scale;
  fit.windowWidth = static_cast<int>(gridW / ratio + 0.999f);
  fit.windowHeight = static_cast<int>(gridH / ratio + 0.999f);
  if (gridW <= outW && gridH <= outH) {
    fit.box = Letterbox{static_cast<float>(fit.scale), (outW - gridW) / 2, (outH - gridH) / 2, gridW, gridH};
  } else {
    fit.box = fitGrid(outW, outH, columns * fit.cellWidth, rows * fit.cellHeight);  // below the smallest cell
    fit.scale = 1;
    fit.windowWidth = static_cast<int>(fit.box.width / ratio + 0.999f);
    fit.windowHeight = static_cast<int>(fit.box.height / ratio + 0.999f);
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
